#!/usr/bin/env bash
# A long check, not run by the test command: builds the benchmarks (Release),
# runs each (its own output as it goes), then prints one table of every
# workload: this project, the alternative it is measured against, the floor
# (the least work giving the same result), both ratios, the goal and whether
# it is met. The table is also written to build/bench-summary.txt.
# Usage: scripts/bench.sh [name-filter]   e.g. scripts/bench.sh table
#        scripts/bench.sh --windows       the 32-bit Windows build's table,
#   register and segment benchmarks under wine at 100,000 records (segments:
#   100,000 with 10,000 searches), the same table in
#   build/bench-summary-i686.txt; builds build/windows-i686 (and the Windows
#   libraries it links, scripts/windows-deps.sh) when missing.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2); [ "$jobs" -gt 6 ] && jobs=6  # a shared machine
status=0
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# Runs a benchmark command, showing its output; its summary rows (lines
# holding "@summary", perhaps after a colour code) go to the rows file.
run() {
  "$@" --benchmark_color=false | tee >(grep -a '@summary' | sed 's/^.*@summary/@summary/' >>"$rows") |
    grep -av '@summary' || status=1
}

if [ "${1:-}" = --windows ]; then
  build=$root/build/windows-i686
  scripts/windows-deps.sh i686 || exit 1
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DLAND_TESTS=ON -DLAND_BENCH=ON >/dev/null || exit 1
  cmake --build "$build" -j"$jobs" --target table_bench register_bench segments_bench || exit 1
  cd "$build/bin" || exit 1
  echo "== table_bench.exe (i686, wine)"
  run "$root/scripts/wine-run.sh" table_bench.exe "--benchmark_filter=-/1000000"
  echo "== register_bench.exe (i686, wine)"
  run "$root/scripts/wine-run.sh" register_bench.exe "--benchmark_filter=/(10000|100000)/"
  echo "== segments_bench.exe (i686, wine)"
  LAND_BENCH_SHORT=1 run "$root/scripts/wine-run.sh" segments_bench.exe
  cd "$root" || exit 1
  sleep 1  # the tee's reader finishes
  scripts/bench-table.sh "$rows" | sed '1s/x86_64/i686 under wine/' | tee build/bench-summary-i686.txt
  exit $status
fi

scripts/install-deps.sh >/dev/null || exit 1
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLAND_BENCH=ON >/dev/null || exit 1
cmake --build "$build" -j"$jobs" || exit 1
for exe in $(find "$build/bench" -maxdepth 2 -type f -perm -u+x -name "*bench*" | sort); do
  case "$(basename "$exe")" in *"${1:-}"*) ;; *) continue ;; esac
  echo "== $(basename "$exe")"
  run "$exe"
done
sleep 1  # the tee's reader finishes
scripts/bench-table.sh "$rows" | tee build/bench-summary.txt
exit $status
