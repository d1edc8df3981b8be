#!/usr/bin/env bash
# The kit as a host developer installs and uses it:
#   install_test.sh <build> <source> <scratch prefix> <cmake> <C compiler> <pkg-config> <version> [C flags]
# installs the build into the scratch prefix, checks what is there, builds
# examples/host against it through find_package(landreg) and through
# pkg-config, runs both builds on the example commune, and runs the
# installed landhost (which must load the installed libraries) and landtable.
set -euo pipefail
build=$1 src=$2 prefix=$3 cmake=$4 cc=$5 pkgconfig=$6 version=$7 cflags=${8:-}
work=$prefix-work
# The kit's hosts run as a host developer's do: without LD_LIBRARY_PATH.
unset LD_LIBRARY_PATH
rm -rf "$prefix" "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
config=$(find "$prefix" -name landregConfig.cmake)
libdir=$(cd "$(dirname "$config")/../.." && pwd)
for f in "$libdir/liblandreg.so" "$libdir/liblandreg.so.1" "$libdir/liblandreg.so.$version" \
         "$libdir/liblandtool.so.1" "$libdir/cmake/landtool/landtoolConfig.cmake" \
         "$libdir/pkgconfig/landreg.pc" "$libdir/pkgconfig/landtool.pc" \
         "$prefix/bin/landhost" "$prefix/bin/landtable" "$prefix/include/landreg.h" "$prefix/include/landui.h" \
         "$prefix/include/landreg/parcel_register.h" "$prefix/include/landtool/batch_tools.h"; do
  [ -e "$f" ] && ok "installed ${f#$prefix/}" || fail "not installed: ${f#$prefix/}"
done
soname=$(objdump -p "$libdir/liblandreg.so" | awk '/SONAME/ {print $2}')
[ "$soname" = liblandreg.so.1 ] && ok "SONAME liblandreg.so.1" || fail "SONAME is '$soname'"

run_hosts() {  # <label> <folder with host and loader>
  mkdir -p "$work/$1-output"
  if (cd "$work/$1-output" && "$2/host" "$src/examples/commune" "$work/$1-output" >"$work/$1-host.log" 2>&1); then
    ok "$1: host ($(tail -n 1 "$work/$1-host.log"))"
  else
    fail "$1: host"; cat "$work/$1-host.log"
  fi
  if "$2/loader" "$libdir/liblandreg.so.1" "$libdir/liblandtool.so.1" >"$work/$1-loader.log" 2>&1; then
    ok "$1: loader ($(tail -n 1 "$work/$1-loader.log"))"
  else
    fail "$1: loader"; cat "$work/$1-loader.log"
  fi
}

# find_package, in a clean build of examples/host on its own.
if "$cmake" -S "$src/examples/host" -B "$work/find_package" -DCMAKE_PREFIX_PATH="$prefix" \
     -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$cflags" >"$work/find_package.log" 2>&1 &&
   "$cmake" --build "$work/find_package" >>"$work/find_package.log" 2>&1; then
  ok "find_package: examples/host built"
  run_hosts find_package "$work/find_package"
else
  fail "find_package: examples/host"; cat "$work/find_package.log"
fi

# pkg-config, with nothing but the compiler and the command docs/host.md gives.
export PKG_CONFIG_PATH=$libdir/pkgconfig
if [ -z "$pkgconfig" ]; then
  fail "pkg-config is not installed"
elif [ "$("$pkgconfig" --modversion landreg)" != "$version" ] || [ "$("$pkgconfig" --modversion landtool)" != "$version" ]; then
  fail "pkg-config: version $("$pkgconfig" --modversion landreg), expected $version"
else
  # The command docs/host.md gives, as it stands there, run on host.c as
  # myhost.c: "cc" and "pkg-config" are this build's compiler (with the
  # test's flags) and pkg-config. The program must then run as it is, with
  # no LD_LIBRARY_PATH.
  mkdir -p "$work/pkg-config/bin"
  printf '#!/bin/sh\nexec %q -std=c99 -Wall -Wextra -Werror %s "$@"\n' "$cc" "$cflags" >"$work/pkg-config/bin/cc"
  printf '#!/bin/sh\nexec %q "$@"\n' "$pkgconfig" >"$work/pkg-config/bin/pkg-config"
  chmod +x "$work/pkg-config/bin/cc" "$work/pkg-config/bin/pkg-config"
  cp "$src/examples/host/host.c" "$work/pkg-config/myhost.c"
  docline=$(grep -m 1 '^cc myhost.c \$(pkg-config' "$src/docs/host.md" || true)
  if [ -z "$docline" ]; then
    fail "pkg-config: docs/host.md has no line 'cc myhost.c \$(pkg-config ...'"
  elif (cd "$work/pkg-config" && PATH=$work/pkg-config/bin:$PATH && eval "$docline") >"$work/pkg-config.log" 2>&1 &&
     (cd "$work/pkg-config" && mv myhost host) &&
     "$cc" -std=c99 -Wall -Wextra -Werror $cflags $("$pkgconfig" --cflags landreg) "$src/examples/host/loader.c" \
       -ldl -o "$work/pkg-config/loader" >>"$work/pkg-config.log" 2>&1; then
    ok "pkg-config: examples/host built by the line of docs/host.md"
    run_hosts pkg-config "$work/pkg-config"
  else
    fail "pkg-config: examples/host"; cat "$work/pkg-config.log"
  fi
fi

# The installed landhost loads the installed libraries.
printf 'call i KtDecimalSeparator\nexpect 1\n' >"$work/check.scn"
if (cd "$work" && "$prefix/bin/landhost" check.scn >"$work/landhost.log" 2>&1) &&
   grep -qx "loaded $libdir/liblandreg.so.1" "$work/landhost.log"; then
  ok "installed landhost loads $libdir/liblandreg.so.1"
else
  fail "installed landhost"; cat "$work/landhost.log"
fi

# The installed landtable reads a register file of version 1.0 and converts it.
tar -C "$work" -xzf "$src/tests/fixtures/v1_0_tables.tar.gz"
if "$prefix/bin/landtable" convert "$work/v1_0/reg.cd1" "$work/reg.cd1" >"$work/landtable.log" 2>&1 &&
   "$prefix/bin/landtable" info "$work/reg.cd1" >>"$work/landtable.log" 2>&1 &&
   grep -qx "records: 2" "$work/landtable.log"; then
  ok "installed landtable converts a 1.0 register file"
else
  fail "installed landtable"; cat "$work/landtable.log"
fi

echo "install test: $failures failure(s)"
exit $((failures > 0))
