#!/bin/sh
# The program binds no Qt library; its command line's part binds Qt Core
# alone: its jobs run without a GUI library, and --schedule works as ever (1,000.00 at 6 % over a year: 86.07 a month, 5.00 of it interest); the window is an executable beside it, which
# the program becomes in the same process, and without it the program says so
# instead of failing silently.
# Usage: program_parts_check.sh QUORVEL_BINARY
set -u
bin=$1
fail() { echo "FAIL: $*"; exit 1; }
if ldd "$bin" | grep -E 'libQt6'; then fail "the program binds a Qt library"; fi
commandline="$(dirname "$bin")/quorvel-commandline.so"
if ldd "$commandline" | grep -E 'libQt6(Gui|Widgets|Help|PrintSupport|Sql|DBus)'; then fail "the command line binds a GUI library"; fi
ldd "$commandline" | grep -q libQt6Core || fail "no command line part beside the program"
# The window binds no help, database or print library: those come with the
# help, at its first topic, and with the printing part, at the first Print.
window="$(dirname "$bin")/quorvel-window"
[ -x "$window" ] && ldd "$window" | grep -q libQt6Widgets || fail "no window executable beside the program"
if ldd "$window" | grep -E 'libQt6(Help|Sql)'; then fail "the window binds the help's libraries"; fi
if ldd "$window" | grep -E 'libQt6PrintSupport'; then fail "the window binds the print library"; fi
ldd "$(dirname "$bin")/quorvel-help.so" | grep -q libQt6Help || fail "no help module beside the program"
ldd "$(dirname "$bin")/quorvel-print.so" | grep -q libQt6PrintSupport || fail "no printing part beside the program"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app/Ostrival Software/Quorvel"
out=$(QUORVEL_COMMON_APPDATA="$work/app" LD_DEBUG=libs "$bin" --schedule --loan 1000 --rate 6 --years 1 --start 2027-01 2>"$work/libs") \
  || fail "--schedule failed"
[ "$(echo "$out" | tr -d '\r' | head -2)" = "$(printf 'Month,Date,Payment,Principal,Interest,Extra,Balance\n1,2027-01,86.07,81.07,5.00,0.00,918.93')" ] \
  || fail "not the schedule: $out"
if grep -E 'calling init: .*libQt6(Gui|Widgets)' "$work/libs"; then fail "--schedule loaded a GUI library"; fi
# Without arguments the program becomes the window, in the same process (its
# pid is the one a desktop, a session or a test was given).
# No display: the window itself says so.
env -u DISPLAY -u WAYLAND_DISPLAY QUORVEL_COMMON_APPDATA="$work/app" LD_DEBUG=files "$bin" >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] && grep -q '^quorvel: no display to show the window on' "$work/err" || fail "no display: $status $(tail -3 "$work/err")"
program_pid=$(grep -m1 -o '^ *[0-9]*:' "$work/err" | tr -d ' :')
window_pid=$(grep -m1 'file=.*libQt6Widgets' "$work/err" | grep -o '^ *[0-9]*:' | tr -d ' :')
[ -n "$program_pid" ] && [ "$program_pid" = "$window_pid" ] || fail "the window runs as pid ${window_pid:-none}, the program as $program_pid"
# A program whose window is missing: one clear line, status 1; and
# likewise a program given arguments whose command line part is missing.
cp "$bin" "$work/quorvel"
DISPLAY=:99 QUORVEL_COMMON_APPDATA="$work/app" "$work/quorvel" >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] || fail "status $status without the window"
grep -q '^quorvel: the window cannot be loaded (.*); quorvel --schedule works without it$' "$work/err" \
  || fail "without the window: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" = 1 ] || fail "more than one line: $(cat "$work/err")"
QUORVEL_COMMON_APPDATA="$work/app" "$work/quorvel" --version >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] || fail "status $status without the command line part"
grep -q '^quorvel: the command line cannot be loaded (.*)$' "$work/err" \
  || fail "without the command line part: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" = 1 ] && [ ! -s "$work/out" ] || fail "more than one line: $(cat "$work/err" "$work/out")"
echo "ok"
