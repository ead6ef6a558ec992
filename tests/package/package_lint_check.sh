#!/usr/bin/env bash
# The package's lint verdict on copies of the real package with things planted
# in them: a run of letters in the binary that lintian's spelling list knows
# (as compressed data can hold) does not fail; a misspelling in the desktop
# entry, a misspelling in the binary that stands in our sources, and any other
# lintian tag do. Needs no root: nothing is installed.
# Usage: package_lint_check.sh PACKAGES_DIR SOURCE_DIR   (PACKAGES_DIR: what
# scripts/build-deb.sh left there)
set -euo pipefail
packages=$(realpath "$1")
sources=$(realpath "$2")
for tool in lintian codespell dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(ls "$packages"/quorvel_*_amd64.deb)

# planted NAME COMMAND...: a copy of the package, unpacked, changed by COMMAND
# (run inside the unpacked tree) and packed again with fresh checksums.
planted() {
  local name=$1; shift
  rm -rf "$work/$name"
  dpkg-deb -R "$deb" "$work/$name"
  (cd "$work/$name" && "$@")
  (cd "$work/$name" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | xargs -0 md5sum >DEBIAN/md5sums)
  dpkg-deb --root-owner-group -b "$work/$name" "$work/$name.deb" >/dev/null
  echo "$work/$name.deb"
}
# verdict EXPECTED_STATUS PATTERN DEB [SOURCES]: the lint script's status and a
# line of its output.
failures=0
passes=0
verdict() {
  local expected=$1 pattern=$2 package=$3 status=0 out
  out=$("$sources/scripts/package-lint.sh" "$package" "${4:-$sources}" 2>&1) || status=$?
  if [ "$status" -ne "$expected" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: $(basename "$package"): status $status (expected $expected), output lacks /$pattern/:"
    sed 's/^/  /' <<<"$out"
    failures=$((failures + 1))
  else
    echo "ok: $(basename "$package"): status $status, /$pattern/"
    passes=$((passes + 1))
  fi
}

verdict 0 '^lintian and spelling: clean' "$deb"
verdict 0 '^lintian and spelling: clean' "$(ls "$packages"/quorvel_*_amd64.changes)"

# The bytes of the failing build: "yaU!" between high-entropy bytes.
noise=$(planted noise sh -c "printf '\\217\\003yaU!\\301' >>usr/bin/quorvel")
verdict 0 'not failing; "yaU" is no word of our texts' "$noise"

typo=$(planted typo sed -i 's/^Comment=\(.*\)$/Comment=\1 to recieve/' \
  usr/share/applications/example.ostrival.Quorvel.desktop)
verdict 1 'recieve ==> receive' "$typo"

# A misspelt message of ours compiled into the binary: the word stands in the
# sources lintian's tag is checked against.
mkdir -p "$work/src/ui"
cp -r "$sources/resources" "$work/src/"
printf 'tr("Unable to recieve the file");\n' >"$work/src/ui/Message.cpp"
ours=$(planted ours sh -c "printf '\\000Unable to recieve the file\\000' >>usr/bin/quorvel")
verdict 1 'a misspelling in our own strings: .*recieve' "$ours" "$work/src"

# A word our sources write with a menu mnemonic ("pay&ment", which the user
# reads "payment"), of which lintian names a part: "ment" alone. (Lintian does
# not itself cut at the "&"; the part is planted as a run of its own, as it
# stood among the bytes of the larger window binary this check was made on.)
printf 'tr("With each pay&ment:");\n' >"$work/src/ui/Message.cpp"
mnemonic=$(planted mnemonic sh -c "printf '\\000With each pay\\000ment:\\000' >>usr/bin/quorvel")
verdict 0 'not failing; "ment" is no word of our texts' "$mnemonic" "$work/src"

nocopyright=$(planted nocopyright rm usr/share/doc/quorvel/copyright)
verdict 1 'no-copyright-file' "$nocopyright"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
