#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; ends with the check
# that the packages are the same, byte for byte, from two builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

jobs=$(nproc)

# The Qt-free code once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# with the conversion fuzzer where clang is there to build it.
sanitize=(-DQZ_WITH_QT=OFF -DQZ_BENCHMARKS=OFF -DQZ_SANITIZE=ON)
if command -v clang++ >/dev/null; then
    sanitize+=(-DCMAKE_CXX_COMPILER=clang++ -DQZ_FUZZ=ON)
fi
cmake -S . -B build/sanitize "${sanitize[@]}"
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# The Windows program, built with MinGW-w64 as the README says, and its tests
# run under Wine: the shared code's, the Win32 back end's on a display, the
# package's, and a whole session with the .exe.
if [ -x /usr/lib/wine/wine64 ] && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
    cmake --build build/windows -j "$jobs"
    # One prefix for the run, made without asking for Mono or Gecko.
    export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Only where Wine can start a program at all; its first start makes the prefix.
    if /usr/lib/wine/wine64 build/windows/tests/qz_core_tests.exe --gtest_list_tests >/dev/null 2>&1; then
        # Wine does not look for fonts-wine's faces by itself.
        cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
        # The Wine server started without a display keeps that for as long as
        # it runs: let it end, so that the tests' start it on theirs.
        # Bounded: a server that never ends must not hold the run.
        timeout 60 /usr/lib/wine/wineserver64 -w || true
        xvfb-run -a -s "-screen 0 1024x768x24" ctest --test-dir build/windows --output-on-failure
    else
        echo "Wine cannot run programs on this machine: the Windows build was not tested."
    fi
    unset WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
fi

cmake -S . -B build/main -DQZ_WITH_QT=ON
cmake --build build/main -j "$jobs"
ctest --test-dir build/main --output-on-failure -j "$jobs"

# The packages built twice from the last commit, in two clean folders under
# two umasks, time zones and languages, and compared byte for byte; then the
# Debian package is checked with lintian, installed, started and purged.
bash tests/packaging/check-reproducible.sh
