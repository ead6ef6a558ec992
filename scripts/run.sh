#!/usr/bin/env bash
# Installs what is missing, builds Quorvel and starts it from the build tree.
# The worksheet is kept in build/appdata/Ostrival Software/Quorvel/quorvel.ini,
# prepared here as the installer prepares /var/lib/Ostrival Software/Quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Quorvel needs a graphical desktop: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  exit 1
fi

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target quorvel quorvel_help

appdata="$PWD/build/appdata"
mkdir -p "$appdata/Ostrival Software/Quorvel"
echo "Worksheet file: $appdata/Ostrival Software/Quorvel/quorvel.ini"
QUORVEL_COMMON_APPDATA="$appdata" exec build/quorvel
