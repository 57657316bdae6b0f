#!/usr/bin/env bash
# Takes the README's screenshots of the position window from the real program under Xvfb at
# 1280 x 800: a calendar opened from the command line (docs/screenshots/position-calendar.png), its
# "Греки" tab (position-greeks.png) and its "Таблица" tab with a cell chosen by the keyboard
# (position-table.png), then a hedged short straddle handed to the running program by a second
# start (position-straddle.png). The examples are opened from copies in /tmp/Позиции, so that the
# status line shows no build machine's path. Then Ctrl+P prints the calendar through the print
# dialog to a PDF file, and its first page becomes build/screenshots/position-print-page1.png, to
# look at, beside the summary at 1024 x 640 and 960 x 540 (position-summary-<size>.png).
# Usage: screenshots-position.sh [PROGRAM], by default build/default/velmora. Needs xvfb-run,
# xdotool, xwd (x11-apps), netpbm and pdftoppm (poppler-utils).
set -euo pipefail
cd "$(dirname "$0")/.."

positions=/tmp/Позиции
if [[ -e ${positions} ]]; then
  echo "$(basename "$0"): ${positions} is there already; remove it first" >&2
  exit 1
fi

source scripts/screenshots-session.sh

mkdir -p "${positions}"
trap 'rm -rf "${sandbox}" "${positions}"' EXIT
cp examples/calendar.json examples/hedged-short-straddle.json "${positions}/"

# The position window once its title names `$1`: 1280 x 800 in the screen's corner, as a first
# start lays it out.
position_window() {
  local window=
  for _ in $(seq 100); do
    for candidate in $(xdotool search --onlyvisible --pid "${pid}" --name "$1" || true); do
      [[ $(xdotool getwindowname "${candidate}") == "$1 — Velmora" ]] && window=${candidate}
    done
    [[ -n ${window} ]] && break
    sleep 0.1
  done
  sleep 3  # the first frame, and the summary analysed after it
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

"${program}" "${positions}/hedged-short-straddle.json"   # handed to the running one, which opens it
shoot "$(position_window hedged-short-straddle.json)" position-straddle.png
kill "${pid}"
wait "${pid}" 2>/dev/null || true
