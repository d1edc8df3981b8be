#!/usr/bin/env bash
# Opens a form of landreg.dll under wine, with the example commune's register
# and no automation handler, for a person to look at and use; or takes its
# picture under Xvfb (wine's virtual desktop draws the title bars and frames).
# Usage: scripts/show-dialog.sh FORM [--picture FILE.png] [--arch i686|x86_64] [--legacy]
#   FORM: TFqlThua, TFqlThua.label, TFbgbieu, TFQlThuaA2, TFQlThua2,
#         TFthaythechuoi, TFcachcandoidt, TFtbloi, TFabt, message
# The display mode is Unicode unless --legacy (wine has no legacy fonts).
# Builds build/windows-<arch> (landreg.dll and show_dialog.exe) when needed.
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
if [ ! -f "$build/bin/show_dialog.exe" ] || [ ! -f "$build/bin/landreg.dll" ]; then
  scripts/windows-deps.sh "$arch" >/dev/null
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DLAND_TESTS=ON -DLAND_BENCH=OFF >/dev/null
  cmake --build "$build" -j4 --target landreg show_dialog >/dev/null
fi
export LANDUI_FRONTEND=windows LANDUI_TEXT=$text
exe=$build/bin/show_dialog.exe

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
# A desktop that did not come up in time gives an empty picture: tried again.
export WINEPREFIX=${WINEPREFIX:-$root/build/wine}
for attempt in 1 2 3; do
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
    "$1"/scripts/wine-run.sh explorer /desktop=shot,1366x768 "$2" "$3" --close-after $(( ${SHOW_DIALOG_WAIT:-8} * 1000 + 4000 )) >/dev/null 2>&1 &
    sleep "${SHOW_DIALOG_WAIT:-8}"
    import -window root "$4.full.png"
    wait
  ' _ "$root" "$winexe" "$form" "$picture"
  wineserver -k 2>/dev/null || true
  # The dialog and what is behind it, without the empty desktop around them.
  convert "$picture.full.png" -trim +repage "$picture"
  rm -f "$picture.full.png"
  [ "$(identify -format %w "$picture")" -gt 100 ] && break
  echo "show-dialog: $form: an empty picture, again" >&2
done
echo "show-dialog: $picture"
