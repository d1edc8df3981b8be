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
# The Unicode copy (in unicode/) read back from its files by an independent
# reader: a title, a land type and an owner's name of annex 13a, and the
# summary, which is the default one in UTF-8 with a byte-order mark.
# (Debian's python3, which has openpyxl, before any other one on the path.)
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" - "$out" <<'EOF'
import os, sys
import openpyxl
out = sys.argv[1]
book = "unicode/hoa_binh_pl13a_To2.xlsx"
sheet = openpyxl.load_workbook(os.path.join(out, book)).active
failed = 0
for a1, want in (("A2", "BẢNG THỐNG KÊ DIỆN TÍCH, LOẠI ĐẤT,"), ("D12", "Cỏ.t"), ("E14", "Trương Văn Hải")):
    seen = sheet[a1].value
    failed += seen != want
    print("%s %s %s: %s (%s)" % ("ok  " if seen == want else "FAIL", book, a1, seen, sheet[a1].font.name))
text = open(os.path.join(out, "unicode", "hoa_binh_dientich.txt"), "rb").read()
plain = open(os.path.join(out, "hoa_binh_dientich.txt"), "rb").read()
good = text.startswith(b"\xef\xbb\xbf") and len(text.decode("utf-8-sig")) == len(plain)
failed += not good
print("%s unicode/hoa_binh_dientich.txt: UTF-8 with a byte-order mark, as many characters as the default one"
      % ("ok  " if good else "FAIL"))
sys.exit(1 if failed else 0)
EOF
echo "output written to $out:"
ls -1 "$out" | sed 's/^/  /'
