#!/usr/bin/env bash
# The tests a developer waits for after a change: builds what changed, then
# runs every test but those labelled display (display servers and window
# managers of their own) and package (installs the .deb), several at a time.
# Further arguments go to ctest (e.g. -R schedule). scripts/test.sh runs all.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
elif grep -qE '^QUORVEL_BUILD_(TESTS|BENCH):BOOL=OFF' build/CMakeCache.txt; then
  # A build tree scripts/run.sh made for the program alone.
  scripts/install-deps.sh
  cmake -S . -B build -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=ON
fi
cmake --build build -j"$(nproc)"
cd build
ctest -LE '^(display|package)$' -j"$(($(nproc) * 2))" --output-on-failure "$@"
