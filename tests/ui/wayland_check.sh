#!/usr/bin/env bash
# The real program in a Wayland session: weston, headless, with XWayland.
# Where both are there the program runs on X11 (XWayland), so it keeps its
# fixed size and its places; it must start, survive the compositor's maximise
# and full-screen, close cleanly and save. Without X it falls back to Wayland.
#
#   wayland_check.sh <folder of the built program> <desktop entry>
#
# Exits 77 (skipped) only when a tool it needs is not installed.
set -uo pipefail

program_dir=$1
program=$program_dir/quorvel

for tool in weston Xwayland xdotool wmctrl xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done
# Debian's Python, which python3-xlib is installed for.
python=/usr/bin/python3
"$python" -c 'import Xlib' 2>/dev/null || { echo "SKIP: python3-xlib is not installed (scripts/install-deps.sh)"; exit 77; }
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

source "$(dirname "$0")/x11_helpers.sh"

private_session
unset DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

socket=quorvel-check-$$
weston --backend=headless-backend.so --socket="$socket" --xwayland --idle-time=0 --width=1280 --height=1024 \
  >"$work/weston.log" 2>&1 &
pids+=($!)
wait_until 15 grep -q 'xserver listening on display' "$work/weston.log" ||
  { echo "weston with XWayland did not start"; cat "$work/weston.log"; exit 1; }
x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
export WAYLAND_DISPLAY=$socket
echo "weston on $WAYLAND_DISPLAY, XWayland on $x_display"

appdata=$work/appdata
settings="$appdata/Ostrival Software/Quorvel/quorvel.ini"
mkdir -p "$(dirname "$settings")"
printf '[GeneralValues]\nRun=1\n' >"$settings"
main_title='Quorvel, 4.0     Ostrival : Numerwise!'

# weston's X11 window manager keeps no client list: search by title.
visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }

# ---- Both offered: the program takes X11 ------------------------------------------
DISPLAY=$x_display QUORVEL_COMMON_APPDATA=$appdata "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
export DISPLAY=$x_display
main_shown() { [ -n "$(visible_window "$main_title")" ]; }
wait_until 20 main_shown
main=$(visible_window "$main_title")
check "the program starts on XWayland when both are there" test -n "$main"
[ -n "$main" ] || { cat "$work/program.log"; summary; exit 1; }
wait_until 5 sh -c "xwininfo -id $main | grep -q IsViewable"
size() { xwininfo -id "$1" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}'; }
has_size() { [ "$(size "$1")" = "$2" ]; }
size_settled() { local a; a=$(size "$1"); sleep 0.1; [ "$(size "$1")" = "$a" ]; }
before=$(size "$main")
for state in maximized_vert,maximized_horz fullscreen; do
  request_state "$main" "$state"
  wait_until 5 size_settled "$main"
  wait_until 5 has_size "$main" "$before"
  check "survives the compositor's $state" kill -0 "$app"
  check "keeps its size after $state ($before)" test "$(size "$main")" = "$before"
done

# weston's X11 window manager offers no close request to other clients; its
# close button sends the window WM_DELETE_WINDOW, and so does this.
"$python" "$(dirname "$0")/wm_delete.py" "$main"
if wait_until 10 sh -c "! kill -0 $app 2>/dev/null"; then
  wait "$app"
  check "the compositor's close ends it with status 0" test $? -eq 0
else
  check "the compositor's close ends it" false
fi
check "the worksheet was saved on that close" grep -qx 'SalesPrice=100000' "$settings"

# ---- Wayland alone: the fallback starts --------------------------------------------
if ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
  # Its Wayland requests are logged: the window is up once a titled toplevel
  # has had a buffer attached.
  env -u DISPLAY WAYLAND_DEBUG=client QUORVEL_COMMON_APPDATA=$appdata "$program" >"$work/wayland.log" 2>&1 &
  app=$!
  pids+=("$app")
  wait_until 20 sh -c "grep -q 'xdg_toplevel@[0-9]*\.set_title' '$work/wayland.log' &&
    grep -q 'wl_surface@[0-9]*\.attach' '$work/wayland.log'"
  check "without X11 it runs on Wayland" kill -0 "$app"
  check "without X11 no platform error" sh -c "! grep -q -i 'could not' '$work/wayland.log'" || cat "$work/wayland.log"
  kill "$app" 2>/dev/null
else
  echo "(qt6-wayland is not installed: the Wayland fallback is not tried)"
fi

summary
