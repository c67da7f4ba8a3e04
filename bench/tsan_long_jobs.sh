#!/usr/bin/env bash
# ThreadSanitizer over the long jobs of orbelia-report: builds the command
# with clang's -fsanitize=thread in build-tsan/ and runs ranges (CSV and
# JSON), almanac days, events and eclipses on 1, 2, 7, 13 and 64 workers, each to a
# slow pipe as well as to a file; a report of a race fails the run, and so
# does an output that differs from the one-worker output.
# Usage: bench/tsan_long_jobs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=thread \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DORBELIA_WINDOW=OFF -DORBELIA_BENCH=OFF -DORBELIA_TESTS=OFF >/dev/null
cmake --build build-tsan -j8 --target orbelia-report >/dev/null 2>&1
report=build-tsan/orbelia-report
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
place=(--tz 5 --lat 41.25 --lon 74)
jobs=(
  "--from 2000-01-01 --to 2000-02-01 --step 1h --csv"
  "--from 2000-01-01 --to 2000-02-01 --step 3h --json"
  "--almanac --from 2000-01-01 --to 2000-12-31 --csv"
  "--almanac --from 2000-01-01 --to 2000-06-30 --json"
  "--events --from 1990-01-01 --to 2020-12-31 --json"
  "--eclipses --from 1900-01-01 --to 2100-12-31 --csv"
  "--almanac --from 2026-01-01 --to 2026-12-31 --tz America/New_York --json"
)
runs=0
for job in "${jobs[@]}"; do
  # shellcheck disable=SC2086
  ORBELIA_REPORT_WORKERS=1 "$report" $job "${place[@]}" >"$scratch/one"
  for workers in 1 2 7 13 64; do
    # shellcheck disable=SC2086
    ORBELIA_REPORT_WORKERS=$workers "$report" $job "${place[@]}" >"$scratch/out"
    cmp -s "$scratch/one" "$scratch/out" || { echo "FAIL: $job on $workers workers differs"; exit 1; }
    # The same through a pipe read slowly: the writer waits, the workers
    # wait for their slots.
    # shellcheck disable=SC2086
    ORBELIA_REPORT_WORKERS=$workers "$report" $job "${place[@]}" | python3 -c '
import sys, time
while sys.stdin.buffer.read(8192): time.sleep(0.001)'
    runs=$((runs + 2))
  done
done
echo "ThreadSanitizer: $runs runs of ${#jobs[@]} long jobs, no race reported"
