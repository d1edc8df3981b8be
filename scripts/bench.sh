#!/usr/bin/env bash
# A long check, not run by the test command: builds the benchmarks (Release)
# and runs each, printing its ratio against the alternative it is measured
# with. Usage: scripts/bench.sh [name-filter]   e.g. scripts/bench.sh table
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >/dev/null || exit 1
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLAND_BENCH=ON >/dev/null || exit 1
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" || exit 1
status=0
for exe in $(find "$build/bench" -maxdepth 2 -type f -perm -u+x -name "*bench*" | sort); do
  case "$(basename "$exe")" in *"${1:-}"*) ;; *) continue ;; esac
  echo "== $(basename "$exe")"
  # The ratios follow the runs' table: they are what the benchmark is for.
  "$exe" --benchmark_color=false | sed -n '/^$/,$p' | sed '/^$/d' || status=1
done
exit $status
