#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds a Release and an
# AddressSanitizer+UndefinedBehaviorSanitizer build, runs every test on both,
# prints the example's annexes through LibreOffice and checks their pages,
# builds the Windows DLLs and the tests and runs the example and the tests
# under wine on both architectures, and makes the release archives.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# Each stage's heading carries the minutes since the start, so a slow stage
# shows in the log.
stage() { printf '== %s  [%d:%02d]\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }

stage "Packages"
scripts/install-deps.sh

status=0
run_build() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  if ! ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 600; then
    status=1
  fi
}

stage "Release build"
run_build build/release -DCMAKE_BUILD_TYPE=Release -DLAND_TESTS=ON -DLAND_BENCH=OFF
stage "Annex print check (the example's annexes printed by LibreOffice)"
scripts/annex-print-check.sh || status=1
stage "AddressSanitizer + UndefinedBehaviorSanitizer build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build build/asan -DCMAKE_BUILD_TYPE=Debug -DLAND_SANITIZE=ON -DLAND_TESTS=ON -DLAND_BENCH=OFF
stage "Fuzz targets (clang): every seed and saved finding replayed"
scripts/fuzz-replay.sh || status=1

stage "Windows: the DLLs for 32- and 64-bit hosts under wine"
scripts/windows-stage.sh build/release || status=1
stage "Release archives"
scripts/package.sh || status=1

# Fuzzing itself and the benchmarks are long checks of their own
# (scripts/fuzz.sh, scripts/fuzz-long.sh, scripts/bench.sh);
# LAND_FUZZ_SECONDS=N runs each fuzz target N seconds here too.
if [ -n "${LAND_FUZZ_SECONDS:-}" ]; then
  stage "Fuzzing"
  scripts/fuzz.sh "$LAND_FUZZ_SECONDS" || status=1
fi

stage "done"
if [ $status -ne 0 ]; then
  echo "TESTS FAILED"
else
  echo "ALL TESTS PASSED"
fi
exit $status
