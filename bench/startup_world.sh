# Sourced by the start-up benchmarks: a private Xvfb (DISPLAY exported; its
# number from STARTUP_DISPLAY, else one of nine from the number given) and a
# folder $work holding Quorvel's settings file as on every start but the first
# (the first also opens the help), its home and runtime folder. Both go at
# exit; KEEP=1 keeps the folder.
# Usage: . bench/startup_world.sh FIRST_DISPLAY_NUMBER
work=$(mktemp -d)
display=${STARTUP_DISPLAY:-:$(($1 + RANDOM % 9))}
Xvfb "$display" -noreset -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

mkdir -p "$work/appdata/Ostrival Software/Quorvel" "$work/home" "$work/runtime"
chmod 0700 "$work/runtime"
printf '[GeneralValues]\nRun=1\n' > "$work/appdata/Ostrival Software/Quorvel/quorvel.ini"
export QUORVEL_COMMON_APPDATA="$work/appdata" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
