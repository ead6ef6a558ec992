#!/usr/bin/env bash
# Installs what is missing, builds Quorvel with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# Tests and benchmarks on, also in a build tree scripts/run.sh made without them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=ON
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure
