#!/usr/bin/env bash
# The soak alone: COUNT hourly plots (default 10 000) in one process, with the
# memory high-water mark after plots 1, 100, 1000 and 10 000 and the growth
# after plot 100, in a Release build (configured and built when needed).
# Usage: bench/soak.sh [BUILD_DIR] [COUNT]     BUILD_DIR default build-test
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
count=${2:-10000}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target test_property -j"$(nproc)" >/dev/null
start=$(date +%s.%N)
ORBELIA_SOAK_COUNT=$count "$build/test_property" --gtest_filter='SoakPlot.*' | grep -E '^soak|after plot|growth|AddressSanitizer|OK|FAILED'
end=$(date +%s.%N)
awk -v n="$count" -v s="$start" -v e="$end" 'BEGIN { printf "%d plots: %.1f s, %.3f ms a plot\n", n, e - s, 1000 * (e - s) / n }'
