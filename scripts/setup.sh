#!/usr/bin/env bash
# Installs on Debian 12, only where missing, what building and running need
# ("run"), or that and what testing needs as well ("test").
set -euo pipefail

run_packages=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev libxcb1-dev
    # Wayland's activation: its protocol, and Qt's way to the window's surface.
    libwayland-dev wayland-protocols qt6-base-private-dev
    # Wine's Tahoma and MS Sans Serif give the windows their intended metrics.
    fonts-wine fonts-liberation fonts-dejavu-core
)
test_packages=(
    libgtest-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth x11-utils xdotool xclip imagemagick util-linux strace
    binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64 wine wine64
    desktop-file-utils appstream dpkg-dev debhelper lintian file python3
    at-spi2-core python3-pyatspi dbus-x11
    # Real desktops: window managers (KDE's with its frames), Wayland, a dark
    # theme and style; GNOME's, with its screen reader.
    openbox kwin-x11 kwin-style-breeze kwin-wayland weston qt6-wayland qt6-gtk-platformtheme adwaita-qt6
    mutter orca
    # wlroots' compositor, with a typist and a reader of its answers.
    sway wtype jq
)

packages=("${run_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${test_packages[@]}")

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
