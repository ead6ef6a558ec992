#!/usr/bin/env bash
# Installs, by Debian package name, what Quorvel needs on Debian 12:
#   scripts/install-deps.sh        to build, test and run it (scripts/test.sh)
#   scripts/install-deps.sh --run  to build and run it only (scripts/run.sh)
# Does nothing (quickly) when all of it is already there.
set -euo pipefail

# To build the program and its help, and to run it.
run_packages=(
  cmake g++ make pkg-config dpkg-dev help2man
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev libqt6svg6
  libqt6help6 libqt6sql6-sqlite fonts-liberation xdg-utils qt6-wayland
  libxlsxwriter-dev
)
# To build and run the tests and benchmarks, and to check the package.
test_packages=(
  libbenchmark-dev python3
  xvfb xauth x11-utils imagemagick openbox
  desktop-file-utils appstream libx11-dev lintian codespell man-db
  build-essential debhelper weston xwayland xdotool wmctrl python3-xlib
  libreoffice-calc-nogui poppler-utils
)

packages=("${run_packages[@]}")
case "${1:-}" in
  --run) ;;
  "") packages+=("${test_packages[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [--run]" >&2; exit 64 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
