#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes each for SECONDS (default 600),
# adding what it finds to a scratch corpus; crashes are left in fuzz/findings/.
# Usage: fuzz/run.sh [SECONDS] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBELIA_FUZZ=ON \
  -DORBELIA_WINDOW=OFF -DORBELIA_BENCH=OFF -DORBELIA_TESTS=OFF >/dev/null
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(field_number settings_file report_args sky_link)
for t in "${targets[@]}"; do cmake --build build-fuzz --target "fuzz_$t" -j"$(nproc)"; done
mkdir -p fuzz/findings
pids=()
for t in "${targets[@]}"; do
  work="build-fuzz/corpus-$t"
  mkdir -p "$work"
  build-fuzz/fuzz_$t "$work" "fuzz/corpus/$t" -max_total_time="$seconds" -max_len=256 \
    -artifact_prefix="fuzz/findings/$t-" -print_final_stats=1 >"build-fuzz/fuzz-$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then status=1; echo "fuzz_${targets[$i]}: FOUND A FAULT (see build-fuzz/fuzz-${targets[$i]}.log)"; fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "build-fuzz/fuzz-${targets[$i]}.log" | sed "s/^/fuzz_${targets[$i]}: /" || true
done
exit $status
