#!/usr/bin/env bash
# Builds the Debian packages (quorvel and quorvel-dbgsym) from this checkout
# with dpkg-buildpackage, in a copy of the source under OUT_DIR, and leaves
# the .debs, .buildinfo and .changes in OUT_DIR (dpkg-buildpackage writes
# them beside the source folder). Prints the .changes file's path.
# Usage: scripts/build-deb.sh OUT_DIR [JOBS]   (JOBS: parallel compile jobs;
# by default those DEB_BUILD_OPTIONS names, or one per core)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "$1" && realpath "$1")
options=${DEB_BUILD_OPTIONS:-}
if [ -n "${2:-}" ]; then
  options="$options parallel=$2"
elif [[ $options != *parallel=* ]]; then
  options="$options parallel=$(nproc)"
fi
version=$(dpkg-parsechangelog -S Version)
source_dir=$out/quorvel-${version%-*}
rm -rf "$source_dir" "$out"/quorvel_* "$out"/quorvel-dbgsym_*
mkdir -p "$source_dir"

# What belongs to the source: the files git knows or would add (no build
# folders); outside a git checkout, everything but build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    [ -e "$f" ] && printf '%s\0' "$f"
  done | tar --null -T - -cf - | tar -xf - -C "$source_dir"
else
  tar --exclude='./build*' --exclude=./fuzz-build --exclude=./.git -cf - . | tar -xf - -C "$source_dir"
fi

log=$out/build.log
if ! (cd "$source_dir" && DEB_BUILD_OPTIONS=${options# } dpkg-buildpackage -us -uc -b) >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "dpkg-buildpackage failed (the whole log: $log)" >&2
  exit 1
fi
ls "$out"/quorvel_"$version"_amd64.changes
