#!/bin/bash
# without-offscreen-noise.sh TEST [ARGS...]: runs a QtTest executable and
# passes its output on without the offscreen platform's own warnings of what
# it does not do (raise a window, pass on size hints, grab the keyboard or
# mouse), printed by the hundred, so that a failure's lines stand out. Every
# other line, and the test's exit status, are passed on as they are.
set -u
"$@" 2>&1 | grep --line-buffered -v -E \
    '^QWARN  : .*\) This plugin does not support (raise\(\)|lower\(\)|propagateSizeHints\(\)|grabbing the keyboard|grabbing the mouse)$'
exit "${PIPESTATUS[0]}"
