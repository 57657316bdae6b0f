#!/usr/bin/env bash
# Sets up the machine, builds both presets (default, and asan with the address and undefined-
# behaviour sanitizers) and runs every test of each, then runs every fuzz target for a bounded time
# (scripts/fuzz.sh). Fails when any test fails or none ran, or when the fuzzing finds anything.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)
for preset in default asan; do
  echo "== ${preset}"
  # The default preset also builds the benchmark programs, so that they keep compiling.
  benchmarks=OFF
  [[ ${preset} == default ]] && benchmarks=ON
  cmake --preset "${preset}" -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCHMARKS="${benchmarks}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  ctest --preset "${preset}" -j "${jobs}"
done

echo "== fuzz"
scripts/fuzz.sh
