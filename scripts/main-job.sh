#!/usr/bin/env bash
# The main job: builds the libraries and landhost, then runs the drawing-host
# stand-in on the bundled example commune.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
cmake -S "$root" -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc 2>/dev/null || echo 2)" --target landreg landtool landhost
# The example writes its workbooks, workspace and summary into a fresh folder.
out=${1:-$root/build/example-output}
if [ -z "${1:-}" ]; then
  rm -rf "$out"
elif [ -e "$out" ] && [ -n "$(ls -A "$out")" ]; then
  echo "output folder $out is not empty" >&2
  exit 2
fi
mkdir -p "$out"
cd "$out"
"$root/build/release/tools/landhost/landhost" \
  --landreg "$root/build/release/src/landreg/liblandreg.so" \
  --landtool "$root/build/release/src/landtool/liblandtool.so" \
  "$root/examples/commune/main.scn" "$root/examples/commune/reports.scn"
echo "output written to $out:"
ls -1 "$out" | sed 's/^/  /'
