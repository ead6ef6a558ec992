#!/usr/bin/env bash
# Photographs the real windows under Xvfb (openbox managing) for the README:
# scripts/screenshot.sh [folder]   (default docs/)
# writes quorvel.png (the worksheet), schedule.png, compare.png and afford.png
# (the tool windows, opened by their shortcuts) from an example buyer's file;
# SCREENSHOT_LOCALE=ar_EG.UTF-8 (say) photographs them in another locale.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}

scripts/install-deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target quorvel quorvel_help >/dev/null

work=$(mktemp -d)
trap 'kill ${app:-} ${wm:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/Ostrival Software/Quorvel"
# A buyer's worksheet, an extra payment, two offers and an income, so that
# every window shows what it answers.
cat > "$work/Ostrival Software/Quorvel/quorvel.ini" <<'INI'
[GeneralValues]
Run=1
[LastValues]
SalesPrice=350000
DownPayment=70000
InterestRate=6.5
Term=30
AnnualTaxes=4200
AnnualInsurance=1500
[Schedule]
ExtraMonthly=100.00
ExtraFrom=1
[Compare]
Offers=2
Offer1Name="Harbor Bank"
Offer1Rate=6.5000
Offer2Name="Credit Union, 1 point"
Offer2Rate=6.2500
Offer2Points=1.000
Offer2Fees=1200.00
[Afford]
Mode=Income
Income=110000.00
Debts=450.00
INI

mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1366x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 number <"$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

locale=${SCREENSHOT_LOCALE:-en_US.UTF-8}
LANG=$locale LC_ALL=$locale QUORVEL_COMMON_APPDATA="$work" build/quorvel >/dev/null 2>&1 &
app=$!
window() { # <title>: the window's id once it is shown
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --all --onlyvisible --pid "$app" --name "^$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "the window \"$1\" did not appear" >&2; exit 1; }
  echo "$id"
}
photograph() { # <window id> <file>
  sleep 1 # drawn and settled
  import -window "$1" "$out/$2"
  echo "$out/$2"
}
mkdir -p "$out"
main=$(window "Quorvel, ")
photograph "$main" quorvel.png
for tool in "ctrl+m Amortization Schedule schedule.png" "ctrl+shift+o Compare Loan Offers compare.png" \
            "ctrl+shift+a How Much Can I Afford? afford.png"; do
  read -r keys rest <<<"$tool"
  title=${rest% *}
  file=${rest##* }
  xdotool windowactivate --sync "$main" key "$keys"
  id=$(window "$title")
  photograph "$id" "$file"
  xdotool windowactivate --sync "$id" key ctrl+w 2>/dev/null || true
done
