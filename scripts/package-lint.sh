#!/usr/bin/env bash
# Judges a built quorvel .deb, or the .changes of a build (lintian then reads
# every package it names): lintian and a spell check of what the user reads.
# Usage: scripts/package-lint.sh DEB|CHANGES [SOURCE_DIR]   (SOURCE_DIR: the
# tree our strings come from; the checkout this script sits in by default).
#
# Every lintian tag fails, with one kind of exception: lintian's spelling check
# runs `strings` over the whole binary, so a run of letters inside compressed
# resource data ("yaU!" amid the help's or pictures' bytes) can be guessed to be
# a misspelling, and whether such a run exists changes from build to build. A
# spelling tag on the binary therefore fails only when the word it names stands
# in our own sources; otherwise it is shown as a guess (so is a word that
# `strings` cut at a menu mnemonic, "pay&ment"). What the user reads
# outside the binary (the --help text, the desktop entry, the metainfo, the
# manual page and the help pages) goes through codespell, which knows many more
# misspellings than lintian's list.
set -euo pipefail
subject=$(realpath "$1")
deb=$subject
if [[ $subject == *.changes ]]; then
  deb=$(dirname "$subject")/$(sed -n 's/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* \(quorvel_[^ ]*\.deb\)$/\1/p' "$subject")
fi
sources=$(realpath "${2:-$(dirname "$0")/..}")

failed=""
lintian_out=$(lintian -I -E --pedantic "$subject" 2>&1 | grep -v 'root privileges' || true)
while IFS= read -r line; do
  [ -n "$line" ] || continue
  # The program's binary and the command line, window, help and printing parts it loads.
  if [[ $line =~ ^I:\ quorvel:\ spelling-error-in-binary\ ([^ ]+)\ .*\[usr/(bin/quorvel|lib/[^/]+/quorvel/quorvel-(commandline|window|help|print)\.so)\]$ ]]; then
    word=${BASH_REMATCH[1]}
    # Our texts as the user reads them: a menu's mnemonic "&" is not a word
    # break ("pay&ment" is "payment", which the binary's strings cut at "&").
    if { find "$sources/arithmetic" "$sources/commandline" "$sources/desktop" \
            "$sources/settings" "$sources/ui" "$sources/resources" -type f \
            \( -name '*.cpp' -o -name '*.h' -o -name '*.html' -o -name '*.in' \
               -o -name '*.desktop' -o -name '*.h2m' \) -exec cat {} + 2>/dev/null || true; } \
         | sed 's/&\([[:alpha:]]\)/\1/g' | grep -wiF -- "$word" >/dev/null; then
      echo "lintian: a misspelling in our own strings: $line"
      failed=yes
    else
      echo "lintian (not failing; \"$word\" is no word of our texts as the user reads them: a run of bytes in compressed data, or a word cut at a menu mnemonic): $line"
    fi
  else
    echo "lintian: $line"
    failed=yes
  fi
done <<<"$lintian_out"

text=$(mktemp -d)
trap 'rm -rf "$text"' EXIT
dpkg-deb -x "$deb" "$text/root"
QT_QPA_PLATFORM=offscreen "$text/root/usr/bin/quorvel" --help >"$text/help.txt" 2>&1 \
  || { echo "the packaged quorvel --help failed"; failed=yes; }
zcat "$text/root/usr/share/man/man1/quorvel.1.gz" >"$text/quorvel.1"
if ! spelling=$(codespell "$text/help.txt" "$text/quorvel.1" \
                  "$text"/root/usr/share/applications/*.desktop \
                  "$text"/root/usr/share/metainfo/*.xml \
                  "$sources"/resources/help/*.html 2>&1); then
  echo "spelling:"
  sed "s|$text/root/||; s|$text/||" <<<"$spelling"
  failed=yes
fi

[ -z "$failed" ] || exit 1
echo "lintian and spelling: clean (overrides aside)"
