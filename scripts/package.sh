#!/usr/bin/env bash
# Makes the release archives in dist/:
#   landreg-<version>-windows.zip   x86/ and x64/: landreg.dll, landtool.dll,
#       landhost.exe, landtable.exe, the .def files, import libraries for Visual C++ (.lib,
#       made with llvm-dlltool) and for mingw (.dll.a); include/; docs/
#   landreg-<version>-linux-x86_64.tar.gz   the installed kit: lib/
#       (versioned shared objects, CMake packages, pkg-config files),
#       include/, bin/landhost, bin/landtable, share/doc/land/
# The version is the project's (CMakeLists.txt). Builds what is missing:
# build/release, and build/windows-i686 and build/windows-x86_64 as
# scripts/windows-stage.sh makes them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)
version=$(sed -n 's/^project(land VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package: no version in CMakeLists.txt" >&2; exit 1; }

scripts/install-deps.sh llvm >/dev/null
scripts/windows-deps.sh all

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$jobs" --target landreg landtool landhost landtable
# A Windows build folder the stage (or show-dialog) configured is built as it
# is: configured anew without its tests, it would lose the programs they need.
for arch in i686 x86_64; do
  if [ ! -f build/windows-$arch/CMakeCache.txt ]; then
    cmake -S . -B build/windows-$arch -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DLAND_TESTS=OFF -DLAND_BENCH=OFF >/dev/null
  fi
  cmake --build build/windows-$arch -j"$jobs" --target landreg landtool landhost landtable
done

stage=build/package
rm -rf "$stage" && mkdir -p "$stage" dist

# ---- Windows
win=$stage/landreg-$version-windows
for arch in i686 x86_64; do
  build=build/windows-$arch
  triplet=$arch-w64-mingw32
  case $arch in i686) dir=$win/x86 machine=i386 ;; x86_64) dir=$win/x64 machine=i386:x86-64 ;; esac
  mkdir -p "$dir"
  cp "$build/bin/landreg.dll" "$build/bin/landtool.dll" "$build/bin/landhost.exe" "$build/bin/landtable.exe" "$dir/"
  for lib in landreg landtool; do
    cp "$build/src/$lib/$lib.def" "$build/src/$lib/lib$lib.dll.a" "$dir/"
    def=$build/src/$lib/$lib.def
    if [ $arch = i686 ]; then
      # Visual C++ calls a stdcall export by its decorated name (_Name@N);
      # the import library maps it to the DLL's undecorated name (-k).
      nm_out=$(find "$build/src" -name '*.a' ! -name '*.dll.a' -o -name '*.obj' | xargs "$triplet-nm" -g --defined-only 2>/dev/null)
      { echo "LIBRARY $lib.dll"; echo "EXPORTS"
        awk 'NR > 2 {print $1}' "$def" | while read -r name; do
          deco=$(grep -oE " _$name@[0-9]+$" <<<"$nm_out" | head -n1 | sed 's/^ _//')
          [ -n "$deco" ] || { echo "package: no stdcall symbol for $name" >&2; exit 1; }
          echo "  $deco"
        done; } > "$stage/$lib-x86.def"
      llvm-dlltool -m "$machine" -k -d "$stage/$lib-x86.def" -D "$lib.dll" -l "$dir/$lib.lib"
    else
      llvm-dlltool -m "$machine" -d "$def" -D "$lib.dll" -l "$dir/$lib.lib"
    fi
  done
done
mkdir -p "$win/include/landreg" "$win/include/landtool" "$win/docs"
cp include/*.h "$win/include/"
cp include/landreg/*.h "$win/include/landreg/"
cp include/landtool/*.h "$win/include/landtool/"
cp README.md "$win/"
cp docs/*.md "$win/docs/"
rm -f "dist/landreg-$version-windows.zip"
python3 - "$stage" "landreg-$version-windows" "dist/landreg-$version-windows.zip" <<'PY'
import os, sys, zipfile
base, top, out = sys.argv[1:]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    for d, _, files in sorted(os.walk(os.path.join(base, top))):
        for f in sorted(files):
            p = os.path.join(d, f)
            z.write(p, os.path.relpath(p, base))
PY

# ---- Linux: the installed kit (cmake/install.cmake), relocatable
lin=$stage/landreg-$version-linux-x86_64
cmake --install build/release --prefix "$lin" >/dev/null
cp README.md "$lin/"
tar -C "$stage" -czf "dist/landreg-$version-linux-x86_64.tar.gz" "landreg-$version-linux-x86_64"

# The import libraries as a Visual C++ host links them: a C host built
# against each architecture's .lib files runs under wine.
for arch in i686 x86_64; do
  case $arch in i686) dir=$win/x86 ;; x86_64) dir=$win/x64 ;; esac
  $arch-w64-mingw32-gcc -std=c99 -Wall -Werror -I"$win/include" scripts/package-check/host.c \
    "$dir/landreg.lib" "$dir/landtool.lib" -o "$stage/host-$arch.exe"
  cp "$dir/landreg.dll" "$dir/landtool.dll" "$stage/"
  echo "import libraries ($arch): $(cd "$stage" && "$root/scripts/wine-run.sh" "host-$arch.exe")"
done

# landtable.exe as the zip holds it, on a register file of version 1.0.
mkdir -p "$stage/fixtures"
tar -C "$stage/fixtures" -xzf tests/fixtures/v1_0_tables.tar.gz
reg=$(echo "Z:$root/$stage/fixtures/v1_0/reg.cd1" | tr '/' '\\')
for dir in "$win/x86" "$win/x64"; do
  shown=$("$root/scripts/wine-run.sh" "$dir/landtable.exe" info "$reg" | tr -d '\r' | grep -E '^(form|fields|records):' | paste -sd ';' -) || true
  [ -n "$shown" ] || { echo "package: $dir/landtable.exe did not run" >&2; exit 1; }
  echo "landtable.exe (${dir##*/}): $shown"
done

echo "dist/landreg-$version-windows.zip:"
python3 -c "import zipfile,sys; [print('  ' + n) for n in zipfile.ZipFile(sys.argv[1]).namelist() if '/docs/' not in n]" "dist/landreg-$version-windows.zip"
echo "dist/landreg-$version-linux-x86_64.tar.gz:"
tar -tzf "dist/landreg-$version-linux-x86_64.tar.gz" | grep -v '/share/doc/' | sed 's/^/  /'
