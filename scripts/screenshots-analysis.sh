#!/usr/bin/env bash
# Takes the README's screenshots of the strategy analysis from the real program under Xvfb: the
# leg editor of a bull call spread with the implied volatility tooltip of its first price field
# (docs/screenshots/analysis-tooltip.png), then its payoff chart page a month before the second
# expiry, with the hover readout (analysis-hover.png), its context menu (analysis-menu.png), the
# expiry curve beside the date curve (analysis-expiry.png) and the summary box
# (analysis-summary.png).
# Usage: screenshots-analysis.sh [PROGRAM], by default build/default/velmora. Needs xvfb-run,
# xdotool, xwd (x11-apps) and netpbm.
#
# Without a window manager Xvfb shows a modal window black while a popup is open over it, so each
# picture is the wizard taken before the popup opens with the popup's own window pasted over it
# where the screen shows it.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/screenshots-session.sh

# The window's pixels as a PPM file.
grab() {
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null >"$2"
}

origin() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

# Pastes the popup window $2 over the picture $1 (taken of the window at $3) where the screen
# shows it, widening the picture where the popup reaches beyond it, and saves it as PNG $4.
compose() {
  local base=$1 popup=$2 window=$3 name=$4
  grab "${popup}" "${sandbox}/popup.ppm"
  read -r wx wy < <(origin "${window}")
  read -r px py < <(origin "${popup}")
  local dx=$((px - wx)) dy=$((py - wy))
  local bw bh pw ph
  read -r bw bh < <(pnmfile "${base}" | sed -E 's/.* ([0-9]+) by ([0-9]+).*/\1 \2/')
  read -r pw ph < <(pnmfile "${sandbox}/popup.ppm" | sed -E 's/.* ([0-9]+) by ([0-9]+).*/\1 \2/')
  local right=$((dx + pw > bw ? dx + pw - bw : 0)) bottom=$((dy + ph > bh ? dy + ph - bh : 0))
  pnmpad -white -right="${right}" -bottom="${bottom}" "${base}" >"${sandbox}/padded.ppm"
  pnmpaste "${sandbox}/popup.ppm" "${dx}" "${dy}" "${sandbox}/padded.ppm" | pnmtopng \
    >"docs/screenshots/${name}"
  echo "docs/screenshots/${name}"
}

click() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
  sleep 0.3
}

"${program}" &
pid=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --pid "${pid}" --name '^Velmora$' | head -n 1)
sleep 0.5
click "${main}" 79 139                # Дата истечения: the list opens
xdotool key Down Return               # the second expiry, a quarter further
sleep 0.3
click "${main}" 122 241               # Предложить варианты спредов/комбинаций
wizard=$(new_window "${main}")
click "${wizard}" 198 248             # Далее: the outlook "Рост"
click "${wizard}" 80 41               # Купить Спред быка, КОЛЛ
click "${wizard}" 198 248             # Далее: the leg editor
click "${wizard}" 112 205             # the month of the calculation date
xdotool key Down                      # a month before the expiry
sleep 0.3
xdotool mousemove --window "${wizard}" 120 230
sleep 0.5
grab "${wizard}" "${sandbox}/legs.ppm"
before=$(windows)
xdotool mousemove --window "${wizard}" 138 56   # the first leg's price field
sleep 0.2
xdotool mousemove --window "${wizard}" 139 57
tip=$(new_window ${before})
sleep 0.3
compose "${sandbox}/legs.ppm" "${tip}" "${wizard}" analysis-tooltip.png
click "${wizard}" 198 248             # Далее: the payoff chart
xdotool mousemove --window "${wizard}" 120 230
sleep 0.5
grab "${wizard}" "${sandbox}/chart.ppm"
before=$(windows)

xdotool mousemove --window "${wizard}" 150 60
sleep 0.2
xdotool mousemove --window "${wizard}" 152 62
tip=$(new_window ${before})
sleep 0.3
compose "${sandbox}/chart.ppm" "${tip}" "${wizard}" analysis-hover.png

click "${wizard}" 30 120 3            # the chart's context menu
menu=$(new_window ${before} "${tip}")
compose "${sandbox}/chart.ppm" "${menu}" "${wizard}" analysis-menu.png
xdotool key Down Down Return          # Кривая на дату истечения
xdotool mousemove --window "${wizard}" 120 230
sleep 0.8
grab "${wizard}" "${sandbox}/curves.ppm"
pnmtopng "${sandbox}/curves.ppm" >docs/screenshots/analysis-expiry.png
echo docs/screenshots/analysis-expiry.png

before=$(windows)
click "${wizard}" 30 120 3
xdotool key Down Return               # Сводка...
sleep 0.3
box=$(new_window ${before})
sleep 0.5
compose "${sandbox}/curves.ppm" "${box}" "${wizard}" analysis-summary.png
kill "${pid}"
wait "${pid}" || true
