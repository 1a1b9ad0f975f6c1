#!/usr/bin/env bash
# Builds and runs every test; with CI=true also the ASan+UBSan build, and the suites that run
# worker threads once more under ThreadSanitizer. CI frees each build folder once its suite passed,
# so the three builds never fill the disk together.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
# One job per core, but no more than one per 2 GB of free memory: linking the sanitized test
# programs in parallel can run the machine out of memory. Measured again before each build, as
# other work on the machine comes and goes.
jobs_for_memory() {
  local mem_jobs jobs
  mem_jobs=$(awk '/MemAvailable/ { print int($2 / 2097152) }' /proc/meminfo)
  jobs=$(nproc)
  if [ "${mem_jobs:-0}" -lt "$jobs" ]; then jobs=$((mem_jobs > 2 ? mem_jobs : 2)); fi
  echo "$jobs"
}
# A link killed for want of memory is retried with two jobs: make resumes where it stopped.
build() { # build dir, extra arguments
  local dir=$1
  shift
  cmake --build "$dir" -j "$(jobs_for_memory)" "$@" || cmake --build "$dir" -j 2 "$@"
}
run_suite() { # build dir, build type, sanitize
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE="$2" -DKORVANE_SANITIZE="$3" > /dev/null
  build "$1"
  ctest --test-dir "$1" --output-on-failure -j "$(jobs_for_memory)"
  free_build "$1"
}
free_build() { if [ "${CI:-}" = "true" ]; then rm -rf "$1"; fi; }
run_suite build/test RelWithDebInfo OFF
if [ "${CI:-}" = "true" ]; then
  run_suite build/asan Debug ON
  # Only the threaded suites (workers, services, frames drawn on several threads): the rest of
  # the game runs on the main thread alone.
  threaded="test_engine_sdk test_game_services test_game_framework test_engine_render test_game_render"
  cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_TSAN=ON > /dev/null
  build build/tsan --target $threaded
  for t in $threaded; do
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "build/tsan/tests/$t"
  done
  free_build build/tsan
fi
