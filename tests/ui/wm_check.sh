#!/usr/bin/env bash
# The real program under a real window manager: openbox on a private Xvfb.
# Checks on the frames the manager draws (client geometry + _NET_FRAME_EXTENTS)
# where the windows land, which window has the keyboard, what the help window
# and the About box are to the manager, and that what the manager offers
# (close, minimise, full screen, maximise) never loses the worksheet.
#
#   wm_check.sh <folder of the built program> <desktop entry>
#
# Exits 77 (skipped) only when a tool it needs is not installed. Another
# manager can be tried by hand: WM_COMMAND="xfwm4 --compositor=off" wm_check.sh ...
set -uo pipefail

program_dir=$1
desktop_entry=$2
program=$program_dir/quorvel

wm_command=${WM_COMMAND:-openbox --sm-disable}
for tool in Xvfb "${wm_command%% *}" xdotool wmctrl xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

# Debian's Python, which python3-xlib is installed for.
python=/usr/bin/python3

source "$(dirname "$0")/x11_helpers.sh"

private_session
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

start_xvfb 1280x1024
$wm_command >"$work/wm.log" 2>&1 &
pids+=($!)
wait_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && xprop -root _NET_WORKAREA | grep -q =' ||
  { echo "the window manager did not start"; cat "$work/wm.log"; exit 1; }
echo "$wm_command on $DISPLAY"

# Work area: x y width height.
read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}')

appdata=$work/appdata
settings="$appdata/Ostrival Software/Quorvel/quorvel.ini"
mkdir -p "$(dirname "$settings")"

app=
start_program() {
  QUORVEL_COMMON_APPDATA=$appdata "$program" >"$work/program.log" 2>&1 &
  app=$!
  pids+=("$app")
}
# Waits for the program to end and checks how.
expect_exit_0() {
  local what=$1 rc
  if wait_until 10 sh -c "! kill -0 $app 2>/dev/null"; then
    wait "$app"; rc=$?
    check "$what: the program ends with status 0" test "$rc" -eq 0
  else
    check "$what: the program ends" false
    kill "$app" 2>/dev/null
  fi
}
main_title='Quorvel, 4.0     Ostrival : Numerwise!'

# ---- 1. First start: help and main window, keys, close --------------------------
start_program
main=$(wait_for_window "$main_title")
help=$(wait_for_window 'Quorvel Help')
[ -n "$main" ] && [ -n "$help" ] || { echo "the windows did not appear"; cat "$work/program.log"; exit 1; }
# The manager's last word on focus and stacking.
wait_until 5 stays_active "$help"
wait_until 5 above "$help" "$main"
wait_until 5 frame_settled "$main"
read -r mx my mw mh < <(frame "$main")
echo "main window frame: $mx,$my ${mw}x$mh; work area $area_x,$area_y ${area_w}x$area_h"
cx=$((area_x + (area_w - mw) / 2)); cy=$((area_y + (area_h - mh) / 2))
echo "  centred would be $cx,$cy"
check "main window centred on the screen (frame within 1 px)" near "$mx,$my" "$cx,$cy"
check_soon "first start: the help is the active window" is_active "$help"
check "first start: the help is in front of the main window" above "$help" "$main"
check "help window has no owner" sh -c "! xprop -id $help WM_TRANSIENT_FOR | grep -q 'window id'"
check "help window has its own taskbar entry" sh -c "xprop -root _NET_CLIENT_LIST | grep -q $(printf '0x%x' "$help") &&
  ! xprop -id $help _NET_WM_STATE | grep -q SKIP_TASKBAR"
check_soon "help window carries the program's icon" same_icon "$help" "$main"
check "the main window carries the program's icon (16, 32 and 64 px)" sh -c "xprop -id $main _NET_WM_ICON |
  grep -q 'Icon (16 x 16)' && xprop -id $main _NET_WM_ICON | grep -q 'Icon (64 x 64)'"
wm_class=$(xprop -id "$main" WM_CLASS | sed 's/.*= //; s/.*, "//; s/"$//')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
echo "WM_CLASS class \"$wm_class\", desktop entry StartupWMClass \"$startup_class\""
check "the desktop entry names the windows' class" test -n "$wm_class" -a "$wm_class" = "$startup_class"

# Read, clicked into and closed by Escape: back in the worksheet, the sales
# price is still selected whole, so typing replaces it.
read -r hx hy hw hh < <(frame "$help")
xdotool mousemove $((hx + 20)) $((hy + hh - 20)) click 1
keys_read "$help" xdotool key Escape
check_soon "Escape closes the help" no_window 'Quorvel Help'
check_soon "the main window has the keyboard again" is_active "$main"
xdotool type --delay 40 250000
keys_read "$main" xdotool key Tab
wmctrl -i -c "$main"
expect_exit_0 "close by the window manager"
check "first start: typed keys replaced the sales price" grep -qx 'SalesPrice=250000' "$settings"
check "first start: the first run is recorded" grep -qx 'Run=1' "$settings"

# ---- 2. About box, minimise and restore, what the manager offers ----------------
start_program
main=$(wait_for_window "$main_title")
[ -n "$main" ] || { echo "the main window did not appear"; exit 1; }
wait_until 5 is_active "$main"
wait_until 5 frame_settled "$main"
check "second start: no help window" test -z "$(find_window 'Quorvel Help')"
check_soon "second start: the main window is the active one" is_active "$main"
read -r mx my mw mh < <(frame "$main")
keys_read "$main" xdotool key alt+h # the Help menu is open
xdotool key a
about=$(wait_for_window ' About Quorvel, 4.0')
[ -n "$about" ] || { echo "the About box did not appear"; exit 1; }
wait_until 5 frame_settled "$about"
read -r ax ay aw ah < <(frame "$about")
fx=$((mx + (mw - aw) / 2)); fy=$((my + (mh - ah) / 2))
echo "About frame: $ax,$ay ${aw}x$ah; from main frame $mx,$my ${mw}x$mh the formula gives $fx,$fy"
check "About box on the formula over the main frame (within 1 px)" near "$ax,$ay" "$fx,$fy"
check "About box is modal" sh -c "xprop -id $about _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL"
check "About box belongs to the main window" sh -c "xprop -id $about WM_TRANSIENT_FOR | grep -q $(printf '0x%x' "$main")"
actions=$(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)
check "About box can be moved" grep -q _NET_WM_ACTION_MOVE <<<"$actions"
check "About box cannot be resized or maximised" sh -c "! echo '$actions' | grep -q -e _NET_WM_ACTION_RESIZE -e _NET_WM_ACTION_MAXIMIZE"
check_soon "About box is the active window" is_active "$about"

wmctrl -i -r "$about" -e 0,100,120,-1,-1
check_soon "About box moves where it is dragged" frame_near "$about" "100,120"
wait_until 5 frame_settled "$about"
check "About box stays where it was moved" frame_near "$about" "100,120"

request_state "$about" fullscreen
wait_until 5 frame_settled "$about"
check_soon "About box: full screen is undone, box back in place" frame_near "$about" "100,120,$aw,$ah"

xdotool windowminimize "$main"
check_soon "minimise: the main window is minimised" sh -c "xprop -id $main _NET_WM_STATE | grep -q HIDDEN"
wmctrl -i -a "$main"
check_soon "restore: the main window is back" sh -c "! xprop -id $main _NET_WM_STATE | grep -q HIDDEN &&
  xwininfo -id $main | grep -q IsViewable"
check_soon "restore: the open About box is back" sh -c "xwininfo -id $about | grep -q IsViewable"
check_soon "restore: the About box has the keyboard" is_active "$about"
xdotool key Return
check_soon "About box closed by its OK button (Enter)" no_window ' About Quorvel, 4.0'
check_soon "after the About box the main window is active" is_active "$main"

for state in fullscreen maximized_vert,maximized_horz; do
  request_state "$main" "$state"
  wait_until 5 frame_settled "$main"
  check_soon "main window: $state is undone, window back in place" frame_near "$main" "$mx,$my,$mw,$mh"
done

xdotool windowminimize "$main"
wait_until 5 sh -c "xprop -id $main _NET_WM_STATE | grep -q HIDDEN"
wmctrl -i -a "$main"
check_soon "restore: the main window is active again" is_active "$main"
# The sales price had the focus before: Ctrl+A takes its whole text.
xdotool key ctrl+a
xdotool type --delay 40 123456
keys_read "$main" xdotool key Tab

# A tool window minimised comes back when it is asked for again.
xdotool key ctrl+m
schedule=$(wait_for_window 'Amortization Schedule')
check "the schedule window opens" test -n "$schedule"
wait_until 5 frame_settled "$schedule"
xdotool windowminimize "$schedule"
wait_until 5 sh -c "xprop -id $schedule _NET_WM_STATE | grep -q HIDDEN"
wmctrl -i -a "$main"
wait_until 5 is_active "$main"
xdotool key ctrl+m
check_soon "asked for again, the minimised schedule window is back" sh -c "! xprop -id $schedule _NET_WM_STATE |
  grep -q HIDDEN && xwininfo -id $schedule | grep -q IsViewable"
check_soon "and it has the keyboard" is_active "$schedule"
xdotool key Escape
check_soon "the schedule window closes with Escape" sh -c "! xwininfo -id $schedule | grep -q IsViewable"
wmctrl -i -a "$main"
wait_until 5 is_active "$main"
wmctrl -i -c "$main"
expect_exit_0 "close by the window manager after minimise and restore"
check "after restore: typed keys reached the focused field and were saved" grep -qx 'SalesPrice=123456' "$settings"

# ---- 3. A message box at start-up -----------------------------------------------
printf '[LastValues]\nSalesPrice=1e400\n[GeneralValues]\nRun=1\n' >"$settings"
start_program
box=$(wait_for_window 'Quorvel, 4.0')
[ -n "$box" ] || { echo "the message box did not appear"; exit 1; }
wait_until 5 frame_settled "$box"
read -r bx by bw bh < <(frame "$box")
cx=$((area_x + (area_w - bw) / 2)); cy=$((area_y + (area_h - bh) / 2))
echo "message box frame: $bx,$by ${bw}x$bh; centred would be $cx,$cy"
check "message box centred on the screen (frame within 1 px)" near "$bx,$by" "$cx,$cy"
check "message box carries the program's icon" sh -c "xprop -id $box _NET_WM_ICON | grep -q 'Icon (64 x 64)'"
xdotool key Return
main=$(wait_for_window "$main_title")
check "after the message the main window comes up" test -n "$main"
[ -n "$main" ] && wmctrl -i -c "$main"
expect_exit_0 "close after the start-up message"

# ---- 4. A launch with startup notification (the desktop entry's StartupNotify)
printf '[GeneralValues]\nRun=1\n' >"$settings"
"$python" "$(dirname "$0")/startup_notify.py" "quorvel-check-$$_TIME0" 20 >"$work/startup.log" 2>&1 &
listener=$!
pids+=("$listener")
wait_until 5 grep -q listening "$work/startup.log"
DESKTOP_STARTUP_ID="quorvel-check-$$_TIME0" start_program
main=$(wait_for_window "$main_title")
wait "$listener"
check "the window reports the launch complete (startup notification)" test $? -eq 0
check "the desktop entry promises it" grep -qx 'StartupNotify=true' "$desktop_entry"
[ -n "$main" ] && wmctrl -i -c "$main"
expect_exit_0 "close after a launch with startup notification"

# ---- 5. The end of a session: SIGTERM and SIGHUP close as the manager's close
# does, and so does Ctrl+Q, which quits as Exit does
for way in SIGTERM SIGHUP Ctrl+Q; do
  case $way in SIGTERM) value=260000 ;; SIGHUP) value=270000 ;; *) value=280000 ;; esac
  printf '[GeneralValues]\nRun=1\n' >"$settings"
  start_program
  main=$(wait_for_window "$main_title")
  [ -n "$main" ] || { echo "the main window did not appear"; cat "$work/program.log"; exit 1; }
  check_soon "$way: the main window is active" is_active "$main"
  xdotool key ctrl+a
  xdotool type --delay 40 "$value"
  xdotool key Tab
  # Typed into the down payment and not left: a close does not save it. The
  # signal or key comes once the program has read the keys.
  xdotool key ctrl+a
  keys_read "$main" xdotool type --delay 40 55555
  case $way in
    SIG*) kill -"${way#SIG}" "$app" ;;
    *) xdotool key ctrl+q ;;
  esac
  expect_exit_0 "$way"
  check "$way: the value left is saved" grep -qx "SalesPrice=$value" "$settings"
  check "$way: the value not left is not" grep -qx 'Downpayment=20000' "$settings"
done

summary
