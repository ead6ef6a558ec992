#!/usr/bin/env bash
# Installs, by Debian package name, everything Quorvel needs to build, test and
# run on Debian 12. Does nothing (quickly) when all of it is already there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev libqt6svg6
  libqt6help6 libqt6sql6-sqlite xdg-utils
  libbenchmark-dev fonts-liberation python3
  xvfb xauth x11-utils imagemagick openbox
  dpkg-dev desktop-file-utils appstream libx11-dev lintian codespell help2man man-db
  openbox weston xwayland xdotool wmctrl python3-xlib qt6-wayland
  libreoffice-calc-nogui libxlsxwriter-dev poppler-utils
)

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
