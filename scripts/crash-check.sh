#!/usr/bin/env bash
# Kills every writer of the libraries before each file system call of its
# save (strace's SIGKILL injection) and checks that every file is then its
# earlier or its new content, a pair both earlier or both new, an annex run's
# workspace there only with every workbook new, and that the next save works
# over what the kill left (scripts/crash-check.py says how). Linux only; a
# Release build of its own in build/crash.
# Usage: scripts/crash-check.sh [writer...]   (crash_driver list names them)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh strace
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6
cmake -S . -B build/crash -DCMAKE_BUILD_TYPE=Release -DLAND_TESTS=ON -DLAND_BENCH=OFF >/dev/null
cmake --build build/crash -j"$jobs" --target crash_driver >/dev/null
exec python3 scripts/crash-check.py build/crash/tests/hardening/crash_driver -j "$jobs" "$@"
