#!/usr/bin/env bash
# The pictures of docs/dialogs: each form of the window front end opened under
# wine (Unicode display mode) with the example commune's data.
# Usage: scripts/dialog-pictures.sh [FORM...]   (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
forms=("$@")
[ ${#forms[@]} -gt 0 ] || mapfile -t forms < <(scripts/show-dialog.sh --list)
for f in "${forms[@]}"; do
  scripts/show-dialog.sh "$f" --picture "docs/dialogs/$f.png"
done
