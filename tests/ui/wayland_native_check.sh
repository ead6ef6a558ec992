#!/usr/bin/env bash
# The real program natively on Wayland (no X11 for it): weston with its X11
# backend inside a private Xvfb, so that xdotool's keys and clicks reach the
# compositor and through it the program. The compositor's maximise (by the
# shortcut and by the title bar's button), its restore and full screen must
# not end the program; a value typed and left is saved by the close.
#
#   wayland_native_check.sh <folder of the built program>
#
# Exits 77 (skipped) when a tool or Qt's Wayland plugin is not installed.
set -uo pipefail

program=$1/quorvel
for tool in Xvfb weston xdotool convert import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "SKIP: qt6-wayland is not installed (scripts/install-deps.sh)"; exit 77; }
weston_modules=$(dirname "$(ls /usr/lib/*/libweston-*/x11-backend.so 2>/dev/null | head -n1)")
[ -e "$weston_modules/x11-backend.so" ] || { echo "SKIP: weston has no X11 backend"; exit 77; }
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

source "$(dirname "$0")/x11_helpers.sh"

private_session
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

start_xvfb 1024x768
socket=quorvel-native-$$
weston --backend=x11-backend.so --socket="$socket" --width=1024 --height=768 --idle-time=0 \
  >"$work/weston.log" 2>&1 &
pids+=($!)
wait_until 15 sh -c "test -S '$XDG_RUNTIME_DIR/$socket' && xwininfo -root -tree | grep -q 'Weston Compositor'" ||
  { echo "weston did not start"; cat "$work/weston.log"; exit 1; }
# What is on the screen, as a hash of its pixels; the compositor's pictures
# are waited for rather than slept for.
screen_hash() { import -window root -format '%#' info: 2>/dev/null; }
# screen_settled: the screen reads the same twice in a row.
screen_settled() {
  local a b
  a=$(screen_hash)
  sleep 0.2
  b=$(screen_hash)
  [ -n "$a" ] && [ "$a" = "$b" ]
}
screen_changed_from() { [ "$(screen_hash)" != "$1" ]; }
# after_screen_change <command...>: runs the command, then waits for the
# picture to change and to settle.
after_screen_change() {
  local before
  before=$(screen_hash)
  "$@"
  wait_until 10 screen_changed_from "$before"
  wait_until 5 screen_settled
}
# The shell's panel and background: more than one colour, and still.
wait_until 10 sh -c "test \"\$(import -window root -format '%k' info:)\" -gt 1"
wait_until 5 screen_settled
echo "weston (X11 backend) on $DISPLAY, Wayland socket $socket"
# weston follows the X pointer by its moves, and takes the first move after
# it comes up for where the pointer is: from one corner to the other brings
# both pointers to the same place, whatever weston saw before.
pointer_in_step() {
  xdotool mousemove 0 0
  xdotool mousemove 1023 767
}
# The pointer rests on the panel, outside what is compared: X keys go to the
# window under it (weston's).
pointer_in_step
xdotool mousemove 1000 10
import -window root "$work/empty.png"
empty_hash=$(screen_hash)

appdata=$work/appdata
settings="$appdata/Ostrival Software/Quorvel/quorvel.ini"
mkdir -p "$(dirname "$settings")"
printf '[GeneralValues]\nRun=1\n' >"$settings"

env -u DISPLAY WAYLAND_DISPLAY="$socket" QUORVEL_COMMON_APPDATA="$appdata" "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
wait_until 20 screen_changed_from "$empty_hash" # the window is drawn
wait_until 5 screen_settled
check "the program runs natively on Wayland" kill -0 "$app"
kill -0 "$app" || { cat "$work/program.log"; summary; exit 1; }

# The window, decoration included: what differs from the empty desktop
# below the panel. Sets left, top, width and height.
window_box() { # <screenshot>
  local box
  box=$(convert "$work/empty.png" "$1" -compose difference -composite -crop 1024x720+0+40 +repage \
    -threshold 10% -bordercolor black -border 1 -format '%@' info:)
  read -r width height left top < <(sed 's/[x+]/ /g' <<<"$box")
  left=$((left - 1)) top=$((top - 1 + 40))
}
# The window's box on the screen now; width_is and size_is wait for the
# compositor's answer to a maximise or a restore.
box_now() {
  import -window root "$work/now.png"
  window_box "$work/now.png"
}
width_is() { box_now; [ "$width" -eq "$1" ]; }
# box_at_rest: the window's box reads the same twice, half a second apart
# (the compositor may place a restored window after sizing it).
box_at_rest() {
  local first
  box_now
  first="$left $top $width $height"
  sleep 0.5
  box_now
  [ "$first" = "$left $top $width $height" ]
}
size_is() { box_now; [ "${width}x$height" = "$1" ]; }
import -window root "$work/window.png"
window_box "$work/window.png"
size_at_start=${width}x$height
echo "the window: $size_at_start at $left,$top"

# A value typed and left is saved by the close.
type_value() {
  xdotool key ctrl+a
  xdotool type --delay 40 250000
  xdotool key Tab
}
after_screen_change type_value

survives() { # <what>
  check "survives $1" kill -0 "$app"
  kill -0 "$app" || { cat "$work/program.log"; summary; exit 1; }
}
# weston's maximise shortcut (Super+Shift+M) toggles the state.
after_screen_change xdotool key super+shift+m
survives "the compositor's maximise (Super+Shift+M)"
wait_until 10 width_is 1024
wait_until 5 screen_settled
import -window root "$work/maximised.png"
window_box "$work/maximised.png"
check "the window takes the maximised state (${width} px wide)" test "$width" -eq 1024
# The fixed form, status bar included, whole and centred in the larger window;
# the rest is the window's background. The form's box: what differs from the
# background below the menu bar (y >= 90), off the screen's edges.
read -r bg < <(convert "$work/maximised.png" -format '%[pixel:p{4,760}]' info:)
read -r fw fh fl ft < <(convert "$work/maximised.png" -crop 1020x670+2+90 +repage -fill black -fuzz 3% \
  -opaque "$bg" -fill white +opaque black -bordercolor black -border 1 -format '%@' info: | sed 's/[x+]/ /g')
fl=$((fl - 1 + 2)) ft=$((ft - 1 + 90))
echo "the form in the maximised window: ${fw}x$fh at $fl,$ft"
check "the whole form shows, status bar included (${fw}x$fh)" \
  test "$fw" -ge 650 -a "$fw" -le 665 -a "$fh" -ge 395 -a "$fh" -le 412
right_margin=$((1024 - fl - fw)) bottom_margin=$((760 - ft - fh))
check "it is centred across ($fl and $right_margin px beside it)" test $((fl - right_margin)) -ge -4 -a $((fl - right_margin)) -le 4
check "it stands clear of the menu bar and the bottom ($ft, $bottom_margin px)" test "$ft" -ge 150 -a "$bottom_margin" -ge 100
after_screen_change xdotool key super+shift+m
survives "the restore by the same shortcut"
wait_until 10 size_is "$size_at_start"
wait_until 5 screen_settled
import -window root "$work/restored-once.png"
window_box "$work/restored-once.png"
check "the restore gives the window its own size again ($size_at_start)" test "${width}x$height" = "$size_at_start"
wait_until 10 box_at_rest
pointer_in_step
# Qt's title bar: its maximise button is the second from the right.
# The pointer rests on the button (its hover drawn) before the click.
after_screen_change xdotool mousemove $((left + width - 40)) $((top + 14))
after_screen_change xdotool click 1
survives "a click on the title bar's maximise button"
xdotool mousemove 1000 10
wait_until 10 width_is 1024
wait_until 5 screen_settled
import -window root "$work/maximised-by-button.png"
window_box "$work/maximised-by-button.png"
check "the button maximised the window (${width} px wide)" test "$width" -eq 1024
after_screen_change xdotool key super+shift+m
survives "the restore after the title bar's maximise"
xdotool mousemove 1000 10
wait_until 10 size_is "$size_at_start"
wait_until 5 screen_settled
import -window root "$work/restored.png"
window_box "$work/restored.png"
check "after the restore the window has its own size again ($size_at_start)" test "${width}x$height" = "$size_at_start"

# The title bar's close button, the rightmost.
wait_until 10 box_at_rest
after_screen_change xdotool mousemove $((left + width - 17)) $((top + 14))
xdotool click 1
if wait_until 10 sh -c "! kill -0 $app 2>/dev/null"; then
  wait "$app"
  check "the title bar's close ends it with status 0" test $? -eq 0
else
  check "the title bar's close ends it" false
fi
check "the value typed and left before the maximise was saved" grep -qx 'SalesPrice=250000' "$settings"
[ -n "${QUORVEL_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$QUORVEL_KEEP_SHOTS"/

summary
