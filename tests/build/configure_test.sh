#!/usr/bin/env bash
# The configure step on machines that lack something: a missing library
# stops it naming the Debian package; missing test or benchmark packages
# leave those out unless they were asked for; a missing folder is an error.
# Usage: configure_test.sh <source-dir> <scratch-dir>
set -uo pipefail
src=$1
scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
fail=0

expect() {  # expect <name> <want-status 0|1> <pattern> cmake-args...
  local name=$1 want=$2 pattern=$3; shift 3
  local out status
  out=$(cmake -S "${SRC:-$src}" -B "$scratch/$name" "$@" 2>&1); status=$?
  if { [ "$want" = 0 ] && [ $status -ne 0 ]; } || { [ "$want" = 1 ] && [ $status -eq 0 ]; } ||
     ! tr -s "\n " "  " <<<"$out" | grep -q -- "$pattern"; then
    echo "FAIL $name (exit $status, wanted $want, pattern '$pattern'):"
    echo "$out" | tail -n 15
    fail=1
  else
    echo "ok   $name"
  fi
}

nothing_found=(-DCMAKE_FIND_ROOT_PATH=/nonexistent -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY
               -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY)
expect no_xlsxwriter 1 "install the Debian package libxlsxwriter-dev" -DLAND_TESTS=OFF -DLAND_BENCH=OFF "${nothing_found[@]}"
expect no_sqlite 1 "install the Debian package libsqlite3-dev" -DLAND_TESTS=OFF -DLAND_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_SQLite3=ON
expect no_test_packages 0 "the tests are not built: GTest not found (Debian package libgtest-dev)" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
expect tests_required 1 "install the Debian package libgtest-dev" -DLAND_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
expect bench_required 1 "install the Debian package libbenchmark-dev" -DLAND_TESTS=OFF -DLAND_BENCH=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON

# A copy of the tree without the reports' CMakeLists.txt.
copy=$scratch/tree
mkdir -p "$copy"
cp -r "$src/CMakeLists.txt" "$src/cmake" "$src/src" "$src/include" "$src/tools" "$copy/"
rm "$copy/src/reports/CMakeLists.txt"
SRC=$copy expect no_reports_folder 1 "src/reports" -DLAND_TESTS=OFF -DLAND_BENCH=OFF
exit $fail
