#!/usr/bin/env bash
# Two builds of one source in two different folders give byte-identical
# packages: builds the packages again, in a folder of its own (another path,
# another length), and compares each .deb with the one scripts/build-deb.sh
# left in PACKAGES_DIR. On a difference, diffoscope (when installed) or the
# two file lists show where.
# Usage: reproducible_check.sh PACKAGES_DIR SOURCE_DIR
set -euo pipefail
packages=$(realpath "$1")
sources=$(realpath "$2")
command -v dpkg-buildpackage >/dev/null || { echo "skipped: dpkg-buildpackage is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
again=$work/a/second/build/folder
mkdir -p "$again"
"$sources/scripts/build-deb.sh" "$again" >/dev/null

status=0
for first in "$packages"/*.deb; do
  second=$again/$(basename "$first")
  if cmp -s "$first" "$second"; then
    echo "identical: $(basename "$first")"
    continue
  fi
  status=1
  echo "FAIL: $(basename "$first") differs between $packages and $again"
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$first" "$second" | head -n 80 || true
  else
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") | head -n 40 || true
  fi
done
[ "$(ls "$packages"/*.deb | wc -l)" -ge 2 ] || { echo "FAIL: no -dbgsym package beside the package"; status=1; }
exit $status
