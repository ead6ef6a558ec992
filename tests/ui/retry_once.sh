#!/usr/bin/env bash
# retry_once.sh <command...>: runs a check against real display servers and a
# real window manager. Their timing on a busy machine is not ours, so a run
# that fails is shown in full and tried once more; a fault of the program fails
# both runs. A skip (77) is passed on as it is.
"$@" && exit 0
status=$?
[ "$status" -eq 77 ] && exit 77
echo "--- the run above failed with status $status; trying once more ---"
exec "$@"
