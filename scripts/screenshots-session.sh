# Sourced by the screenshot scripts, from the repository's folder, with the script's arguments:
# runs the script again inside a fresh Xvfb screen unless it already is, sets `program` (the first
# argument, by default build/default/velmora) and gives the program a home, settings, state and
# runtime folder of its own, removed at the end. After the program is started, `pid` must hold its id.

if [[ -z ${VELMORA_SCREENSHOTS_DISPLAY:-} ]]; then
  exec env VELMORA_SCREENSHOTS_DISPLAY=1 xvfb-run --auto-servernum \
    --server-args='-screen 0 1280x1024x24' "$0" "$@"
fi

program=$(realpath "${1:-build/default/velmora}")
sandbox=$(mktemp -d)
trap 'rm -rf "${sandbox}"' EXIT
mkdir -p "${sandbox}/home" "${sandbox}/runtime"
chmod 700 "${sandbox}/runtime"
export HOME="${sandbox}/home" XDG_CONFIG_HOME="${sandbox}/home/.config"
export XDG_STATE_HOME="${sandbox}/home/.local/state"
export XDG_RUNTIME_DIR="${sandbox}/runtime"
unset QT_SCALE_FACTOR QT_QPA_PLATFORM WAYLAND_DISPLAY

# The program's visible windows.
windows() {
  xdotool search --onlyvisible --pid "${pid}" --class '' | sort
}

# Waits for a window of the program other than those given, and prints its id.
new_window() {
  local window known=()
  for w in "$@"; do known+=(-e "${w}"); done
  for _ in $(seq 100); do
    window=$(windows | grep -vxF "${known[@]}" | tail -n 1) || true
    [[ -n ${window} ]] && { echo "${window}"; return; }
    sleep 0.1
  done
  echo "$(basename "$0"): no new window" >&2
  return 1
}
