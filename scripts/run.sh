#!/usr/bin/env bash
# Installs what the program needs to build and run (not the test tools), builds
# Quorvel and starts it from the build tree. Started where it was built,
# build/quorvel keeps its worksheet in
# build/appdata/Ostrival Software/Quorvel/quorvel.ini, a folder the build
# prepares as the package prepares /var/lib/Ostrival Software/Quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Quorvel needs a graphical desktop: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  exit 1
fi

scripts/install-deps.sh --run
# A build tree that scripts/test.sh made keeps its tests; a new one builds the program alone.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target quorvel quorvel_help

echo "Worksheet file: $PWD/build/appdata/Ostrival Software/Quorvel/quorvel.ini"
echo "To start it again without building: build/quorvel"
exec build/quorvel
