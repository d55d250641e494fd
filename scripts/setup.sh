#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, only where missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libgtest-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    qt6-base-dev libgl-dev
    xvfb xauth
    fonts-wine fonts-liberation fonts-dejavu-core
    binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64 wine wine64
    desktop-file-utils appstream dpkg-dev
    xdotool xclip util-linux imagemagick
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
