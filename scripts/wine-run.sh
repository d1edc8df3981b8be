#!/usr/bin/env bash
# Runs a Windows program under wine, as ctest does through the toolchain files'
# CMAKE_CROSSCOMPILING_EMULATOR: wine-run.sh program.exe [arguments]
# The wine prefix is build/wine (or WINEPREFIX), made on first use; a 64-bit
# prefix runs both 32- and 64-bit programs. Console programs need no display.
# The program's exit code is returned.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# Without a handler the libraries show real windows on Windows; programs run
# here stay headless unless they ask for the windows (LANDUI_FRONTEND=windows).
export LANDUI_FRONTEND=${LANDUI_FRONTEND:-none}
# wine takes the ANSI code page and the encoding of file names on the Unix
# side from the locale: C.UTF-8 gives code page 1252 and names that hold any
# character, whatever the caller's locale (under "C" a name with a byte above
# 0x7F cannot be made). LAND_WINE_LOCALE gives another, e.g. vi_VN.UTF-8 for
# the code page of a Vietnamese Windows (1258).
export LC_ALL=${LAND_WINE_LOCALE:-C.UTF-8}
# A program run in a locale of its own gets a prefix of its own: at each start
# wine writes the locale's settings (its decimal symbol among them) into the
# prefix's user registry, where every other program of the prefix, running
# beside it, would read them.
if [ -n "${LAND_WINE_LOCALE:-}" ]; then export WINEPREFIX=$WINEPREFIX-${LAND_WINE_LOCALE%%.*}; fi
# No Mono or Gecko installer prompts while the prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # One maker at a time when ctest starts several programs at once.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-run: making the wine prefix $WINEPREFIX" >&2
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  flock -u 9
  exec 9>&-
fi
exec wine "$@"
