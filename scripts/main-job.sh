#!/usr/bin/env bash
# The main job: builds the libraries and landhost, then runs the drawing-host
# stand-in on the bundled example commune.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
cmake -S "$root" -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc 2>/dev/null || echo 2)" --target landreg landtool landhost
out=${1:-$root/build/example-output}
mkdir -p "$out"
scenario=examples/commune/main.scn
if [ -f "$scenario" ]; then
  cd "$out"
  "$root/build/release/tools/landhost/landhost" \
    --landreg "$root/build/release/src/landreg/liblandreg.so" \
    --landtool "$root/build/release/src/landtool/liblandtool.so" \
    "$root/$scenario"
  echo "output written to $out"
else
  echo "exports of liblandreg.so:"; nm -D --defined-only build/release/src/landreg/liblandreg.so | awk '{print "  " $3}'
  echo "exports of liblandtool.so:"; nm -D --defined-only build/release/src/landtool/liblandtool.so | awk '{print "  " $3}'
fi
