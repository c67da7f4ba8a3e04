#!/usr/bin/env bash
# The long runs of the whole-plot tests: 100 000 random plots of the property
# test (split into index ranges run side by side, all from one seed) and the
# soak of 10 000 plots in one process. Runs in the sanitizer build by default,
# configuring and building it when needed.
# Usage: bench/property_full.sh [BUILD_DIR] [COUNT]
#   BUILD_DIR  default build-sanitize (clang, AddressSanitizer and UBSan)
#   COUNT      random plots, default 100000
#   JOBS       environment: processes side by side, default nproc
#   ORBELIA_PROPERTY_SEED, ORBELIA_SOAK_COUNT: passed on to the tests
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
count=${2:-100000}
jobs=${JOBS:-$(nproc)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBELIA_SANITIZE=ON \
    -DORBELIA_WINDOW=OFF -DORBELIA_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target test_property -j"$(nproc)" >/dev/null
program="$build/test_property"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

start=$(date +%s.%N)
share=$(( (count + jobs - 1) / jobs ))
pids=()
first=0
while [ "$first" -lt "$count" ]; do
  n=$(( count - first < share ? count - first : share ))
  ORBELIA_PROPERTY_FIRST=$first ORBELIA_PROPERTY_COUNT=$n \
    "$program" --gtest_filter='PropertyPlot.RandomInstantsPlacesAndEpochs' >"$logs/property-$first.log" 2>&1 &
  pids+=($!)
  first=$(( first + n ))
done
ORBELIA_SOAK_COUNT=${ORBELIA_SOAK_COUNT:-10000} \
  "$program" --gtest_filter='SoakPlot.*:PropertyPlot.EdgesOfEveryRange' >"$logs/soak.log" 2>&1 &
pids+=($!)

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
end=$(date +%s.%N)

failed=0
for log in "$logs"/property-*.log; do
  if ! grep -q '^\[  PASSED  \]' "$log"; then failed=1; cat "$log"; fi
done
grep -h '^property plots' "$logs/property-0.log" | sed "s/indices .*/indices 0..$(( count - 1 ))/"
grep -h '^widest table cell' "$logs"/property-*.log | sort -t: -k2 -n | tail -1
if ! grep -q '^\[  PASSED  \]' "$logs/soak.log"; then failed=1; cat "$logs/soak.log"; fi
grep -E '^soak|after plot|growth|AddressSanitizer' "$logs/soak.log" || true
if grep -lE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$logs"/*.log >/dev/null 2>&1; then
  failed=1
  grep -hE -A20 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$logs"/*.log | head -80
fi
awk -v n="$count" -v p="$(( ${#pids[@]} - 1 ))" -v s="$start" -v e="$end" \
  'BEGIN { printf "%d random plots in %d processes, and the soak beside them: %.1f s wall clock\n", n, p, e - s }'
if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then echo "FAILED"; exit 1; fi
echo "passed"
