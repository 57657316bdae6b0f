#!/usr/bin/env bash
# Takes the README's screenshots of the position window from the real program under Xvfb at
# 1280 x 800: a calendar opened from the command line (docs/screenshots/position-calendar.png),
# then a hedged short straddle handed to the running program by a second start
# (position-straddle.png).
# Usage: screenshots-position.sh [PROGRAM], by default build/default/velmora. Needs xvfb-run,
# xdotool, xwd (x11-apps) and netpbm.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/screenshots-session.sh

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

# The screen where the window lies: Xvfb keeps no contents for a window of its own.
shoot() {
  local x y w h
  eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\([XYWIDTHEG]*\)=/\1=/p')"
  xwd -silent -root | xwdtopnm 2>/dev/null | pnmcut "${X}" "${Y}" "${WIDTH}" "${HEIGHT}" |
    pnmtopng >"docs/screenshots/$2"
  echo "docs/screenshots/$2"
}

"${program}" examples/calendar.json &
pid=$!
shoot "$(position_window calendar.json)" position-calendar.png
"${program}" examples/hedged-short-straddle.json   # handed to the running one, which opens it
shoot "$(position_window hedged-short-straddle.json)" position-straddle.png
kill "${pid}"
wait "${pid}" 2>/dev/null || true
