#!/usr/bin/env bash
# Builds and runs every test; with CI=true also the ASan+UBSan build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)
run_suite() { # build dir, build type, sanitize
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE="$2" -DKORVANE_SANITIZE="$3" > /dev/null
  cmake --build "$1" -j "$jobs"
  ctest --test-dir "$1" --output-on-failure -j "$jobs"
}
run_suite build/test RelWithDebInfo OFF
if [ "${CI:-}" = "true" ]; then
  run_suite build/asan Debug ON
fi
