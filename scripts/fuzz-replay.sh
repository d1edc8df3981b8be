#!/usr/bin/env bash
# The fuzz targets' replay (run by scripts/test.sh): builds the libFuzzer
# targets with clang (build/fuzz) and runs each once over its seed corpus
# (fuzz/corpus/<target>) and its saved findings (fuzz/findings/<target>),
# without fuzzing (-runs=0). A target that does not build, or any input that
# crashes or trips a sanitizer or a check, fails. Prints one line a target.
# Usage: scripts/fuzz-replay.sh [build folder, default build/fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)
build=${1:-build/fuzz}
scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLAND_FUZZ=ON -DLAND_TESTS=OFF -DLAND_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" >"$build"/build.log 2>&1 || { tail -n 40 "$build"/build.log; echo "fuzz targets: build FAILED"; exit 1; }
fuzz_tmp=${LAND_FUZZ_TMPDIR:-/dev/shm}
if [ -d "$fuzz_tmp" ] && [ -w "$fuzz_tmp" ]; then export TMPDIR=$fuzz_tmp; fi

targets=$(find "$build" -maxdepth 4 -type f -name 'fuzz_*' -perm -u+x | sort)
[ -n "$targets" ] || { echo "fuzz targets: none built"; exit 1; }
status=0 passed=0 failed=0
for exe in $targets; do
  name=$(basename "$exe")
  dirs=()
  seeds=$(awk -v n="$name" '$1 == n {print $2}' "$build"/fuzz_corpora.txt)
  [ -n "$seeds" ] && dirs+=("$seeds")
  [ -d "$root/fuzz/findings/${name#fuzz_}" ] && dirs+=("$root/fuzz/findings/${name#fuzz_}")
  inputs=0
  [ ${#dirs[@]} -gt 0 ] && inputs=$(find "${dirs[@]}" -type f | wc -l)
  if [ "$inputs" -eq 0 ]; then
    echo "$name: no seed or saved input"
    status=1 failed=$((failed + 1))
    continue
  fi
  log=$build/$name.replay.log
  # An empty first folder: libFuzzer adds what it finds to its first corpus
  # folder, and the checked-in ones stay as they are.
  out=$(mktemp -d)
  start=$SECONDS
  if ASAN_OPTIONS=detect_leaks=0 "$exe" -runs=0 -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="$build"/"$name"-replay- "$out" "${dirs[@]}" >"$log" 2>&1; then
    echo "$name: $inputs inputs replayed clean ($((SECONDS - start)) s)"
    passed=$((passed + 1))
  else
    echo "$name: FAILED on its inputs (of $inputs; see $log)"
    grep -E 'ERROR|SUMMARY|Running:|==[0-9]+==' "$log" | head -n 20 || true
    tail -n 15 "$log"
    status=1 failed=$((failed + 1))
  fi
  rm -rf "$out"
done
echo "fuzz replay: $passed of $((passed + failed)) targets clean"
exit $status
