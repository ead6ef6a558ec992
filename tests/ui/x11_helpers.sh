# Shared by the window-manager checks: finding windows, reading their frames,
# and counting checks. Window ids are decimal.

passed=0
failed=0
helpers_dir=$(dirname "${BASH_SOURCE[0]}")

# private_session: a temporary $work folder for the run, removed at exit with
# every process whose id the script adds to $pids; the display servers, the
# manager and Qt keep their caches and runtime files in there.
private_session() {
  work=$(mktemp -d)
  pids=()
  trap cleanup EXIT
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# start_xvfb <width>x<height>: a private Xvfb on the first free display,
# stopped with the session, as DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  wait_until 10 test -s "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=:$(head -n1 "$work/display")
}

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}

# check <description> <command...>: runs the command and counts the result.
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1)); echo "ok   - $what"
  else
    failed=$((failed + 1)); echo "FAIL - $what"
  fi
}

# check_soon <description> <command...>: as check, giving a busy machine up to
# 5 s for the command to come true.
check_soon() {
  local what=$1
  shift
  wait_until 5 "$@"
  check "$what" "$@"
}

summary() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# wait_until <seconds> <command...>: polls every 0.1 s.
wait_until() {
  local tries=$(($1 * 10))
  shift
  while [ "$tries" -gt 0 ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# The managed window whose title is exactly <title>, or nothing.
find_window() {
  wmctrl -l 2>/dev/null | sed -E 's/^(0x[0-9a-f]+) +-?[0-9]+ +[^ ]+ (.*)$/\1\t\2/' |
    awk -F '\t' -v t="$1" '$2 == t {print $1; exit}' | while read -r hex; do echo $((hex)); done
}

wait_for_window() {
  local id= tries=100
  while [ -z "$id" ] && [ "$tries" -gt 0 ]; do
    id=$(find_window "$1")
    [ -n "$id" ] || sleep 0.1
    tries=$((tries - 1))
  done
  echo "$id"
}

# The outer rectangle the manager draws: x y width height.
frame() {
  local x y w h l r t b
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$1" | awk '/^ *Width:/ {print $2}')
  h=$(xwininfo -id "$1" | awk '/^ *Height:/ {print $2}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

active_window() {
  local hex
  hex=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p' | cut -d, -f1)
  [ -n "$hex" ] && echo $((hex))
}

is_active() { [ "$(active_window)" = "$1" ]; }
# stays_active <window>: active, and still so a moment later (a window that
# raises itself after a first activation has had its say).
stays_active() { is_active "$1" && sleep 0.3 && is_active "$1"; }

# above <a> <b>: a is stacked above b.
above() {
  local list ia=-1 ib=-1 i=0 id
  list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ,)
  for id in $list; do
    [ $((id)) -eq "$1" ] && ia=$i
    [ $((id)) -eq "$2" ] && ib=$i
    i=$((i + 1))
  done
  [ "$ia" -gt "$ib" ] && [ "$ib" -ge 0 ]
}

# near "a,b,..." "c,d,...": every coordinate within 1 px.
near() {
  local IFS=,
  local -a got=($1) want=($2)
  [ ${#got[@]} -eq ${#want[@]} ] || return 1
  local i d
  for i in "${!got[@]}"; do
    d=$((got[i] - want[i]))
    [ "${d#-}" -le 1 ] || { echo "    got $1, want $2"; return 1; }
  done
}

# frame_near <window> "x,y[,width,height]": its frame is there, within 1 px.
frame_near() {
  local x y w h
  read -r x y w h < <(frame "$1")
  case $2 in
    *,*,*,*) near "$x,$y,$w,$h" "$2" ;;
    *) near "$x,$y" "$2" ;;
  esac
}

# same_icon <a> <b>: both windows carry one and the same _NET_WM_ICON.
same_icon() {
  local a b
  a=$(xprop -id "$1" _NET_WM_ICON)
  b=$(xprop -id "$2" _NET_WM_ICON)
  grep -q 'Icon (' <<<"$a" && [ "$a" = "$b" ] && return 0
  diff <(printf '%s\n' "$a") <(printf '%s\n' "$b") | head -n 6
  echo "    icons: $(grep -o 'Icon ([0-9 x]*)' <<<"$a" | tr '\n' ' ') and $(grep -o 'Icon ([0-9 x]*)' <<<"$b" | tr '\n' ' ')"
  return 1
}

# keys_read <window> <command...>: runs the command that types into the window
# and waits until the program has read the last key pressed.
keys_read() { /usr/bin/python3 "$helpers_dir/keys_read.py" "$@"; }

# request_state <window> <state>[,<state>]: asks the manager for the state (as
# wmctrl -b add does) and waits up to a second for its answer; a manager may
# ignore a state it does not offer.
request_state() { /usr/bin/python3 "$helpers_dir/wm_request_state.py" "$1" "$2" 1 || true; }

# frame_settled <window>: the manager has framed the window and its frame
# reads the same twice in a row.
frame_settled() {
  local a b
  xprop -id "$1" _NET_FRAME_EXTENTS | grep -q = || return 1
  a=$(frame "$1")
  sleep 0.1
  b=$(frame "$1")
  [ "$a" = "$b" ]
}

no_window() { [ -z "$(find_window "$1")" ]; }
