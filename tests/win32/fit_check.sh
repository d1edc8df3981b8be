#!/usr/bin/env bash
# Every form of the libraries at 144 DPI on a 1366 x 768 screen: each opens
# within the work area, every control inside it or reachable by a scroll bar
# (show_dialog --fit-check). A wine prefix of its own (the resolution is a
# setting of the whole prefix) and an X server of its own of that size.
# Usage: fit_check.sh <show_dialog.exe> <wine prefix>
set -uo pipefail
exe=$1
export WINEPREFIX=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
run() { "$root/scripts/wine-run.sh" "$@"; }
if [ ! -f "$WINEPREFIX/.dpi144" ]; then
  LANDUI_FRONTEND=none run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  LANDUI_FRONTEND=none run reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  # wine's own Tahoma has no Vietnamese letters past Latin-1: DejaVu Sans
  # (wider than Tahoma) draws them, so captions are measured as they show.
  LANDUI_FRONTEND=none run reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /t REG_SZ /d "DejaVu Sans" \
    /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.dpi144"
fi
mapfile -t forms < <(LANDUI_FRONTEND=none run "$exe" --list | tr -d '\r' | grep '^T' | grep -v '\.message$')
# A wine server started under another display would draw nowhere.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  status=0 seen=0
  exe=$1; shift
  for f in "$@"; do
    out=$(LANDUI_FRONTEND=windows LANDUI_TEXT=unicode "'"$root"'/scripts/wine-run.sh" "$exe" "$f" --fit-check 2>/dev/null | tr -d "\r")
    rc=$?
    echo "$out"
    [ "$rc" -eq 0 ] || status=1
    seen=$((seen + 1))
  done
  wineserver -k 2>/dev/null || true
  echo "fit check at 144 DPI on 1366 x 768: $seen forms"
  exit $status
' _ "$exe" "${forms[@]}"
