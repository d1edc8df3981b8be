#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (seconds per target, default 30). Findings are written to build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
secs=${1:-30}
scripts/install-deps.sh
command -v clang++ >/dev/null || { echo "clang++ not found; skipping fuzzing"; exit 0; }
CC=clang CXX=clang++ cmake -S "$root" -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLAND_FUZZ=ON -DLAND_TESTS=OFF -DLAND_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc 2>/dev/null || echo 2)"
mkdir -p build/fuzz/findings
# The targets write and sync many small files: on a memory file system
# (LAND_FUZZ_TMPDIR, by default /dev/shm where it exists) they run a few
# times faster than on a disk.
fuzz_tmp=${LAND_FUZZ_TMPDIR:-/dev/shm}
if [ -d "$fuzz_tmp" ] && [ -w "$fuzz_tmp" ]; then export TMPDIR=$fuzz_tmp; fi
status=0
for exe in $(find build/fuzz -maxdepth 4 -type f -name 'fuzz_*' -perm -u+x | sort); do
  name=$(basename "$exe")
  # Absolute paths: the targets run the libraries in a scratch folder.
  corpus=$root/build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=$(awk -v n="$name" '$1 == n {print $2}' build/fuzz/fuzz_corpora.txt 2>/dev/null || true)
  echo "-- $name for ${secs}s"
  # -entropic=0: the targets reach many features per input, and the entropic
  # schedule's bookkeeping of them would cost most of the time.
  if ! ASAN_OPTIONS=detect_leaks=0 "$exe" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -entropic=0 \
      -artifact_prefix="$root"/build/fuzz/findings/"$name"- "$corpus" $seeds 2>build/fuzz/"$name".log; then
    echo "FINDING in $name (see build/fuzz/$name.log)"
    tail -n 30 build/fuzz/"$name".log
    status=1
  else
    grep -E '^Done|stat::number_of_executed_units' build/fuzz/"$name".log | tail -n 1 || true
  fi
done
exit $status
