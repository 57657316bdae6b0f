#!/usr/bin/env bash
# Sets up the machine, builds the default preset and starts Velmora.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset default

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display found: run it under Xvfb with 'xvfb-run -a build/default/velmora', or without a screen with 'QT_QPA_PLATFORM=offscreen build/default/velmora'." >&2
  exit 1
fi
exec build/default/velmora "$@"
