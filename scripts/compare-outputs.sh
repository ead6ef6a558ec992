#!/usr/bin/env bash
# Runs a table of --schedule, --compare and --afford cases through two builds
# (with no settings file and with each fixture of tests/settings) and compares
# standard output, standard error and the exit status byte for byte:
#   scripts/compare-outputs.sh OLD-BINARY NEW-BINARY tests/settings/fixtures
set -u
OLD=$1 NEW=$2 FIX=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=(
"--schedule --loan 200000 --rate 6 --years 30 --start 2025-01"
"--schedule --loan 200000 --rate 6 --years 30 --start 2025-01 --extra 100 --extra-from 12 --lump 5000@24"
"--schedule --loan 350000.55 --rate 4.125 --years 15 --start 2026-03-15 --frequency biweekly-accelerated"
"--schedule --loan 350000 --rate 5.25 --years 25 --start 2026-03-15 --frequency weekly --compounding semi-annual"
"--schedule --loan 350000 --rate 5.25 --years 25 --start 2026-03-01 --frequency twice-monthly --compounding monthly"
"--schedule --loan 999999999.99 --rate 999.9999 --years 50 --start 2025-01"
"--schedule --loan 100000 --rate 0 --years 7 --start 2025-01"
"--schedule --loan 100000 --rate -2.5 --years 10 --start 2025-01"
"--schedule --loan 250000 --rate 7 --years 30 --start 2025-01 --payoff-by 2040-06"
"--schedule --loan 1234567.891 --rate 6.00005 --years 30 --start 2025-01"
"--schedule --loan 1000000000 --rate 6 --years 30"
"--schedule --loan 1e5 --rate 6 --years 30"
"--schedule --loan 200000 --rate 6 --years 30 --start 2025-01 --extra -5"
"--schedule"
"--schedule --start 2030-02 --frequency biweekly"
"--compare --offer 6,30 --offer 5.5,30,1.25,2500 --loan 300000 --value 375000"
"--compare --offer 6.125,30,0,0,0.5 --offer 5.875,15,2,4000,0.75 --offer 7,30,0,0,0,250000 --loan 300000 --value 320000 --horizon 7"
"--compare --offer 999.9999,50 --offer 0,1 --loan 999999999.99 --value 999999999.99"
"--compare --offer 6,30 --offer 6,30,1000 --loan 300000 --value 375000"
"--compare --offer 6,30 --offer 5,30"
"--compare --offer 6,30"
"--afford --income 120000 --rate 6.5 --years 30 --down 60000 --taxes 4800 --insurance 1200"
"--afford --budget 3200.50 --rate 5 --years 15 --down-percent 12.5 --tax-rate 1.125 --insurance 900 --hoa 150 --mi 0.55"
"--afford --income 85000 --debts 650 --limits 31/43 --rate 7.25 --years 30 --down-percent 3.5 --tax-rate 1.8 --insurance 1500 --mi 0.85"
"--afford --income 85000 --limits -/36"
"--afford --income 1 --rate 6 --years 30 --down 0 --taxes 0 --insurance 0"
"--afford --budget 999999999.99 --rate 0 --years 50 --down 0 --taxes 0 --insurance 0"
"--afford --income 85000 --limits 28.1235/36"
"--help"
"--help-all"
"--version"
"--bogus"
"--schedule --compare"
"--offer 6,30"
"--schedule --horizon 5"
"--schedule --loan --rate 6"
"--compare --offer 6,30 --offer x"
"--afford"
"--afford --income 1 --budget 2"
"--afford --income 20 --rate 6 --years 30 --down 0 --taxes 90000 --insurance 0"
)
fixtures=(none $(ls "$FIX"))
n=0 differ=0
for fixture in "${fixtures[@]}"; do
  for c in "${cases[@]}"; do
    for which in old new; do
      d="$work/$which/app"; rm -rf "$work/$which"; mkdir -p "$d/Ostrival Software/Quorvel"
      [ "$fixture" = none ] || cp "$FIX/$fixture" "$d/Ostrival Software/Quorvel/quorvel.ini"
      bin=$OLD; [ $which = new ] && bin=$NEW
      # shellcheck disable=SC2086
      QUORVEL_COMMON_APPDATA="$d" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 timeout 60 "$bin" $c >"$work/$which.out" 2>"$work/$which.err"
      echo $? >"$work/$which.rc"
    done
    n=$((n+1))
    for part in out err rc; do
      if ! cmp -s "$work/old.$part" "$work/new.$part"; then
        differ=$((differ+1)); echo "DIFFERS ($part) [$fixture] $c"; fi
    done
    [ "$fixture" = none ] && printf '%s\t%s bytes, rc %s\n' "$c" "$(wc -c <"$work/new.out")" "$(cat "$work/new.rc")"
  done
done
echo "$n cases, $differ differences"
