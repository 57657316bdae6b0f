#!/usr/bin/env bash
# Sets up the machine, builds and checks the Debian package (check-package.sh), builds both presets
# (default, and asan with the address and undefined-behaviour sanitizers) and runs every test of
# each, then runs every fuzz target for a bounded time (fuzz.sh). Fails when any check or test
# fails or no test ran, or when the fuzzing finds anything. JOBS sets the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=${JOBS:-$(nproc)}
echo "== package"
JOBS=${jobs} scripts/check-package.sh
for preset in default asan; do
  echo "== ${preset}"
  # The default preset also builds the benchmark programs, so that they keep compiling.
  benchmarks=OFF
  [[ ${preset} == default ]] && benchmarks=ON
  # The tests start the real program with its test drivers (the kill test's edits, the first frame).
  cmake --preset "${preset}" -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCHMARKS="${benchmarks}" \
    -DVELMORA_TEST_DRIVERS=ON >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  ctest --preset "${preset}" -j "${jobs}"
done

echo "== fuzz"
FUZZ_BUILD_JOBS=${jobs} scripts/fuzz.sh
