#!/usr/bin/env bash
# Fuzzes the settings readers with libFuzzer (clang, ASan, UBSan) for a bounded
# time, seeded with the test fixtures. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}

command -v clang++ >/dev/null || {
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -qq clang
}
cmake -S . -B fuzz-build -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF -DQUORVEL_BUILD_APP=OFF >/dev/null
cmake --build fuzz-build -j"$(nproc)" --target fuzz_settings

corpus=fuzz-build/corpus
mkdir -p "$corpus"
cp tests/settings/fixtures/*.ini "$corpus"/
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  fuzz-build/tests/settings/fuzz_settings -max_total_time="$seconds" -print_final_stats=1 "$corpus"
