#!/usr/bin/env bash
# Longer fuzzing runs: builds the libFuzzer targets with clang (build/fuzz),
# runs each for SECONDS (default 600), JOBS at a time (default 1), keeping the
# grown corpus in build/fuzz/corpus, and prints each target's executions,
# executions per second and findings. Usage:
#   scripts/fuzz-long.sh [SECONDS] [JOBS] [target-name-pattern]
# A finding is written to build/fuzz/findings/<target>-crash-...; reproduce it
# with: build/fuzz/fuzz/<target> <file>  (LAND_FUZZ_TRACE=1 prints each call).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
secs=${1:-600}
jobs=${2:-1}
pattern=${3:-}
scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S "$root" -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLAND_FUZZ=ON -DLAND_TESTS=OFF -DLAND_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$jobs"
mkdir -p build/fuzz/findings
# The targets write and sync many small files: on a memory file system
# (LAND_FUZZ_TMPDIR, by default /dev/shm where it exists) they run a few
# times faster than on a disk.
fuzz_tmp=${LAND_FUZZ_TMPDIR:-/dev/shm}
if [ -d "$fuzz_tmp" ] && [ -w "$fuzz_tmp" ]; then export TMPDIR=$fuzz_tmp; fi

run_one() {
  local exe=$1 name
  name=$(basename "$exe")
  local corpus=$root/build/fuzz/corpus/$name
  mkdir -p "$corpus"
  local seeds
  seeds=$(awk -v n="$name" '$1 == n {print $2}' build/fuzz/fuzz_corpora.txt 2>/dev/null || true)
  local log=$root/build/fuzz/$name.long.log
  local rc=0
  ASAN_OPTIONS=detect_leaks=0 "$exe" -max_total_time="$secs" -timeout=20 -rss_limit_mb=2048 -entropic=0 \
    -print_final_stats=1 -artifact_prefix="$root"/build/fuzz/findings/"$name"- "$corpus" $seeds 2>"$log" || rc=$?
  local execs per
  execs=$(awk -F: '/stat::number_of_executed_units/ {gsub(/ /, "", $NF); print $NF}' "$log" | tail -n 1)
  per=$(awk -F: '/stat::average_exec_per_sec/ {gsub(/ /, "", $NF); print $NF}' "$log" | tail -n 1)
  if [ "$rc" -ne 0 ]; then
    echo "$name: FINDING after ${execs:-?} executions (see $log)"
    return 1
  fi
  echo "$name: ${execs:-?} executions, ${per:-?}/s, no finding"
}
export -f run_one
export root secs

targets=$(find build/fuzz -maxdepth 4 -type f -name 'fuzz_*' -perm -u+x | grep -e "${pattern}" | sort)
status=0
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} || status=1
exit $status
