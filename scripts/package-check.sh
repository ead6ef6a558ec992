#!/usr/bin/env bash
# Builds the Debian package and checks it on this machine: its file list, that
# it installs with apt-get, that the installed program opens its window (and
# finds its help) under Xvfb, and that it uninstalls cleanly.
# Usage: scripts/package-check.sh [build dir]. Needs root or passwordless sudo;
# without them it says so and exits 77 (skipped). It never touches an existing
# installation: when quorvel is installed (or its settings folder is there) it
# says so and exits 77 as well.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
settings_folder="/var/lib/Ostrival Software/Quorvel"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "package check skipped: needs root or passwordless sudo"; exit 77; }
  as_root=(sudo -n)
fi

# Installing over, or purging, someone's installation would lose their
# worksheet: only a machine without quorvel is used.
status=$(dpkg-query -W -f='${db:Status-Status}' quorvel 2>/dev/null || true)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
  echo "package check skipped: quorvel is already on this machine (dpkg status: $status); it is left alone"
  exit 77
fi
if [ -e "$settings_folder" ]; then
  echo "package check skipped: $settings_folder already exists; it is left alone"
  exit 77
fi

cmake --build "$build" -j"$(nproc)" >/dev/null
(cd "$build" && rm -f quorvel_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quorvel_*_amd64.deb)
echo "package: $deb"

listing=$(dpkg-deb -c "$deb")
for path in ./usr/bin/quorvel ./usr/share/quorvel/quorvel.qch ./usr/share/quorvel/quorvel.qhc \
            ./usr/share/applications/example.ostrival.Quorvel.desktop \
            ./usr/share/metainfo/example.ostrival.Quorvel.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/example.ostrival.Quorvel.svg \
            ./usr/share/icons/hicolor/48x48/apps/example.ostrival.Quorvel.png \
            "./var/lib/Ostrival Software/Quorvel/"; do
  grep -qF -- " $path" <<<"$listing" || { echo "missing from the package: $path"; exit 1; }
done
# Without xdg-open every link could only beep.
dpkg-deb -f "$deb" Recommends | grep -qw xdg-utils || { echo "the package does not recommend xdg-utils"; exit 1; }
grep -qE '^drwxrwxrwx .* \./var/lib/Ostrival Software/Quorvel/$' <<<"$listing" \
  || { echo "the settings folder is not writable by all"; exit 1; }
desktop-file-validate resources/example.ostrival.Quorvel.desktop
appstreamcli validate --no-net resources/example.ostrival.Quorvel.metainfo.xml >/dev/null

export DEBIAN_FRONTEND=noninteractive
maker_folder_existed=""; [ -e "$(dirname "$settings_folder")" ] && maker_folder_existed=yes
home=$(mktemp -d)
installed=""
cleanup() {
  kill ${app:-} ${xvfb:-} 2>/dev/null || true
  rm -rf "$home"
  # What this check installed, it removes, even when it failed halfway.
  [ -z "$installed" ] || "${as_root[@]}" apt-get remove --purge -y -qq quorvel >/dev/null 2>&1 || true
}
trap cleanup EXIT
installed=yes
"${as_root[@]}" apt-get install -y -qq "$deb" >/dev/null
echo "installed"

# A free display, chosen by Xvfb itself.
mkfifo "$home/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 3>"$home/display" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 number <"$home/display" || { echo "Xvfb did not start"; exit 1; }
display=:$number

# A first start: the window appears, and the help opens at its Welcome topic.
HOME=$home DISPLAY=$display /usr/bin/quorvel &
app=$!
seen=""
for _ in $(seq 100); do
  tree=$(xwininfo -display "$display" -root -tree 2>/dev/null || true)
  grep -q '"Quorvel, 4.0 ' <<<"$tree" && grep -q '"Quorvel Help"' <<<"$tree" && { seen=yes; break; }
  sleep 0.1
done
[ -n "$seen" ] || { echo "the installed program's window or help did not appear"; exit 1; }
echo "the installed program opened its window and its help"
kill "$app"; wait "$app" 2>/dev/null || true

"${as_root[@]}" apt-get remove --purge -y -qq quorvel >/dev/null
installed=""
left=(/usr/bin/quorvel /usr/share/quorvel "$settings_folder")
[ -n "$maker_folder_existed" ] || left+=("$(dirname "$settings_folder")")
for path in "${left[@]}"; do
  [ ! -e "$path" ] || { echo "left behind after removal: $path"; exit 1; }
done
echo "uninstalled cleanly"
