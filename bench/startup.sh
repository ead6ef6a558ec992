#!/usr/bin/env bash
# Start-up time (exec to the main window mapped) and idle memory (RSS and PSS
# 1.5 s after the map) of Quorvel, a bare Qt Widgets window (empty, with one
# line of text, and a main window with a menu bar and status text), xcalc and
# galculator, under Xvfb, runs interleaved so that drift hits all alike. Ratios
# are against the empty bare window; "map/menu" against the bare main window,
# the floor for Quorvel's own window.
# QUORVEL_BEFORE=<another build's quorvel> adds it to the same interleaved run
# (a change's start-up before and after).
# Usage: bench/startup.sh [runs per program, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}

as_root=(); [ "$(id -u)" -ne 0 ] && as_root=(sudo)
need=()
for p in x11-apps galculator xvfb x11-utils libx11-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
[ ${#need[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${need[@]}" >/dev/null
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target quorvel quorvel_help bare_qt mapwait >/dev/null

. bench/startup_world.sh 70

names=(quorvel bare_qt bare_qt_text bare_qt_menu xcalc galculator)
commands=("$PWD/build/quorvel" "$PWD/build/bench/bare_qt" "$PWD/build/bench/bare_qt --text"
          "$PWD/build/bench/bare_qt --menu" xcalc galculator)
if [ -n "${QUORVEL_BEFORE:-}" ]; then
  names+=(quorvel_before)
  commands+=("$QUORVEL_BEFORE")
fi

for ((run = 0; run < runs; run++)); do
  for i in "${!names[@]}"; do
    read -r ms pid < <(build/bench/mapwait ${commands[$i]})
    sleep 1.5
    rss=$(awk '/^Rss:/{print $2}' "/proc/$pid/smaps_rollup")
    pss=$(awk '/^Pss:/{print $2}' "/proc/$pid/smaps_rollup")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "${names[$i]} $ms $rss $pss" >> "$work/samples"
  done
done

python3 - "$work/samples" <<'PY'
import statistics, sys
samples = {}
for line in open(sys.argv[1]):
    name, ms, rss, pss = line.split()
    samples.setdefault(name, []).append((float(ms), int(rss) / 1024, int(pss) / 1024))
med = {n: [statistics.median(col) for col in zip(*rows)] for n, rows in samples.items()}
base = med["bare_qt"]
menu = med["bare_qt_menu"]
print(f"{'program':<15}{'runs':>5}{'map ms':>9}{'RSS MiB':>9}{'PSS MiB':>9}{'map/bare':>10}{'PSS/bare':>10}{'map/menu':>10}")
for name in ["quorvel", "quorvel_before", "bare_qt", "bare_qt_text", "bare_qt_menu", "xcalc", "galculator"]:
    if name not in med:
        continue
    ms, rss, pss = med[name]
    print(f"{name:<15}{len(samples[name]):>5}{ms:>9.1f}{rss:>9.1f}{pss:>9.1f}{ms / base[0]:>10.2f}"
          f"{pss / base[2]:>10.2f}{ms / menu[0]:>10.2f}")
PY
