#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with the address and undefined-behaviour
# sanitizers) and runs each for a bounded time on a temporary copy of its seed corpus in
# fuzz/corpus/, so the corpus in the tree never grows. Fails on any finding: a failed check, a
# sanitizer report, a crash, a timeout or running out of memory. Findings and logs stay in a
# temporary folder that is named at the end; it is removed when nothing was found.
#
#   FUZZ_SECONDS  time per target (default 20)
#   FUZZ_TARGETS  the targets to run, separated by blanks (default: every folder of fuzz/corpus)
#   FUZZ_FORKS    fuzzing processes per target (default 1; libFuzzer's -fork)
#   FUZZ_BUILD_JOBS  parallel compile jobs (default: every processor)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${FUZZ_SECONDS:-20}
forks=${FUZZ_FORKS:-1}
targets=${FUZZ_TARGETS:-$(cd fuzz/corpus && echo */ | tr -d /)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}"

# Sanitizer reports name files and lines when the symbolizer is found.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[[ -x ${symbolizer} ]] && export ASAN_SYMBOLIZER_PATH=${symbolizer}

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-fuzz.XXXXXX")
failed=()
for target in ${targets}; do
  dir="${work}/${target}"
  mkdir -p "${dir}/corpus" "${dir}/findings" "${dir}/tmp"
  cp "fuzz/corpus/${target}/"* "${dir}/corpus/"
  options=(-max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2048 -max_len=4096
           -print_final_stats=1 -artifact_prefix="${dir}/findings/")
  [[ -f "fuzz/${target}.dict" ]] && options+=(-dict="${root}/fuzz/${target}.dict")
  ((forks > 1)) && options+=(-fork="${forks}")
  # The settings target keeps its files under TMPDIR; nothing is written in the tree.
  if (cd "${dir}" && TMPDIR="${dir}/tmp" ASAN_OPTIONS=detect_leaks=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "${root}/build/fuzz/fuzz/${target}_fuzzer" "${options[@]}" corpus >log 2>&1) &&
      [[ -z $(ls -A "${dir}/findings") ]]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "${dir}/log" | tail -1)
    echo "fuzz ${target}: ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    failed+=("${target}")
    echo "fuzz ${target}: FOUND A FAULT; the log and the input are in ${dir}" >&2
    grep -E -m 20 "fuzz check failed|runtime error|ERROR:|SUMMARY:|Test unit written" \
      "${dir}/log" >&2 || tail -n 20 "${dir}/log" >&2
  fi
done

if ((${#failed[@]} > 0)); then
  echo "fuzz: findings in ${failed[*]}; kept in ${work}" >&2
  exit 1
fi
rm -rf "${work}"
