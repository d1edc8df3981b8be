#!/usr/bin/env bash
# Builds the Windows libraries the DLLs link, from Debian's source packages,
# with Debian's mingw-w64 POSIX-thread cross compilers:
#   build/windows-deps/<arch>/include  sqlite3.h, sqlite3ext.h, xlsxwriter.h, xlsxwriter/
#   build/windows-deps/<arch>/lib      libsqlite3.a, libxlsxwriter.a
# and for the benchmarks of the i686 build Google Benchmark (libbenchmark.a and its CMake
# package) and the Boost headers (the host's /usr/include/boost, linked in:
# the R-tree the segment index is measured against is header-only).
# zlib comes from Debian's libz-mingw-w64-dev (/usr/<triplet>/lib/libz.a).
# Installs the packages it needs (compilers, zlib, tcl, wine) and adds a
# deb-src entry for the machine's Debian mirror when apt has none.
# Usage: scripts/windows-deps.sh [--force] [i686|x86_64|all]   (default all)
# A part already built is skipped; --force (or LAND_DEPS_FORCE=1) rebuilds.
# The source packages are fetched once: remove build/windows-deps/src to
# fetch them again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

force=${LAND_DEPS_FORCE:-0}
archs=()
for a in "$@"; do
  case "$a" in
    --force) force=1 ;;
    i686 | x86_64) archs+=("$a") ;;
    all) archs+=(i686 x86_64) ;;
    *) echo "usage: $0 [--force] [i686|x86_64|all]" >&2; exit 2 ;;
  esac
done
[ ${#archs[@]} -gt 0 ] || archs=(i686 x86_64)
mapfile -t archs < <(printf '%s\n' "${archs[@]}" | awk '!seen[$0]++')

deps=$root/build/windows-deps
srcdir=$deps/src
jobs=$(nproc 2>/dev/null || echo 2)
say() { echo "== $*"; }
die() { echo "windows-deps: $*" >&2; exit 1; }
triplet_of() { echo "$1-w64-mingw32"; }

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# ---- packages -------------------------------------------------------------

# wine runs the test programs; a program that opens windows needs an X
# server too, which xvfb-run gives a machine without a display.
want=(cmake make gcc patch python3 tcl dpkg-dev mingw-w64-tools libz-mingw-w64-dev wine wine64 xvfb xauth locales libboost-dev)
need_i386=0
for a in "${archs[@]}"; do
  case "$a" in
    i686) want+=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 wine32:i386); need_i386=1 ;;
    x86_64) want+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64) ;;
  esac
done

updated=0
apt_update() {
  say "apt-get update"
  $SUDO apt-get update -qq
  updated=1
}

# wine32 runs the 32-bit executables; it is an i386 package.
if [ "$need_i386" = 1 ] && [ "$(dpkg --print-architecture)" = amd64 ] &&
   ! dpkg --print-foreign-architectures | grep -qx i386; then
  say "dpkg --add-architecture i386"
  $SUDO dpkg --add-architecture i386
  apt_update
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$updated" = 1 ] || apt_update
  say "installing: ${missing[*]}"
  $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The file-name tests run wine in the locale of a Vietnamese Windows (code
# page 1258, names in UTF-8 on the Unix side): the C library must know it.
if ! locale -a 2>/dev/null | grep -qix 'vi_VN.utf8'; then
  say "localedef vi_VN.UTF-8"
  $SUDO localedef -i vi_VN -c -f UTF-8 vi_VN.UTF-8
fi

# ---- source packages ------------------------------------------------------

# The Debian suite whose sources we build: the machine's own release.
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

has_source() { [ -n "$(apt-cache showsrc "$1" 2>/dev/null | grep '^Package:' || true)" ]; }

# Adds a deb-src entry in the style of the machine's apt sources, for the same
# mirror as the entry that serves "$suite" main.
add_deb_src() {
  local f uri="" opts="" signed="" suites=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # One deb822 stanza per paragraph: the first "deb" stanza listing $suite.
    read -r uri signed suites < <(awk -v suite="$suite" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uris != "" && !done) {
          split(uris, u, " "); print u[1], (signed == "" ? "-" : signed), suites; done = 1
        }
        types = ""; uris = ""; suites = ""; signed = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      { key = tolower($1); sub(/^[^:]*:[ \t]*/, "") }
      key == "types:" { types = $0 } key == "uris:" { uris = $0 }
      key == "suites:" { suites = $0 } key == "signed-by:" { signed = $0 }
      END { flush() }' "$f") || true
    if [ -n "$uri" ]; then
      say "adding deb-src for $uri ($suites) in /etc/apt/sources.list.d/land-deb-src.sources"
      {
        echo "# Source packages for scripts/windows-deps.sh (apt-get source)."
        echo "Types: deb-src"
        echo "URIs: $uri"
        echo "Suites: $suites"
        echo "Components: main"
        [ "$signed" = "-" ] || echo "Signed-By: $signed"
      } | $SUDO tee /etc/apt/sources.list.d/land-deb-src.sources >/dev/null
      return 0
    fi
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    local line
    line=$(grep -E "^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?[^[:space:]]+[[:space:]]+$suite[[:space:]]" "$f" | head -n 1 || true)
    if [ -n "$line" ]; then
      # "deb [options] URI suite components": keep the options and URI.
      opts=$(sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\])?.*/\1/p' <<<"$line")
      uri=$(sed -E 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+).*/\2/' <<<"$line")
      say "adding deb-src for $uri in /etc/apt/sources.list.d/land-deb-src.list"
      {
        echo "# Source packages for scripts/windows-deps.sh (apt-get source)."
        echo "deb-src $opts${opts:+ }$uri $suite main"
      } | $SUDO tee /etc/apt/sources.list.d/land-deb-src.list >/dev/null
      return 0
    fi
  done
  die "no apt source for Debian $suite found to add a deb-src entry to"
}

fetch_source() {  # <source package>: unpacked into $srcdir/<package>-<version>/
  local pkg=$1
  if compgen -G "$srcdir/$pkg-[0-9]*/debian/changelog" >/dev/null; then return 0; fi
  if ! has_source "$pkg"; then
    [ "$updated" = 1 ] || apt_update
    if ! has_source "$pkg"; then
      add_deb_src
      apt_update
      has_source "$pkg" || die "apt has no source package $pkg"
    fi
  fi
  say "apt-get source $pkg"
  mkdir -p "$srcdir"
  (cd "$srcdir" && apt-get source -qq "$pkg" >/dev/null 2>"$srcdir/$pkg.log") ||
    { cat "$srcdir/$pkg.log" >&2; die "apt-get source $pkg failed"; }
}

fetch_source sqlite3
fetch_source libxlsxwriter
fetch_source benchmark
sqlite_src=$(compgen -G "$srcdir/sqlite3-[0-9]*/" | head -n 1)
xlsx_src=$(compgen -G "$srcdir/libxlsxwriter-[0-9]*/" | head -n 1)
bench_src=$(compgen -G "$srcdir/benchmark-[0-9]*/" | head -n 1)
sqlite_src=${sqlite_src%/}
xlsx_src=${xlsx_src%/}
bench_src=${bench_src%/}
echo "sources: $(basename "$sqlite_src"), $(basename "$xlsx_src"), $(basename "$bench_src")"

# ---- SQLite ---------------------------------------------------------------

# Compile-time options: Debian's own set where it changes what SQL does (so
# the DLLs behave as the Linux build does), without extension loading. The
# parser takes some of them too, so the amalgamation is made with them.
sqlite_opts=(-DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_MATH_FUNCTIONS
  -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA
  -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_RTREE=1
  -DSQLITE_SOUNDEX=1 -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_ENABLE_DBSTAT_VTAB
  -DSQLITE_ALLOW_ROWID_IN_VIEW -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1
  -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_USE_URI=1 -DSQLITE_MAX_SCHEMA_RETRY=25
  -DSQLITE_ENABLE_STMTVTAB -DSQLITE_MAX_VARIABLE_NUMBER=250000)
stamp_of() { printf '%s\n' "$@" | sha256sum | cut -c1-16; }
sqlite_stamp=$(stamp_of "$(basename "$sqlite_src")" "${sqlite_opts[@]}")

# sqlite3.c and sqlite3.h from the source tree, made once with the host
# compiler (the generators are C programs and tcl scripts).
amalg=$deps/sqlite-amalgamation
if [ "$force" = 1 ] || [ "$(cat "$amalg/.stamp" 2>/dev/null)" != "$sqlite_stamp" ]; then
  say "making the SQLite amalgamation from $(basename "$sqlite_src")"
  rm -rf "$amalg"
  mkdir -p "$amalg"
  (
    cd "$amalg"
    "$sqlite_src/configure" --disable-tcl --disable-readline --disable-shared \
      CFLAGS="-O2 ${sqlite_opts[*]}" >configure.log 2>&1 ||
      { tail -n 30 configure.log; exit 1; }
    make -j"$jobs" sqlite3.c >make.log 2>&1 || { tail -n 30 make.log; exit 1; }
  ) || die "making the SQLite amalgamation failed (see $amalg)"
  echo "$sqlite_stamp" >"$amalg/.stamp"
fi

build_sqlite() {  # <arch>
  local arch=$1 triplet prefix work
  triplet=$(triplet_of "$arch")
  prefix=$deps/$arch
  work=$deps/work/$arch/sqlite
  if [ "$force" != 1 ] && [ -f "$prefix/lib/libsqlite3.a" ] &&
     [ "$(cat "$prefix/.sqlite.stamp" 2>/dev/null)" = "$sqlite_stamp" ]; then
    echo "sqlite ($arch): up to date"
    return 0
  fi
  say "sqlite ($arch): compiling sqlite3.c with $triplet-gcc-posix"
  rm -rf "$work"
  mkdir -p "$work" "$prefix/include" "$prefix/lib"
  "$triplet-gcc-posix" -O2 "${sqlite_opts[@]}" -c "$amalg/sqlite3.c" -o "$work/sqlite3.o"
  rm -f "$work/libsqlite3.a"
  "$triplet-ar" rcs "$work/libsqlite3.a" "$work/sqlite3.o"
  install -m 644 "$work/libsqlite3.a" "$prefix/lib/"
  install -m 644 "$amalg/sqlite3.h" "$amalg/sqlite3ext.h" "$prefix/include/"
  echo "$sqlite_stamp" >"$prefix/.sqlite.stamp"
}

# ---- libxlsxwriter --------------------------------------------------------

# C99 printf for its number cells, as glibc writes them on Linux ("1E+20",
# not msvcrt's "1E+020"); its own temporary files (tmpfileplus: %TMP%, not
# the drive root that msvcrt's tmpfile() uses); bundled minizip on zlib; the
# workbook's UTF-8 file name opened through the wide Win32 calls (patch).
xlsx_opts=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF
  -DBUILD_EXAMPLES=OFF -DUSE_SYSTEM_MINIZIP=OFF -DUSE_STANDARD_TMPFILE=OFF
  -DUSE_OPENSSL_MD5=OFF -DUSE_DTOA_LIBRARY=OFF "-DCMAKE_C_FLAGS=-D__USE_MINGW_ANSI_STDIO=1")
# Our changes to its source, applied once to the unpacked tree.
xlsx_patches=("$root"/scripts/windows-deps-patches/libxlsxwriter-*.patch)
for p in "${xlsx_patches[@]}"; do
  if ! patch -d "$xlsx_src" -p1 -R -s -f --dry-run <"$p" >/dev/null 2>&1; then
    say "patching $(basename "$xlsx_src"): $(basename "$p")"
    patch -d "$xlsx_src" -p1 -s -f --no-backup-if-mismatch <"$p" || die "$(basename "$p") does not apply"
  fi
done
xlsx_stamp=$(stamp_of "$(basename "$xlsx_src")" "${xlsx_opts[@]}" "$(cat "${xlsx_patches[@]}")")

# Builds and installs a CMake source tree for one architecture with its
# toolchain file, unless the stamp says it is built:
#   cross_cmake <name> <label> <arch> <source> <built library> <stamp> <cmake options...>
cross_cmake() {
  local name=$1 label=$2 arch=$3 src=$4 lib=$5 stamp=$6
  shift 6
  local prefix=$deps/$arch work=$deps/work/$arch/$name
  if [ "$force" != 1 ] && [ -f "$prefix/lib/$lib" ] &&
     [ "$(cat "$prefix/.$name.stamp" 2>/dev/null)" = "$stamp" ]; then
    echo "$label ($arch): up to date"
    return 0
  fi
  say "$label ($arch): cmake with cmake/mingw-$arch.cmake"
  rm -rf "$work"
  cmake -S "$src" -B "$work" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
    -DLAND_WINDOWS_DEPS_DIR="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    "$@" >"$deps/work/$arch/$name-configure.log" 2>&1 ||
    { tail -n 30 "$deps/work/$arch/$name-configure.log"; die "$label ($arch): configure failed"; }
  cmake --build "$work" -j"$jobs" >"$deps/work/$arch/$name-build.log" 2>&1 ||
    { tail -n 30 "$deps/work/$arch/$name-build.log"; die "$label ($arch): build failed"; }
  cmake --install "$work" >/dev/null
  echo "$stamp" >"$prefix/.$name.stamp"
}

# Built with the toolchain files: a change to them builds it again.
toolchain_of() { cat "$root/cmake/mingw-common.cmake" "$root/cmake/mingw-$1.cmake"; }

build_xlsxwriter() {  # <arch>
  cross_cmake xlsxwriter libxlsxwriter "$1" "$xlsx_src" libxlsxwriter.a \
    "$(stamp_of "$xlsx_stamp" "$(toolchain_of "$1")")" "${xlsx_opts[@]}"
}

# ---- Google Benchmark and the Boost headers -------------------------------

# Debian's tree reads no git tags: its version is given, as its rules do.
bench_opts=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF
  "-DGIT_VERSION=$(basename "$bench_src" | sed 's/^benchmark-//')"
  -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON)

build_benchmark() {  # <arch>
  ln -sfn /usr/include/boost "$deps/$1/include/boost"
  cross_cmake benchmark benchmark "$1" "$bench_src" libbenchmark.a \
    "$(stamp_of "$(basename "$bench_src")" "${bench_opts[@]}" "$(toolchain_of "$1")")" "${bench_opts[@]}"
}

# sqlite3.c is one large file for one core: the architectures' compiles run
# side by side.
pids=()
for arch in "${archs[@]}"; do
  build_sqlite "$arch" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || die "building SQLite failed"
done
for arch in "${archs[@]}"; do
  build_xlsxwriter "$arch"
  # The Windows stage measures the 32-bit build (the one a 128-bit key must
  # be made of two 64-bit halves for).
  if [ "$arch" = i686 ]; then build_benchmark "$arch"; fi
  echo "$arch: $(cd "$deps/$arch" && ls lib/*.a include/*.h | tr '\n' ' ')"
done
