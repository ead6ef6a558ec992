#!/usr/bin/env bash
# Builds the Debian package from debian/ (scripts/build-deb.sh) and checks it
# on this machine: its file list and control fields, lintian on the .changes,
# that it installs with apt-get, that the installed
# program opens its window (and finds its help) under Xvfb and its manual page
# opens, that nothing a second user plants in the shared folder blocks, misleads
# or is written through by the program, and that a remove keeps the worksheet
# and a purge leaves nothing (the manual page's cached copy included).
# Usage: scripts/package-check.sh [--built DIR]: with --built, the packages
# scripts/build-deb.sh already left in DIR are checked instead of a new build.
# Needs root or passwordless sudo;
# without them it says so and exits 77 (skipped). It never touches an existing
# installation: when quorvel is installed (or its settings folder is there) it
# says so and exits 77 as well.
set -euo pipefail
cd "$(dirname "$0")/.."
built=""
if [ "${1:-}" = --built ]; then built=$(realpath "$2"); fi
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

home=$(mktemp -d)
chmod 755 "$home"
trap 'rm -rf "$home"' EXIT
if [ -z "$built" ]; then
  built=$home/deb
  mkdir "$built"
  scripts/build-deb.sh "$built" >/dev/null
fi
version=$(dpkg-parsechangelog -S Version)
changes=$built/quorvel_${version}_amd64.changes
deb=$built/quorvel_${version}_amd64.deb
[ -f "$changes" ] && [ -f "$deb" ] || { echo "no packages of quorvel $version in $built"; exit 1; }
[ -f "$built/quorvel-dbgsym_${version}_amd64.deb" ] || { echo "no quorvel-dbgsym package in $built"; exit 1; }
echo "package: $deb"

listing=$(dpkg-deb -c "$deb")
for path in ./usr/bin/quorvel ./usr/share/quorvel/quorvel.qch ./usr/share/quorvel/quorvel.qhc \
            ./usr/share/doc/quorvel/copyright ./usr/share/doc/quorvel/changelog.gz \
            ./usr/share/man/man1/quorvel.1.gz ./usr/share/lintian/overrides/quorvel \
            ./usr/share/applications/example.ostrival.Quorvel.desktop \
            ./usr/share/metainfo/example.ostrival.Quorvel.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/example.ostrival.Quorvel.svg \
            ./usr/share/icons/hicolor/48x48/apps/example.ostrival.Quorvel.png \
            "./var/lib/Ostrival Software/Quorvel/"; do
  grep -qF -- " $path" <<<"$listing" || { echo "missing from the package: $path"; exit 1; }
done
# The parts the program loads (the command line) or becomes (the window), and
# the help and printing the window loads when first used.
for part in commandline.so help.so print.so window; do
  grep -qE " \./usr/lib/[^/]+/quorvel/quorvel-${part//./\\.}\$" <<<"$listing" \
    || { echo "missing from the package: quorvel-$part"; exit 1; }
done
grep -qE '^-rwxr-xr-x .* \./usr/lib/[^/]+/quorvel/quorvel-window$' <<<"$listing" \
  || { echo "the window is not an executable in the package"; exit 1; }
# Without xdg-open every link could only beep; without qt6-wayland a Wayland
# session has no platform. The X11 plugin comes with libqt6gui6.
for recommended in xdg-utils qt6-wayland; do
  dpkg-deb -f "$deb" Recommends | grep -qw "$recommended" || { echo "the package does not recommend $recommended"; exit 1; }
done
! dpkg-deb -f "$deb" Depends | grep -qw qt6-qpa-plugins || { echo "the package depends on qt6-qpa-plugins"; exit 1; }
[ "$(dpkg-deb -f "$deb" Section)" = math ] || { echo "the package's section is not math"; exit 1; }
dpkg-deb -f "$deb" Homepage | grep -q '^https://' || { echo "the package names no home page"; exit 1; }

# lintian on all the .changes names: nothing but overridden tags (and guesses
# on compressed bytes), the user's texts spelled right, and every override says
# why in the comment line just above it.
scripts/package-lint.sh "$changes"
overrides=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/lintian/overrides/quorvel)
awk '/^quorvel: / && prev !~ /^# ./ { print "override without its reason: " $0; bad = 1 } { prev = $0 } END { exit bad }' \
  <<<"$overrides" || exit 1
grep -qE '^drwxrwxrwx .* \./var/lib/Ostrival Software/Quorvel/$' <<<"$listing" \
  || { echo "the settings folder is not writable by all"; exit 1; }
# The desktop entry and AppStream data as packaged.
dpkg-deb -x "$deb" "$home/unpacked"
desktop-file-validate "$home/unpacked/usr/share/applications/example.ostrival.Quorvel.desktop"
appstreamcli validate --no-net "$home/unpacked/usr/share/metainfo/example.ostrival.Quorvel.metainfo.xml" >/dev/null
rm -rf "$home/unpacked"

export DEBIAN_FRONTEND=noninteractive
maker_folder_existed=""; [ -e "$(dirname "$settings_folder")" ] && maker_folder_existed=yes
installed=""
planter=""
cleanup() {
  kill -KILL ${app:-} 2>/dev/null || true
  kill ${xvfb:-} 2>/dev/null || true
  rm -rf "$home"
  [ -z "$planter" ] || "${as_root[@]}" userdel "$planter" 2>/dev/null || true
  # What this check installed, it removes, even when it failed halfway.
  # (waiting for dpkg's lock, which another apt may hold for a while).
  [ -z "$installed" ] || "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 remove --purge -y -qq quorvel \
    >/dev/null 2>&1 || echo "could not remove the quorvel package this check installed"
}
trap cleanup EXIT
installed=yes
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$deb" >/dev/null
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

# The manual page opens, and lists every option --help lists.
manual=$(MANWIDTH=80 man quorvel 2>&1) || { echo "man quorvel failed: $manual"; exit 1; }
for option in $(/usr/bin/quorvel --help | grep -oE '^ +(-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+'); do
  grep -qF -- "$option" <<<"$manual" || { echo "the manual page does not list $option"; exit 1; }
done
echo "man quorvel shows every option of --help"

settings_file="$settings_folder/quorvel.ini"
# A second user plants things where the shared worksheet belongs. The program
# of another user (root here) starts, is not misled, and its save (SIGTERM
# closes the window as a close does) replaces the planted entry with a plain
# file without writing through it.
planter=quorvel-planter-$$
"${as_root[@]}" useradd --no-create-home --shell /usr/sbin/nologin "$planter"
mkdir "$home/planter" && "${as_root[@]}" chown "$planter" "$home/planter"
# From /: the checkout and the folders above it may be closed to other users.
as_planter() { (cd / && "${as_root[@]}" runuser -u "$planter" -- sh -c "$1"); }
as_planter "test -w '$home/planter'" || {
  echo "package check skipped: the second user cannot reach $home (a folder above it is closed to other users; set TMPDIR to one that is not)"
  exit 77
}
decoy='[LastValues]
SalesPrice=111111
[GeneralValues]
Run=1'
run_and_save() { # <what>: starts the program, waits for its window, ends it with SIGTERM
  HOME=$home DISPLAY=$display /usr/bin/quorvel &
  app=$!
  for _ in $(seq 100); do
    xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '"Quorvel, 4.0 ' && break
    sleep 0.1
  done
  xwininfo -display "$display" -root -tree | grep -q '"Quorvel, 4.0 ' || { echo "$1: the window did not appear"; exit 1; }
  kill -TERM "$app"
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && { echo "$1: the program did not end on SIGTERM"; exit 1; }
  wait "$app" || { echo "$1: the program ended with status $?"; exit 1; }
  app=""
}
saved_plain_file() { # <what>: the worksheet is now a plain file with the default sales price
  [ -f "$settings_file" ] && [ ! -L "$settings_file" ] && [ "$(stat -c %h "$settings_file")" = 1 ] &&
    grep -qx 'SalesPrice=100000' "$settings_file" || { echo "$1: the save did not leave a plain file of its own"; exit 1; }
}
rm -f "$settings_file"
# A link to a file of the planter's: read as no worksheet, never written through.
as_planter "printf '%s\n' '$decoy' >'$home/planter/decoy' && ln -s '$home/planter/decoy' '$settings_file'"
run_and_save "a planted link"
[ "$(cat "$home/planter/decoy")" = "$decoy" ] || { echo "a planted link: written through"; exit 1; }
saved_plain_file "a planted link"
# A FIFO: neither blocks the start nor the save.
rm -f "$settings_file"
as_planter "mkfifo '$settings_file'"
run_and_save "a planted FIFO"
saved_plain_file "a planted FIFO"
# A hard link to a file of the planter's: the save replaces the name, and the
# planter's file keeps its bytes.
rm -f "$settings_file"
as_planter "printf '%s\n' '$decoy' >'$settings_folder/planted' && ln '$settings_folder/planted' '$settings_file'"
run_and_save "a planted hard link"
[ "$(cat "$settings_folder/planted")" = "$decoy" ] || { echo "a planted hard link: written through"; exit 1; }
[ "$(stat -c %h "$settings_file")" = 1 ] && grep -qx 'SalesPrice=111111' "$settings_file" ||
  { echo "a planted hard link: the shared worksheet's values were not the ones read"; exit 1; }
rm -f "$settings_folder/planted"
# A folder with a file in it: read as no worksheet; the save moves it aside
# whole and writes the worksheet in its place.
rm -f "$settings_file"
as_planter "mkdir '$settings_file' && printf '%s\n' '$decoy' >'$settings_file/inside'"
run_and_save "a planted folder"
saved_plain_file "a planted folder"
[ "$(cat "$settings_folder"/quorvel.ini.folder.*/inside)" = "$decoy" ] ||
  { echo "a planted folder: its contents were not kept"; exit 1; }
rm -rf "$settings_folder"/quorvel.ini.folder.*
echo "links, FIFOs, folders and hard links planted by a second user neither block, mislead nor are written through"

# Remove keeps the users' worksheet; purge removes it with its folder.
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 remove -y -qq quorvel >/dev/null
[ -f "$settings_file" ] || { echo "remove lost the shared worksheet"; exit 1; }
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 purge -y -qq quorvel >/dev/null
installed=""
left=(/usr/bin/quorvel /usr/share/quorvel /usr/share/doc/quorvel /usr/share/man/man1/quorvel.1.gz "$settings_folder"
      /var/cache/man/cat1/quorvel.1.gz)
[ -n "$maker_folder_existed" ] || left+=("$(dirname "$settings_folder")")
for path in "${left[@]}"; do
  [ ! -e "$path" ] || { echo "left behind after removal: $path"; exit 1; }
done
echo "removed (worksheet kept) and purged cleanly"
