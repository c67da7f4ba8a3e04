#!/usr/bin/env bash
# Compares the output of two builds of orbelia-report byte for byte: long
# ranges of CSV and JSON (hourly over a year; every ten days from -4000 to
# 5000, every hundred days in JSON), with one, two and all workers, and
# single instants in JSON, CSV and text across the calendar's range.
# Usage: bench/range_same_output.sh OLD/orbelia-report NEW/orbelia-report
set -euo pipefail
old=$1 new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
same() {  # label, then the arguments
  local label=$1; shift
  local a b
  a=$("$old" "$@" | sha256sum)
  for w in "" 1 2 7; do
    b=$(ORBELIA_REPORT_WORKERS=$w "$new" "$@" | sha256sum)
    if [ "$a" != "$b" ]; then echo "DIFFERS: $label (workers ${w:-all})"; status=1; fi
  done
  echo "same: $label"
}
place=(--tz 5 --lat 41.25 --lon 74 --epoch 2000)
south=(--tz -3 --lat -33.9 --lon -151.2 --epoch 1950)
same "year hourly csv" --from 2000-01-01 --to 2000-12-31T23:00 --step 1h --csv "${place[@]}"
same "year hourly json" --from 2000-01-01 --to 2000-12-31T23:00 --step 1h --json "${place[@]}"
same "-4000..5000 every 10 d csv" --from -4000-01-01 --to 5000-01-01 --step 10d --csv "${south[@]}"
same "-4000..5000 every 100 d json" --from -4000-01-01T06:17:33 --to 5000-01-01 --step 100d --json "${south[@]}"
same "one-instant range json" --from 1994-03-15T21:30 --to 1994-03-15T21:30 --step 1h --json "${place[@]}"
for d in 1994-03-15,21:30 -44-03-15,12:00 -4000-02-29,00:00 5000-12-31,23:59:59 0800-07-04,06:07:08 \
         1582-10-15,00:00 1582-10-04,23:59 -5000-01-01,00:00 2026-12-20,09:30; do
  for form in --json --csv ""; do
    same "single ${d/,/ } ${form:-text}" --date "${d%,*}" --time "${d#*,}" "${place[@]}" $form
    same "single ${d/,/ } ${form:-text} (south pole)" --date "${d%,*}" --time "${d#*,}" --tz -12 --lat -89.9 \
      --lon 179.99 --epoch 1950 $form
  done
done
exit $status
