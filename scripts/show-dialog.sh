#!/usr/bin/env bash
# Opens a form of landreg.dll or landtool.dll under wine, with the example
# commune's data and no automation handler, for a person to look at and use; or takes its
# picture under Xvfb (wine's virtual desktop draws the title bars and frames).
# Usage: scripts/show-dialog.sh FORM [--picture FILE.png] [--arch i686|x86_64] [--legacy]
#   FORM: a form class (TFqlThua, TFbgbieu, ...) or a named view of one
#         (TFqlThua.label, message); `scripts/show-dialog.sh --list` names them all.
# The display mode is Unicode unless --legacy (wine has no legacy fonts).
# SHOW_DIALOG_DPI=144 shows it at that resolution, in a wine prefix of its own
# (build/wine-dpi<N>: the resolution is a setting of the whole prefix).
# Builds build/windows-<arch> (both DLLs and show_dialog.exe) first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
form=${1:?usage: scripts/show-dialog.sh FORM [--picture FILE.png] [--arch i686|x86_64] [--legacy]}
shift
arch=x86_64 picture="" text=unicode
while [ $# -gt 0 ]; do
  case "$1" in
    --picture) picture=$2; shift 2 ;;
    --arch) arch=$2; shift 2 ;;
    --legacy) text=legacy; shift ;;
    *) echo "show-dialog: unknown option $1" >&2; exit 2 ;;
  esac
done
build=${SHOW_DIALOG_BUILD:-$root/build/windows-$arch}
# Configured when new or without its tests (show_dialog is one of them);
# built every time (a build that is up to date takes a few seconds), so the
# form shown is the one of the sources.
if ! grep -q '^LAND_TESTS:[A-Z]*=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
  scripts/windows-deps.sh "$arch" >/dev/null
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DLAND_TESTS=ON -DLAND_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"${SHOW_DIALOG_JOBS:-4}" --target landreg landtool show_dialog >/dev/null
if [ -n "${SHOW_DIALOG_DPI:-}" ]; then
  export WINEPREFIX=${WINEPREFIX:-$root/build/wine-dpi$SHOW_DIALOG_DPI}
  if [ ! -f "$WINEPREFIX/.dpi$SHOW_DIALOG_DPI" ]; then
    scripts/install-deps.sh fonts-dejavu-core >/dev/null
    for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
      LANDUI_FRONTEND=none scripts/wine-run.sh reg add "$key" /v LogPixels /t REG_DWORD /d "$SHOW_DIALOG_DPI" /f >/dev/null 2>&1
    done
    # wine's own Tahoma has no Vietnamese letters past Latin-1: DejaVu Sans
    # (a Debian font, wider than Tahoma) draws them.
    LANDUI_FRONTEND=none scripts/wine-run.sh reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /t REG_SZ \
      /d "DejaVu Sans" /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.dpi$SHOW_DIALOG_DPI"
  fi
fi
export LANDUI_FRONTEND=windows LANDUI_TEXT=$text
exe=$build/bin/show_dialog.exe
if [ "$form" = --list ]; then LANDUI_FRONTEND=none scripts/wine-run.sh "$exe" --list | tr -d '\r'; exit 0; fi

if [ -z "$picture" ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "show-dialog: no X display; take a picture with --picture FILE.png" >&2
    exit 2
  fi
  exec scripts/wine-run.sh "$exe" "$form"
fi

command -v import >/dev/null || scripts/install-deps.sh xvfb xauth imagemagick >/dev/null
picture=$(realpath -m "$picture")
mkdir -p "$(dirname "$picture")"
winexe="Z:$(tr '/' '\\' <<<"$exe")"
# Its own wine server: one started under another display would draw nowhere.
# A fresh server takes a while to bring up the desktop: the picture is taken
# once a window shows (polled), after SHOW_DIALOG_WAIT more seconds for it to
# be painted whole.
export WINEPREFIX=${WINEPREFIX:-$root/build/wine}
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  "$1"/scripts/wine-run.sh explorer /desktop=shot,1366x768 "$2" "$3" --close-after 120000 >/dev/null 2>&1 &
  for i in $(seq 60); do
    sleep 1
    import -window root "$4.full.png"
    [ "$(convert "$4.full.png" -trim +repage -format %w info: 2>/dev/null)" -gt 100 ] && break
  done
  sleep "${SHOW_DIALOG_WAIT:-4}"
  import -window root "$4.full.png"
  wineserver -k 2>/dev/null || true
  wait
' _ "$root" "$winexe" "$form" "$picture"
# The dialog and what is behind it, without the empty desktop around them.
convert "$picture.full.png" -trim +repage "$picture"
rm -f "$picture.full.png"
echo "show-dialog: $picture"
