#!/usr/bin/env bash
# Builds the packages a release ships, from the last commit (changes not yet
# committed are left out): the Debian package (with dpkg-buildpackage, from debian/) and the
# Windows ZIP, and writes them with the .exe and SHA256SUMS into the folder
# given (dist/ by default). Two runs from the same commit give the same
# bytes: the time written into the packages is SOURCE_DATE_EPOCH, else the
# commit's.
#
#   bash scripts/packages.sh [FOLDER]
#
# DEB_BUILD_OPTIONS=nocheck leaves out the tests that the Debian build runs.
# The Debian build's own files (its packages, the symbols package among
# them, .changes and .buildinfo) go into FOLDER/debian, for lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-dist}")

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
version=$(dpkg-parsechangelog --show-field Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The commit's files alone, each with the commit's time, in a folder of
# dpkg-buildpackage's naming: neither a build folder, nor a change not yet
# committed, nor the times of this work tree's files can reach the packages.
source=$work/quorvel-zaradu-$version
mkdir -p "$source"
git diff --quiet HEAD || echo "Changes not committed are left out of the packages."
git archive --format=tar HEAD | tar --extract --file=- --directory="$source"

echo "== Debian package"
(cd "$source" && dpkg-buildpackage -us -uc -b)
echo "== Windows ZIP"
cmake -S "$source" -B "$work/windows" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DBUILD_TESTING=OFF \
    -DQZ_BENCHMARKS=OFF
cmake --build "$work/windows" --target zip -j "$(nproc)"

rm -rf "$out"
mkdir -p "$out/debian"
cp "$work/quorvel-zaradu_${version}_amd64.deb" "$work/windows/quorvel-zaradu-$version-win64.zip" \
    "$work/windows/ui/quorvel-zaradu.exe" "$out/"
cp "$work"/*.changes "$work"/*.buildinfo "$work"/*.deb "$out/debian/"
(cd "$out" && sha256sum "quorvel-zaradu_${version}_amd64.deb" "quorvel-zaradu-$version-win64.zip" \
    quorvel-zaradu.exe >SHA256SUMS)
cat "$out/SHA256SUMS"
