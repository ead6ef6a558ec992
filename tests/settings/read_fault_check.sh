#!/usr/bin/env bash
# The real program meeting a read error of a moment while it loads the settings
# file (read() failing once, at byte 40, through the fault shim): the worksheet
# starts from its defaults with a message that names the file, and the save at
# close is refused with a message rather than putting those defaults over what
# the user had saved.
#
#   read_fault_check.sh <quorvel> <fault shim>    (on a display: see with-xvfb.sh)
set -uo pipefail
program=$1
shim=$2
for tool in wmctrl xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || { echo "SKIP: python3-xlib is not installed"; exit 77; }
source "$(dirname "$0")/../ui/x11_helpers.sh"
private_session
unset WAYLAND_DISPLAY

folder="$work/appdata/Ostrival Software/Quorvel"
mkdir -p "$folder"
settings=$folder/quorvel.ini
printf '[LastValues]\nSalesPrice=250000\nDownpayment=50000\nActualLoan=200000\nInterestRate=6.5\nterm=15\n[GeneralValues]\nRun=1\n' >"$settings"
cp "$settings" "$work/before"

windows_before=$(wmctrl -l | wc -l)
LC_ALL=C.UTF-8 QUORVEL_COMMON_APPDATA=$work/appdata LD_PRELOAD=$shim FAULT_PATH=quorvel.ini FAULT_READ_AFTER=40 \
  FAULT_ONCE=1 "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
main=$(wait_for_window 'Quorvel, 4.0     Ostrival : Numerwise!')
[ -n "$main" ] || { echo "the main window did not appear"; cat "$work/program.log"; exit 1; }
wait_until 5 frame_settled "$main"
# The start names the file that could not be read: a box over the window,
# which Return dismisses.
windows_more() { [ "$(wmctrl -l | wc -l)" -ge $((windows_before + $1)) ]; }
check_soon "the unreadable file is named at start" windows_more 2
xdotool key Return
wait_until 5 sh -c "[ \"\$(wmctrl -l | wc -l)\" -le $((windows_before + 1)) ]"
wmctrl -i -c "$main"
# The close shows the refused save; Return dismisses it and the program ends.
message=false
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  # The main window and one more: the message box.
  if [ "$(wmctrl -l | wc -l)" -ge $((windows_before + 2)) ]; then
    message=true
    xdotool key Return
  fi
  sleep 0.1
done
check "the program ends" sh -c "! kill -0 $app 2>/dev/null"
check "the refused save is shown" $message
check "the saved worksheet is left byte for byte" cmp "$settings" "$work/before"
check "nothing else is left in the folder" test "$(ls -A "$folder")" = quorvel.ini
summary
