#!/usr/bin/env bash
# Takes the README's screenshots of the position window from the real program under Xvfb at
# 1280 x 800: a calendar opened from the command line (docs/screenshots/position-calendar.png), its
# "Греки" tab (position-greeks.png) and its "Таблица" tab with a cell chosen by the keyboard
# (position-table.png), its chart with the probability cone (position-cone.png), then a hedged
# short straddle handed to the running program by a second start (position-straddle.png), a book
# of 20 legs, iron condors on the five expiries, handed over
# the same way (position-legs.png: the legs table with its profits and totals), a book of 200
# legs under the binomial tree, shot as soon as it is shown (position-computing.png: the summary
# greyed while it is computed), and the weekly book's smiles on the "Улыбка" tab
# (position-smile.png). The examples are opened from copies in /tmp/Позиции, so that the
# status line shows no build machine's path. Then Ctrl+P prints the calendar through the print
# dialog to a PDF file, and its first page becomes build/screenshots/position-print-page1.png, to
# look at, beside the summary at 1024 x 640 and 960 x 540 (position-summary-<size>.png). Last,
# a book on the example chains' day imports a copy of chain-quarterly.csv with three damaged rows
# through Файл → Импорт рынка..., buys a call from its "Цепочка" tab with Enter
# (position-chain.png: the chain, the status line and its skipped rows' button) and opens the
# list of the rows left out (position-import-skipped.png).
# Usage: screenshots-position.sh [PROGRAM], by default build/default/velmora. Needs xvfb-run,
# xdotool, xwd (x11-apps), netpbm and pdftoppm (poppler-utils).
set -euo pipefail
cd "$(dirname "$0")/.."

positions=/tmp/Позиции
chains=/tmp/velmora-chains
if [[ -e ${positions} || -e ${chains} ]]; then
  echo "$(basename "$0"): ${positions} or ${chains} is there already; remove it first" >&2
  exit 1
fi

source scripts/screenshots-session.sh

mkdir -p "${positions}" "${chains}"
trap 'rm -rf "${sandbox}" "${positions}" "${chains}"' EXIT
cp examples/calendar.json examples/hedged-short-straddle.json examples/weekly-margined.json \
  "${positions}/"

# The book: four legs on each expiry, bought wings and sold strikes 500 to 1500 from the money.
cat >"${positions}/книга.json" <<'JSON'
{
  "format": "velmora-position",
  "version": 1,
  "now": "2025-01-20T10:00:00",
  "rate": 0.07,
  "futuresPrice": 14300,
  "volatility": 0.3,
  "multiplier": 10,
  "expiries": [
    {"date": "2025-03-12", "futuresPrice": 14300, "volatility": 0.3},
    {"date": "2025-06-12", "futuresPrice": 14360, "volatility": 0.29},
    {"date": "2025-09-12", "futuresPrice": 14420, "volatility": 0.28},
    {"date": "2025-12-12", "futuresPrice": 14480, "volatility": 0.27},
    {"date": "2026-03-12", "futuresPrice": 14540, "volatility": 0.26}
  ],
  "legs": [
    {"kind": "put", "expiry": "2025-03-12", "strike": 12750, "quantity": 2, "entry": 116},
    {"kind": "put", "expiry": "2025-03-12", "strike": 13750, "quantity": -2, "entry": 365},
    {"kind": "call", "expiry": "2025-03-12", "strike": 14750, "quantity": -2, "entry": 455},
    {"kind": "call", "expiry": "2025-03-12", "strike": 15750, "quantity": 2, "entry": 167},
    {"kind": "put", "expiry": "2025-06-12", "strike": 12500, "quantity": 1, "entry": 304},
    {"kind": "put", "expiry": "2025-06-12", "strike": 13500, "quantity": -1, "entry": 604},
    {"kind": "call", "expiry": "2025-06-12", "strike": 15000, "quantity": -1, "entry": 698},
    {"kind": "call", "expiry": "2025-06-12", "strike": 16000, "quantity": 1, "entry": 454},
    {"kind": "put", "expiry": "2025-09-12", "strike": 12250, "quantity": 2, "entry": 360},
    {"kind": "put", "expiry": "2025-09-12", "strike": 13250, "quantity": -2, "entry": 699},
    {"kind": "call", "expiry": "2025-09-12", "strike": 15250, "quantity": -2, "entry": 848},
    {"kind": "call", "expiry": "2025-09-12", "strike": 16250, "quantity": 2, "entry": 576},
    {"kind": "put", "expiry": "2025-12-12", "strike": 12000, "quantity": 1, "entry": 417},
    {"kind": "put", "expiry": "2025-12-12", "strike": 13000, "quantity": -1, "entry": 768},
    {"kind": "call", "expiry": "2025-12-12", "strike": 15500, "quantity": -1, "entry": 941},
    {"kind": "call", "expiry": "2025-12-12", "strike": 16500, "quantity": 1, "entry": 685},
    {"kind": "put", "expiry": "2026-03-12", "strike": 12000, "quantity": 2, "entry": 498},
    {"kind": "put", "expiry": "2026-03-12", "strike": 13000, "quantity": -2, "entry": 862},
    {"kind": "call", "expiry": "2026-03-12", "strike": 16000, "quantity": -2, "entry": 985},
    {"kind": "call", "expiry": "2026-03-12", "strike": 17000, "quantity": 2, "entry": 706}
  ]
}
JSON
# The book on the chains' day, and the day's chain with three rows the reader leaves out.
cat >"${positions}/книга-цепочка.json" <<'JSON'
{
  "format": "velmora-position", "version": 2, "now": "2026-03-02T10:00:00", "rate": 0.05,
  "futuresPrice": 14200, "volatility": 0.3, "multiplier": 10,
  "expiries": [
    {"date": "2026-04-10", "futuresPrice": 14200, "volatility": 0.3},
    {"date": "2026-06-12", "futuresPrice": 14200, "volatility": 0.3}
  ],
  "legs": [
    {"kind": "call", "expiry": "2026-04-10", "strike": 14500, "quantity": 2, "entry": 210},
    {"kind": "put", "expiry": "2026-04-10", "strike": 13750, "quantity": -1, "entry": 150}
  ]
}
JSON
{
  cat examples/chain-quarterly.csv
  echo "2026-06-12,X,14000,500,,,14250,1,1"
  echo "2026-06-12,C,abc,500,,,14250,1,1"
  echo "2025-12-19,C,14000,500,,,14250,1,1"
} >"${chains}/chain-day.csv"
# The tree's book: 200 legs, butterflies of calls and puts over every expiry, whose analysis takes
# the tree a second or two, so that the summary is caught while it is computed.
python3 - "${positions}/книга-дерево.json" <<'PY'
import json, sys
expiries = ["2025-03-12", "2025-06-12", "2025-09-12", "2025-12-12", "2026-03-12"]
legs = []
for e, expiry in enumerate(expiries):
    for k in range(10):
        low = 12000 + 250 * k
        for kind in ("call", "put"):
            legs += [{"kind": kind, "expiry": expiry, "strike": low, "quantity": 1},
                     {"kind": kind, "expiry": expiry, "strike": low + 500, "quantity": -1}]
json.dump({"format": "velmora-position", "version": 1, "now": "2025-01-20T10:00:00",
           "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3, "multiplier": 10,
           "model": "binomial", "legs": legs}, open(sys.argv[1], "w"), indent=2)
PY

# The position window once its title names `$1`: 1280 x 800 in the screen's corner, as a first
# start lays it out. It waits `$2` seconds more (3 by default: the first frame, and the summary
# analysed after it).
position_window() {
  local window=
  for _ in $(seq 300); do
    for candidate in $(xdotool search --onlyvisible --pid "${pid}" --name "$1" || true); do
      [[ $(xdotool getwindowname "${candidate}") == "$1 — Velmora" ]] && window=${candidate}
    done
    [[ -n ${window} ]] && break
    sleep 0.1
  done
  sleep "${2:-3}"
  echo "${window}"
}

# The screen where the window lies: Xvfb keeps no contents for a window of its own. Into
# docs/screenshots/, or into the folder given third.
shoot() {
  local x y w h folder=${3:-docs/screenshots}
  eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\([XYWIDTHEG]*\)=/\1=/p')"
  xwd -silent -root | xwdtopnm 2>/dev/null | pnmcut "${X}" "${Y}" "${WIDTH}" "${HEIGHT}" |
    pnmtopng >"${folder}/$2"
  echo "${folder}/$2"
}

# Keys to the position window, which has the input focus.
keys() {
  xdotool key --delay 60 "$@"
  sleep 1
}

"${program}" "${positions}/calendar.json" &
pid=$!
calendar=$(position_window calendar.json)
shoot "${calendar}" position-calendar.png
keys alt+7
shoot "${calendar}" position-greeks.png
# The table, and in it the cell four rows down and nine columns right of the first: Enter chooses
# its date on the slider and marks its price on the chart.
keys alt+6 Down Down Down Down Right Right Right Right Right Right Right Right Right Return
shoot "${calendar}" position-table.png
keys alt+5

# Printed to a PDF file: the print dialog's own printer, a file in the program's home.
xdotool key ctrl+p
dialog=$(timeout 20 xdotool search --sync --onlyvisible --pid "${pid}" --name '^Печать$' | head -n 1)
sleep 1
xdotool key --window "${dialog}" Return
for _ in $(seq 100); do
  pdf=$(find "${HOME}" -name '*.pdf' -size +1k 2>/dev/null | head -n 1)
  [[ -n ${pdf} ]] && break
  sleep 0.1
done
sleep 1
mkdir -p build/screenshots
cp "${pdf}" build/screenshots/position-print.pdf
pdftoppm -png -r 80 -f 1 -l 1 -singlefile build/screenshots/position-print.pdf \
  build/screenshots/position-print-page1
echo build/screenshots/position-print-page1.png

# The summary at the smallest sizes the window works at, into build/screenshots/ to look at;
# then the first size again.
for size in 1024x640 960x540; do
  xdotool windowsize "${calendar}" "${size%x*}" "${size#*x}"
  sleep 2
  shoot "${calendar}" "position-summary-${size}.png" build/screenshots
done
xdotool windowsize "${calendar}" 1280 800
sleep 2

# Вид's eleventh item (the menu opens on its first) shades the probability cone of the front price
# at the chosen date (position-cone.png); the same again takes it away, so that the shots after
# it are without.
cone() {
  xdotool windowfocus --sync "${calendar}"
  keys alt+Cyrillic_ve Down Down Down Down Down Down Down Down Down Down Return
}
cone
shoot "${calendar}" position-cone.png
cone

"${program}" "${positions}/hedged-short-straddle.json"   # handed to the running one, which opens it
shoot "$(position_window hedged-short-straddle.json)" position-straddle.png

"${program}" "${positions}/книга.json"
shoot "$(position_window книга.json)" position-legs.png
# The tree's analysis of 200 legs takes a while: the summary is shot while it says "считается…".
"${program}" "${positions}/книга-дерево.json"
shoot "$(position_window книга-дерево.json 0.3)" position-computing.png
# The weekly book's smiles, its four expiries overlaid on the "Улыбка" tab (position-smile.png).
"${program}" "${positions}/weekly-margined.json"
smiles=$(position_window weekly-margined.json)
keys alt+8
shoot "${smiles}" position-smile.png

# The chain imported from the menu (F10, then И by its key in the Latin layout, b), the file's
# path typed into the dialog; the chain's tab (Alt+9) on its first expiry, three strikes below the
# money, a call bought there with Enter.
"${program}" "${positions}/книга-цепочка.json"
book=$(position_window книга-цепочка.json)
keys F10 b
xdotool type --delay 20 "${chains}/chain-day.csv"
keys Return
sleep 1
# The file dialog gone, the keys go to the window again.
xdotool windowfocus --sync "${book}"
keys alt+9 Down Down Down Left Left Return
shoot "${book}" position-chain.png
# The status line's button to the rows left out, at its right end.
eval "$(xdotool getwindowgeometry --shell "${book}" | sed -n 's/^\([XYWIDTHEG]*\)=/\1=/p')"
xdotool mousemove --window "${book}" $((WIDTH - 70)) $((HEIGHT - 11)) click 1
# The list of the rows left out: the window of that title (xdotool's pattern also matches others).
skipped=
for _ in $(seq 100); do
  for candidate in $(xdotool search --onlyvisible --pid "${pid}" --name 'пропущенные' || true); do
    [[ $(xdotool getwindowname "${candidate}") == "Импорт рынка: пропущенные строки" ]] &&
      skipped=${candidate}
  done
  [[ -n ${skipped} ]] && break
  sleep 0.1
done
sleep 2
# A dialog of its own visual: its contents come from the window itself, not from the screen.
xwd -silent -id "${skipped}" | xwdtopnm 2>/dev/null | pnmtopng >docs/screenshots/position-import-skipped.png
echo docs/screenshots/position-import-skipped.png
kill "${pid}"
wait "${pid}" 2>/dev/null || true
