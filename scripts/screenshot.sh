#!/usr/bin/env bash
# Photographs the real main window under Xvfb for the README:
# scripts/screenshot.sh [output.png]   (default docs/quorvel.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/quorvel.png}

scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target quorvel quorvel_help >/dev/null

work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/Ostrival Software/Quorvel"
printf '[GeneralValues]\nRun=1\n' > "$work/Ostrival Software/Quorvel/quorvel.ini"

display=:$((90 + RANDOM % 9))
Xvfb "$display" -noreset -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

DISPLAY=$display LANG=en_US.UTF-8 QUORVEL_COMMON_APPDATA="$work" build/quorvel &
app=$!
for _ in $(seq 100); do
  id=$(xwininfo -display "$display" -root -tree 2>/dev/null | awk '/"Quorvel, 4.0 /{print $1; exit}')
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "${id:-}" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1
mkdir -p "$(dirname "$out")"
import -display "$display" -window "$id" "$out"
echo "$out"
