#!/usr/bin/env bash
# Installs what building and running need, builds the program, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake -S . -B build/run -DQZ_WITH_QT=ON -DBUILD_TESTING=OFF -DQZ_BENCHMARKS=OFF
cmake --build build/run -j "$(nproc)" --target quorvel-zaradu
exec build/run/ui/quorvel-zaradu
