#!/usr/bin/env bash
# Fuzzes the settings readers with libFuzzer (clang, ASan, UBSan) for a bounded
# time, seeded with the test fixtures and with UTF-16, CR-only and huge files.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}

command -v clang++ >/dev/null || {
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -qq clang
}
cmake -S . -B fuzz-build -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF -DQUORVEL_BUILD_APP=OFF >/dev/null
cmake --build fuzz-build -j"${FUZZ_JOBS:-$(nproc)}" --target fuzz_settings

corpus=fuzz-build/corpus
mkdir -p "$corpus"
cp tests/settings/fixtures/*.ini "$corpus"/
python3 - "$corpus" <<'PY'
import pathlib, sys
corpus = pathlib.Path(sys.argv[1])
ini = "[Other]\r\nname=Z\u00fcrich \u20ac\r\n[LastValues]\r\nSalesPrice=250000\r\nTerm=20\r\n[GeneralValues]\r\nRun=1\r\n"
corpus.joinpath("seed-utf16le.ini").write_bytes(b"\xff\xfe" + ini.encode("utf-16-le"))
corpus.joinpath("seed-utf16be.ini").write_bytes(b"\xfe\xff" + ini.encode("utf-16-be"))
corpus.joinpath("seed-cr-only.ini").write_bytes(ini.replace("\r\n", "\r").encode())
# Byte 01 makes the target repeat the rest: blank lines, and a long section.
corpus.joinpath("seed-huge-blank.ini").write_bytes(b"\x01\xff\n\n\n\n")
corpus.joinpath("seed-huge-keys.ini").write_bytes(b"\x01\x80[LastValues]\nk=1\r")
PY
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  fuzz-build/tests/settings/fuzz_settings -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -print_final_stats=1 "$corpus"
