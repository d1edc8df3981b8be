#!/usr/bin/env bash
# Runs every test binary and every landhost scenario under Valgrind's
# memcheck, in a Debug build without the sanitizers (build/memcheck). Any error, or memory lost by the libraries
# (definitely or indirectly), fails the binary. Memory the dynamic loader
# keeps after dlclose shows as "still reachable" and is not counted.
# Usage: scripts/memcheck.sh [binary-name-pattern]
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh valgrind || exit 1
pattern=${1:-}
cmake -S . -B build/memcheck -DCMAKE_BUILD_TYPE=Debug -DLAND_BENCH=OFF >/dev/null || exit 1
cmake --build build/memcheck -j"$(nproc 2>/dev/null || echo 2)" || exit 1
status=0
for exe in $(find build/memcheck/tests -maxdepth 2 -type f -perm -u+x -name '*_test*' | grep -e "$pattern" | sort); do
  log=build/memcheck/$(basename "$exe").memcheck.log
  if LC_ALL=C valgrind --leak-check=full --errors-for-leak-kinds=definite,indirect --error-exitcode=1 \
      --num-callers=30 "$exe" >"$log" 2>&1; then
    echo "$(basename "$exe"): clean ($(grep -c '^\[       OK \]' "$log") tests)"
  else
    echo "$(basename "$exe"): FAILED (see $log)"
    status=1
  fi
done
# The landhost scenarios, run with their ctest command and folder.
while IFS=$'\t' read -r name dir cmd; do
  [ -n "$name" ] || continue
  echo "$name" | grep -q -e "$pattern" || continue
  log=$PWD/build/memcheck/$name.memcheck.log
  # shellcheck disable=SC2086  # the command is a list of words without spaces inside
  if (cd "$dir" && LC_ALL=C valgrind --leak-check=full --errors-for-leak-kinds=definite,indirect --error-exitcode=1 \
      --num-callers=30 $cmd) >"$log" 2>&1; then
    echo "$name: clean"
  else
    echo "$name: FAILED (see $log)"
    status=1
  fi
done < <(ctest --test-dir build/memcheck -R '^scenario[.]' --show-only=json-v1 | python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    d = next((p["value"] for p in t.get("properties", []) if p["name"] == "WORKING_DIRECTORY"), ".")
    print(t["name"], d, " ".join(t["command"]), sep="\t")')
exit $status
