#!/usr/bin/env bash
# The Windows stage of the test suite: builds landreg.dll, landtool.dll,
# landhost.exe, landtable.exe and the tests for 32- and 64-bit Windows, checks
# the exports and imports, runs the example's scenarios through landhost.exe
# under wine on both and compares what they wrote with the Linux run, cell for
# cell and byte for byte, does the same for landtable.exe on a register file
# of version 1.0, then runs the tests under wine (ctest): every test program that
# goes through the built DLLs, the port layer's own tests and the scenarios.
# The tests of the static layers alone are left to the Linux builds
# (-DLAND_EMULATED_LAYER_TESTS=ON builds them here too).
# Installs what it needs itself (scripts/windows-deps.sh).
# Usage: scripts/windows-stage.sh [linux-build-dir]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
linux=$(cd "${1:-$root/build/release}" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

scripts/windows-deps.sh all
scripts/install-deps.sh xvfb xauth imagemagick >/dev/null

# One X server for the whole stage. wine makes a desktop for the first program
# that opens a window, even a hidden one, and the programs that start while it
# lives on (a few seconds after its last window) join it: one made by a
# program without a display took every window of the window tests that started
# then. So every wine program of the stage sees this display.
if [ -z "${LAND_STAGE_DISPLAY:-}" ]; then
  LAND_STAGE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$linux"
fi

# Windows names of the files under wine's Z: drive (the whole Unix tree).
winpath() { echo "Z:$1" | tr '/' '\\'; }

out=$root/build/windows-stage
rm -rf "$out"
mkdir -p "$out/linux"
scenarios=("$root/examples/commune/main.scn" "$root/examples/commune/reports.scn")
(cd "$out/linux" && "$linux/tools/landhost/landhost" --landreg "$linux/src/landreg/liblandreg.so" \
  --landtool "$linux/src/landtool/liblandtool.so" "${scenarios[@]}" > landhost.log)

# landtable on a register file that version 1.0 wrote: shown, dumped,
# converted to a packet and to the form of 1.0 again, each converted file
# shown or dumped. The Windows runs must give the same bytes.
mkdir -p "$out/fixtures"
tar -C "$out/fixtures" -xzf tests/fixtures/v1_0_tables.tar.gz
landtable_runs() {  # <folder for its outputs> <name of a file as the program sees it> <program and its runner>
  local dir=$1 name=$2 fixture=$out/fixtures/v1_0/reg.cd1
  shift 2
  local exe=("$@")
  mkdir -p "$dir"
  "${exe[@]}" info "$($name "$fixture")" > "$dir/info.txt" &&
  "${exe[@]}" dump "$($name "$fixture")" --text tcvn3 > "$dir/dump.csv" &&
  "${exe[@]}" convert "$($name "$fixture")" "$($name "$dir/reg.packet")" &&
  "${exe[@]}" info "$($name "$dir/reg.packet")" > "$dir/packet-info.txt" &&
  "${exe[@]}" dump "$($name "$dir/reg.packet")" > "$dir/packet.csv" &&
  "${exe[@]}" convert "$($name "$dir/reg.packet")" "$($name "$dir/reg.v1")" --to sqlite &&
  "${exe[@]}" dump "$($name "$dir/reg.v1")" > "$dir/v1.csv"
}
unixpath() { echo "$1"; }
landtable_runs "$out/landtable/linux" unixpath "$linux/tools/landtable/landtable" ||
  echo "FAIL landtable on Linux (see the files in $out/landtable/linux)"

# One wine server for the whole stage, so that each program starts in a tenth
# of a second rather than a second. The prefix is made first, by a program;
# then the server's services are started by a program whose output goes
# nowhere: they keep the output of the program that started them open, and
# ctest would wait for a test's output to end as long as they run.
export WINEPREFIX=${WINEPREFIX:-$root/build/wine}
scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 || true
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p || true
scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT

# The ratios of the 32-bit build against SQLite and the R-tree built by the
# same compiler, at short sizes, so that a cost of 32-bit code (the 128-bit
# sort keys made of two halves, 32-bit pointers) shows as a ratio. Only a
# benchmark that cannot run fails the stage; its ratios are for reading.
i686_benchmarks() {  # <build> <out>
  local build=$1 out=$2 ok=0
  cmake --build "$build" -j"$jobs" --target table_bench register_bench segments_bench >/dev/null || return 1
  local runs=(
    "table_bench.exe --benchmark_filter=^(engine|sqlite)(Push|Walk|Search)/10000/"
    "register_bench.exe --benchmark_filter=/10000/"
    "segments_bench.exe"
  )
  for run in "${runs[@]}"; do
    local exe=${run%% *} log=$out/${run%%.exe*}.log
    # shellcheck disable=SC2086
    (cd "$build/bin" && LAND_BENCH_SHORT=1 "$root/scripts/wine-run.sh" ${run} >"$log" 2>&1)
    local rc=$?
    if grep -aqE "faster|as fast|R-tree's time" "$log"; then
      grep -aE "faster|as fast|R-tree's time|loading:" "$log" | sed 's/^/  /'
    else
      echo "FAIL $exe did not run (exit code $rc, see $log)"
      tail -n 5 "$log"
      ok=1
    fi
  done
  return $ok
}

status=0

compile_arch() {  # <arch>
  local arch=$1 build=$root/build/windows-$1 bench=OFF
  echo "== $arch: build"
  # The 32-bit build also makes the benchmarks it runs (at the end).
  if [ "$arch" = i686 ]; then bench=ON; fi
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DLAND_TESTS=ON -DLAND_BENCH=$bench >/dev/null
  cmake --build "$build" -j"$jobs"
  if [ "$arch" = i686 ]; then
    cmake --build "$build" -j"$jobs" --target table_bench register_bench segments_bench >/dev/null || status=1
  fi
}

check_arch() {  # <arch>: its exports and imports, the scenarios against the Linux run
  local arch=$1 triplet=$1-w64-mingw32 build=$root/build/windows-$1
  echo "== $arch: exports and imports"
  scripts/check-windows-binaries.sh "$build" "$triplet" || status=1
  echo "== $arch: the example's scenarios under wine"
  mkdir -p "$out/$arch"
  local args=(--landreg "$(winpath "$build/bin/landreg.dll")" --landtool "$(winpath "$build/bin/landtool.dll")") s
  for s in "${scenarios[@]}"; do args+=("$(winpath "$s")"); done
  if (cd "$out/$arch" && "$root/scripts/wine-run.sh" "$build/bin/landhost.exe" "${args[@]}" > landhost.log 2>&1); then
    grep -E "check\(s\)" "$out/$arch/landhost.log" | sed 's/^/  /'
  else
    echo "FAIL $arch: landhost.exe (see $out/$arch/landhost.log)"
    tail -n 20 "$out/$arch/landhost.log"
    status=1
  fi
  echo "== $arch: its files against the Linux run"
  scripts/compare-outputs.py "$out/linux" "$out/$arch" || status=1
  echo "== $arch: landtable.exe under wine"
  local mine=$out/landtable/$arch f same=0
  if ! landtable_runs "$mine" winpath "$root/scripts/wine-run.sh" "$build/bin/landtable.exe" 2> "$out/landtable/$arch.log"; then
    echo "FAIL $arch: landtable.exe (see $out/landtable/$arch.log)"
    tail -n 5 "$out/landtable/$arch.log"
    status=1
  fi
  for f in info.txt dump.csv reg.packet packet-info.txt packet.csv v1.csv; do
    if cmp -s "$out/landtable/linux/$f" "$mine/$f"; then
      same=$((same + 1))
    else
      echo "FAIL $arch: landtable's $f differs from the Linux run's"
      status=1
    fi
  done
  echo "  landtable.exe: info, dump and convert of a 1.0 register file, $same of 6 outputs as on Linux"
}

# The tests under wine (ctest): the window front end's tests open real
# windows on the stage's display. They take a few minutes, so by default
# only the 32-bit build (the stdcall one) runs them; LAND_STAGE_WINDOWS=all
# runs them on both. Writes <out>/<arch>/ctest.log and its exit code.
run_tests() {  # <arch>
  local arch=$1 build=$root/build/windows-$1 skip=() rc=0
  if [ "$arch" = x86_64 ] && [ "${LAND_STAGE_WINDOWS:-}" != all ]; then skip=(-E '^win32_window_tests'); fi
  ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 600 "${skip[@]}" > "$out/$arch/ctest.log" 2>&1 || rc=$?
  echo "$rc" > "$out/$arch/ctest.rc"
}

report_tests() {  # <arch>
  local arch=$1
  echo "== $arch: the tests under wine"
  if [ "$(cat "$out/$arch/ctest.rc" 2>/dev/null)" != 0 ]; then
    status=1
    # What each failure said (a test's expectation and its message, a
    # scenario's FAIL line), then the failed tests.
    awk '/: Failure$|^FAIL /{n=6} n-->0' "$out/$arch/ctest.log" | head -n 80 || true
    grep -E "^\[  FAILED  \]" "$out/$arch/ctest.log" | head -n 40 || true
  fi
  sed -n '/tests passed/,$p' "$out/$arch/ctest.log" | sed 's/^/  /'
}

# The 32-bit tests (most of them waiting on windows and on wine) run while
# the 64-bit build compiles; its programs run only after them (a test that
# changes a setting of the wine prefix runs alone).
compile_arch i686
check_arch i686
run_tests i686 &
tests32=$!
compile_arch x86_64
wait "$tests32" || true
check_arch x86_64
report_tests i686
run_tests x86_64
report_tests x86_64
echo "== i686: the table, register and segment benchmarks under wine (short sizes)"
i686_benchmarks "$root/build/windows-i686" "$out/i686" || status=1
exit $status
