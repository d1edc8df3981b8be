#!/usr/bin/env bash
# Checks the Windows libraries of scripts/windows-deps.sh and the toolchain
# files: for each architecture, builds scripts/windows-smoke (a DLL linking
# SQLite, libxlsxwriter and zlib statically, and a program loading it with
# LoadLibrary) in build/windows-smoke/<arch>, checks that both import only
# Windows system DLLs, runs it under wine through ctest, and reads what it
# wrote: the database with python's sqlite3, the workbook with zipfile.
# Usage: scripts/windows-deps-check.sh [i686|x86_64|all]   (default all)
# Non-zero exit on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

archs=()
for a in "$@"; do
  case "$a" in
    i686 | x86_64) archs+=("$a") ;;
    all) archs+=(i686 x86_64) ;;
    *) echo "usage: $0 [i686|x86_64|all]" >&2; exit 2 ;;
  esac
done
[ ${#archs[@]} -gt 0 ] || archs=(i686 x86_64)
mapfile -t archs < <(printf '%s\n' "${archs[@]}" | awk '!seen[$0]++')

scripts/windows-deps.sh "${archs[@]}"

# What a DLL of the add-on may import: Windows' own libraries and msvcrt,
# never the compiler's runtime (libstdc++-6, libgcc_s_*, libwinpthread-1) or
# zlib1.dll.
system_dlls='^(kernel32|msvcrt|user32|advapi32|gdi32|shell32|ole32|oleaut32|comctl32|comdlg32|shlwapi|ws2_32|version|winmm|imm32|bcrypt|crypt32|rpcrt4|secur32|ntdll)\.dll$'

check_imports() {  # <triplet> <file>
  local dlls bad
  dlls=$("$1-objdump" -p "$2" | awk '/DLL Name:/ {print $3}')
  [ -n "$dlls" ] || { echo "$2: no imports found" >&2; return 1; }
  bad=$(grep -viE "$system_dlls" <<<"$dlls" || true)
  echo "  $(basename "$2") imports: $(tr '\n' ' ' <<<"$dlls")"
  if [ -n "$bad" ]; then
    echo "  $(basename "$2") imports DLLs that are not Windows' own: $(tr '\n' ' ' <<<"$bad")" >&2
    return 1
  fi
}

status=0
for arch in "${archs[@]}"; do
  triplet=$arch-w64-mingw32
  b=$root/build/windows-smoke/$arch
  mkdir -p "$(dirname "$b")"
  echo "== $arch: build scripts/windows-smoke with cmake/mingw-$arch.cmake"
  if ! { cmake -S scripts/windows-smoke -B "$b" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
           -DCMAKE_BUILD_TYPE=Release >"$b.configure.log" 2>&1 &&
         cmake --build "$b" -j2 >"$b.build.log" 2>&1; }; then
    cat "$b.configure.log" "$b.build.log" 2>/dev/null | tail -n 30
    echo "$arch: build FAILED" >&2
    status=1
    continue
  fi
  grep -E 'SQLite3:|xlsxwriter:|zlib:' "$b.configure.log" | sed 's/^-- /  /'

  ok=1
  check_imports "$triplet" "$b/land_smoke.dll" || ok=0
  check_imports "$triplet" "$b/land_smoke_host.exe" || ok=0

  echo "== $arch: ctest (under wine, ${DISPLAY:+DISPLAY=$DISPLAY}${DISPLAY:-no display})"
  if ctest --test-dir "$b" --output-on-failure >"$b.ctest.log" 2>&1; then
    sed -n '/^sqlite \|^libxlsxwriter /s/^/  /p' "$b/Testing/Temporary/LastTest.log"
  else
    cat "$b.ctest.log"
    ok=0
  fi

  if [ "$ok" = 1 ]; then
    echo "== $arch: read back what it wrote"
    python3 - "$b/out" <<'EOF' || ok=0
import re, sqlite3, sys, zipfile
from pathlib import Path

out = Path(sys.argv[1])
folder = out / "Dữ liệu 测试"
db, book = folder / "Sổ mục kê.db", folder / "Bảng kê đất.xlsx"
owner = "Nguyễn Văn Ánh – Đông Hòa"
for f in (db, book):
    if not f.is_file():
        found = sorted(str(p.relative_to(out)) for p in out.rglob("*"))
        sys.exit(f"  missing {f.relative_to(out)}; the folder has: {found}")

con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
rows = con.execute("SELECT no, owner, area FROM parcel").fetchall()
con.close()
if rows != [(12, owner, 1234.5)]:
    sys.exit(f"  database rows: {rows!r}")
print(f"  {db.name}: {rows[0]!r}")

with zipfile.ZipFile(book) as z:
    broken = z.testzip()
    if broken:
        sys.exit(f"  {book.name}: bad CRC in {broken}")
    names = set(z.namelist())
    for part in ("[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"):
        if part not in names:
            sys.exit(f"  {book.name}: no {part}")
    workbook = z.read("xl/workbook.xml").decode("utf-8")
    strings = z.read("xl/sharedStrings.xml").decode("utf-8")
    sheet = z.read("xl/worksheets/sheet1.xml").decode("utf-8")
if 'name="Thửa đất"' not in workbook:
    sys.exit(f"  {book.name}: sheet name not found in xl/workbook.xml")
if f"<t>{owner}</t>" not in strings:
    sys.exit(f"  {book.name}: the owner's name is not in xl/sharedStrings.xml")
values = re.findall(r'<c r="([A-Z]+1)"[^>]*>(?:<f>([^<]*)</f>)?<v>([^<]*)</v>', sheet)
want = [("A1", "", "0"), ("B1", "", "1234.5"), ("C1", "", "1E+20"), ("D1", "B1*2", "0")]
if values != want:
    sys.exit(f"  {book.name}: sheet1 cells {values!r}, expected {want!r}")
print(f"  {book.name}: valid zip of {len(names)} parts; A1 {owner!r}, B1..D1 {[v[2] for v in values[1:]]}")
EOF
  fi
  if [ "$ok" = 1 ]; then echo "$arch: ok"; else echo "$arch: FAILED" >&2; status=1; fi
done
# Nothing left running: wineserver stops a few seconds after its last program.
WINEPREFIX=${WINEPREFIX:-$root/build/wine} wineserver -w 2>/dev/null || true
exit $status
