#!/usr/bin/env bash
# Builds the game in Release and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF > /dev/null
cmake --build build/release -j "$(nproc)" --target korvane
exec build/release/korvane "$@"
