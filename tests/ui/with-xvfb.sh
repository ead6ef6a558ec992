#!/bin/sh
# with-xvfb.sh COMMAND...: runs COMMAND on the xcb platform against a private
# Xvfb display (the first free number, as Xvfb itself picks it) managed by
# openbox, then stops both. Exits 77 (skipped) where either is not installed.
# XVFB_SCREEN sets the screen (1024x768x24 unless told).
set -u
command -v Xvfb >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1 || exit 77
dir=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${XVFB_SCREEN:-1024x768x24}" 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
wm=
trap 'kill $wm "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
tries=0
while [ ! -s "$dir/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        cat "$dir/log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
openbox --sm-disable 2>>"$dir/log" &
wm=$!
# Windows are activated once the window manager has taken the screen.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        cat "$dir/log" >&2
        exit 1
    fi
    sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
