#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/main -DQZ_WITH_QT=ON
cmake --build build/main -j "$(nproc)"
exec build/main/ui/quorvel-zaradu
