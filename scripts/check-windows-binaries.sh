#!/usr/bin/env bash
# Checks the Windows binaries of a cross build: each DLL exports exactly the
# names its public header declares (the .def made from the headers), with no
# "@N" decoration and no leading underscore, and every DLL, landhost.exe and
# landtable.exe
# imports only Windows' own DLLs.
# Usage: scripts/check-windows-binaries.sh <build-dir> <triplet>
set -uo pipefail
build=$1
triplet=$2
objdump=$triplet-objdump
fail=0

# Windows' own DLLs; anything else (libstdc++-6.dll, libgcc_s_*.dll,
# libwinpthread-1.dll, zlib1.dll, ...) would have to travel with the DLLs.
system_dlls='^(kernel32|msvcrt|user32|gdi32|advapi32|shell32|ole32|oleaut32|comctl32|comdlg32|uxtheme|ws2_32|bcrypt|version|shlwapi|imm32|winmm)\.dll$'

for lib in landreg landtool; do
  dll=$build/bin/$lib.dll
  def=$build/src/$lib/$lib.def
  got=$($objdump -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^\t\[ *[0-9]+\]/ {print $NF}' | sort)
  want=$(awk 'NR > 2 {print $1}' "$def" | sort)
  if [ "$got" != "$want" ]; then
    echo "FAIL $lib.dll exports differ from its header:"
    diff <(echo "$want") <(echo "$got") | sed 's/^/  /' | head -20
    fail=1
  elif grep -q '[@]\|^_' <<<"$got"; then
    echo "FAIL $lib.dll exports decorated names"; fail=1
  else
    echo "ok   $lib.dll exports the $(wc -l <<<"$got") names of its header"
  fi
done

for bin in "$build/bin/landreg.dll" "$build/bin/landtool.dll" "$build/bin/landhost.exe" "$build/bin/landtable.exe"; do
  imports=$($objdump -p "$bin" | awk '/DLL Name:/ {print $3}')
  bad=$(tr 'A-Z' 'a-z' <<<"$imports" | grep -Ev "$system_dlls" || true)
  if [ -n "$bad" ]; then
    echo "FAIL $(basename "$bin") imports $bad"; fail=1
  else
    echo "ok   $(basename "$bin") imports only $(echo $imports)"
  fi
done
exit $fail
