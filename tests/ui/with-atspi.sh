#!/bin/sh
# with-atspi.sh COMMAND...: runs COMMAND with the accessibility bus running in
# the current D-Bus session (start it under dbus-run-session), as a screen
# reader's desktop has it; Qt's bridge then reports to it. Exits 77 (skipped)
# where the bus launcher or gdbus is not installed.
set -u
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] && command -v gdbus >/dev/null 2>&1 || exit 77
dir=$(mktemp -d) || exit 1
export HOME="$dir" XDG_RUNTIME_DIR="$dir"
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
trap 'kill "$bus" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
tries=0
until gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && { echo "the accessibility bus did not start" >&2; exit 1; }
    sleep 0.1
done
"$@"
