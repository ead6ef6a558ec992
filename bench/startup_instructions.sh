#!/usr/bin/env bash
# Start-up in instructions: callgrind counts from exec to the main window's map
# request (the first call of xcb_map_window, where callgrind writes its first
# part), for Quorvel and for a bare Qt main window with a menu bar, on a
# private Xvfb. Each program is killed once its first top-level window that is
# not override-redirect is mapped (bench/mapwait); a run whose program asked
# for more than one map by then (a menu or tooltip first) is refused, so the
# part counted always ends at the main window's map. Three runs each (or the
# number given); prints the medians and their ratio.
# Quorvel starts as on every start but the first (that one also opens the help).
# Children are followed through exec, and a program's part before its exec is
# counted as well (the program becomes its window executable by exec).
# QUORVEL_BEFORE=<another build's quorvel> adds it to the same run.
# Usage: bench/startup_instructions.sh [runs, default 3]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}

as_root=(); [ "$(id -u)" -ne 0 ] && as_root=(sudo)
need=()
for p in valgrind xvfb x11-utils libx11-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
[ ${#need[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${need[@]}" >/dev/null
cmake -S . -B build >/dev/null
cmake --build build -j4 --target quorvel bare_qt mapwait >/dev/null

. bench/startup_world.sh 80

names=(quorvel bare_qt_menu)
commands=("$PWD/build/quorvel" "$PWD/build/bench/bare_qt --menu")
if [ -n "${QUORVEL_BEFORE:-}" ]; then
  names+=(quorvel_before)
  commands+=("$QUORVEL_BEFORE")
fi

for ((run = 0; run < runs; run++)); do
  for i in "${!names[@]}"; do
    out="$work/${names[$i]}.$run"
    # Each process writes its own files (Qt forks a helper at start).
    read -r _ pid < <(build/bench/mapwait valgrind -q --tool=callgrind --trace-children=yes --dump-before=xcb_map_window \
                        --callgrind-out-file="$out.%p" ${commands[$i]})
    kill -KILL "$pid" # the first part is written before the map request leaves
    parts=("$out.$pid".*)
    if [ "${#parts[@]}" -ne 1 ] || [ ! -s "$out.$pid.1" ]; then
      echo "${names[$i]}: ${#parts[@]} map requests before the main window was mapped" >&2
      exit 1
    fi
    count=$(awk '/^(summary|totals):/{print $2; exit}' "$out.$pid.1")
    # A program that becomes its window by exec: the part before the exec,
    # whose counts the exec'd program's valgrind does not carry over, counted
    # on its own up to the exec (the window then finds no display and ends).
    if [ "${names[$i]}" != bare_qt_menu ]; then
      env -u DISPLAY valgrind -q --tool=callgrind --dump-before=execv --callgrind-out-file="$out.launch" \
        ${commands[$i]} >/dev/null 2>&1 || true
      if [ -s "$out.launch.1" ]; then
        count=$((count + $(awk '/^(summary|totals):/{print $2; exit}' "$out.launch.1")))
      fi
    fi
    echo "${names[$i]} $count" >> "$work/samples"
  done
done

[ -z "${KEEP:-}" ] || echo "kept: $work" >&2
python3 - "$work/samples" <<'PY'
import statistics, sys
samples = {}
for line in open(sys.argv[1]):
    name, count = line.split()
    samples.setdefault(name, []).append(int(count))
med = {n: statistics.median(v) for n, v in samples.items()}
menu = med["bare_qt_menu"]
print(f"{'program':<15}{'runs':>5}{'instructions':>16}{'/menu':>8}   each run")
for name in ["quorvel", "quorvel_before", "bare_qt_menu"]:
    if name in med:
        each = " ".join(f"{v / 1e6:.1f}M" for v in samples[name])
        print(f"{name:<15}{len(samples[name]):>5}{med[name] / 1e6:>15.1f}M{med[name] / menu:>8.3f}   {each}")
PY
