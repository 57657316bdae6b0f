#!/usr/bin/env bash
# Takes the README's screenshots of an English run (velmora --lang en) from the real program
# under Xvfb, into docs/screenshots/en/: the parameters page (parameters.png), the results
# sheet's fair values (results.png), the wizard's strategy page (wizard.png) and its payoff chart
# of a bull call spread (payoff-chart.png), and the position window with a calendar
# (position-calendar.png).
# Usage: screenshots-english.sh [PROGRAM], by default build/default/velmora. Needs xvfb-run,
# xdotool, xwd (x11-apps) and netpbm.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/screenshots-session.sh
folder=docs/screenshots/en
mkdir -p "${folder}"

# The screen where the window lies: Xvfb keeps no contents for a window of its own.
shoot() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\([XYWIDTHEG]*\)=/\1=/p')"
  xwd -silent -root | xwdtopnm 2>/dev/null | pnmcut "${X}" "${Y}" "${WIDTH}" "${HEIGHT}" |
    pnmtopng >"${folder}/$2"
  echo "${folder}/$2"
}

# A dialog's own pixels: Xvfb without a window manager shows a modal window black on the screen.
grab() {
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"${folder}/$2"
  echo "${folder}/$2"
}

# The program's visible window titled exactly `$1`, once it is shown.
titled() {
  for _ in $(seq 200); do
    for candidate in $(xdotool search --onlyvisible --pid "${pid}" --name "$1" || true); do
      [[ $(xdotool getwindowname "${candidate}") == "$1" ]] && { echo "${candidate}"; return; }
    done
    sleep 0.1
  done
  echo "$(basename "$0"): no window $1" >&2
  return 1
}

click() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
  sleep 0.4
}

"${program}" --lang en &
pid=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --pid "${pid}" --name '^Velmora$' | head -n 1)
sleep 0.5
shoot "${main}" parameters.png
click "${main}" 122 201               # Option prices/greeks
sheet=$(titled Results)
sleep 0.8
grab "${sheet}" results.png
xdotool key Escape
sleep 0.5
click "${main}" 122 241               # Suggest spreads and combinations
wizard=$(titled "Mini portfolio")
sleep 0.5
click "${wizard}" 198 248             # Next: the outlook "Rise"
click "${wizard}" 80 41               # Buy Bull call spread
xdotool mousemove --window "${wizard}" 120 230
sleep 0.4
grab "${wizard}" wizard.png
click "${wizard}" 198 248             # Next: the leg editor
click "${wizard}" 198 248             # Next: the payoff chart
xdotool mousemove --window "${wizard}" 120 230
sleep 0.8
grab "${wizard}" payoff-chart.png
kill "${pid}"
wait "${pid}" || true

# The position window, 1280 x 800 as a first start lays it out, from a copy of the calendar so
# that its title names no build machine's path.
cp examples/calendar.json "${sandbox}/calendar.json"
"${program}" --lang en "${sandbox}/calendar.json" &
pid=$!
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --pid "${pid}" --name 'calendar.json' | head -n 1 || true)
  [[ -n ${window} ]] && break
  sleep 0.1
done
sleep 3
shoot "${window}" position-calendar.png
kill "${pid}"
wait "${pid}" || true
