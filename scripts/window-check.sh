#!/usr/bin/env bash
# Starts PROGRAM on the X display in $DISPLAY (an Xvfb of the caller's) as a user would, with a
# home, settings and runtime folder of its own, and checks each start: the main window comes up
# at its size for the zoom, and Ctrl+Q closes it with exit status 0. Also checks that a bad
# --zoom value is refused with status 1. Usage: window-check.sh PROGRAM
set -euo pipefail

program=$1
sandbox=$(mktemp -d)
trap 'rm -rf "${sandbox}"' EXIT
mkdir -p "${sandbox}/home" "${sandbox}/runtime"
chmod 700 "${sandbox}/runtime"
export HOME="${sandbox}/home"
export XDG_CONFIG_HOME="${HOME}/.config" XDG_CACHE_HOME="${HOME}/.cache" XDG_DATA_HOME="${HOME}/.local/share"
export XDG_RUNTIME_DIR="${sandbox}/runtime"
unset QT_SCALE_FACTOR QT_QPA_PLATFORM WAYLAND_DISPLAY

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# start EXPECTED_SIZE [ENV=VALUE ...] -- [ARGUMENTS ...]
start() {
  local expected=$1 environment=()
  shift
  while [[ $1 != -- ]]; do
    environment+=("$1")
    shift
  done
  shift
  local what="velmora${*:+ $*}${environment[*]:+ with ${environment[*]}}"
  env "${environment[@]}" "${program}" "$@" &
  local pid=$! window=''
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "${pid}" --name '^Velmora$' | head -n 1) || true
  if [[ -z ${window} ]]; then
    fail "${what}: no main window within 30 s"
    kill "${pid}" 2>/dev/null || true
    wait "${pid}" || true
    return
  fi
  local size
  size=$(xdotool getwindowgeometry "${window}" | sed -n 's/^ *Geometry: //p')
  [[ ${size} == "${expected}" ]] || fail "${what}: window ${size}, expected ${expected}"
  xdotool windowfocus --sync "${window}" key --clearmodifiers ctrl+q
  local status=0
  timeout 30 tail --pid="${pid}" -f /dev/null || { fail "${what}: Ctrl+Q did not end it"; kill "${pid}"; }
  wait "${pid}" || status=$?
  [[ ${status} == 0 ]] || fail "${what}: exit status ${status}"
  echo "${what}: window ${size}, closed by Ctrl+Q, exit status ${status}"
}

start 240x294 --
start 480x588 -- --zoom 2
start 480x588 -- # the zoom is remembered
start 240x294 QT_SCALE_FACTOR=1 -- # the environment overrides it
start 720x882 -- --zoom=3
start 240x294 -- --zoom 1

status=0
"${program}" --zoom 9 2>"${sandbox}/error" || status=$?
[[ ${status} == 1 ]] || fail "velmora --zoom 9: exit status ${status}, expected 1"
[[ $(wc -l <"${sandbox}/error") == 1 ]] || fail "velmora --zoom 9: not one line on standard error"
echo "velmora --zoom 9: exit status ${status}: $(cat "${sandbox}/error")"

((failures == 0))
