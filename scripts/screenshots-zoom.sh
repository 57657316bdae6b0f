#!/usr/bin/env bash
# Takes the README's zoom screenshots of the real program under Xvfb: the main window at
# --zoom 2 (docs/screenshots/zoom-2.png) and the payoff chart of a bull call spread in the
# wizard (docs/screenshots/zoom-2-chart.png). Usage: screenshots-zoom.sh [PROGRAM], by default
# build/default/velmora. Needs xvfb-run, xdotool, xwd (x11-apps) and netpbm.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/screenshots-session.sh

shoot() {
  sleep 0.5
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"docs/screenshots/$2"
  echo "docs/screenshots/$2"
}

click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

"${program}" --zoom 2 &
pid=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --pid "${pid}" --name '^Velmora$' | head -n 1)
shoot "${main}" zoom-2.png

click "${main}" 244 483               # Предложить варианты спредов/комбинаций
wizard=$(new_window "${main}")
click "${wizard}" 380 494             # Далее: the outlook "Рост"
sleep 0.3
click "${wizard}" 160 82              # Купить Спред быка, КОЛЛ
sleep 0.3
click "${wizard}" 380 494             # Далее: the leg editor
sleep 0.3
click "${wizard}" 380 494             # Далее: the payoff chart
shoot "${wizard}" zoom-2-chart.png
kill "${pid}"
wait "${pid}" || true
