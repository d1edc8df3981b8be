#!/usr/bin/env bash
# A long check, not run by the test command: builds the benchmarks (Release),
# runs each (its own output as it goes), then prints one table of every
# workload: this project, the alternative it is measured against, the floor
# (the least work giving the same result), both ratios, the goal and whether
# it is met. The table is also written to build/bench-summary.txt.
# Usage: scripts/bench.sh [name-filter]   e.g. scripts/bench.sh table
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >/dev/null || exit 1
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLAND_BENCH=ON >/dev/null || exit 1
jobs=$(nproc 2>/dev/null || echo 2); [ "$jobs" -gt 6 ] && jobs=6  # a shared machine
cmake --build "$build" -j"$jobs" || exit 1
status=0
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
for exe in $(find "$build/bench" -maxdepth 2 -type f -perm -u+x -name "*bench*" | sort); do
  case "$(basename "$exe")" in *"${1:-}"*) ;; *) continue ;; esac
  echo "== $(basename "$exe")"
  # Summary rows ("@summary" lines) go to the table; the rest is shown.
  "$exe" --benchmark_color=false | tee >(grep -a '@summary' | sed 's/^.*@summary/@summary/' >>"$rows") | grep -av '@summary' || status=1
done
sleep 1  # the tee's reader finishes
scripts/bench-table.sh "$rows" | tee build/bench-summary.txt
exit $status
