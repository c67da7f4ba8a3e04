#!/usr/bin/env bash
# Before and after: builds a git revision (default 73e1050) and the current
# working tree, each in a temporary folder, and compares what they put out
# byte for byte:
#   - orbelia-report --json and --csv hourly over 2026, and daily from -4000
#     to 5000 (in 500-year pieces, streamed: the daily JSON is some 27 GB a
#     side and is never stored);
#   - the almanac (--almanac) of every day of 2026 at three places and of a
#     few single days, as text, JSON and CSV, a year of -3000 beyond the
#     southern polar circle, and the events (--events) from -2000 to 3000 in
#     1000-year pieces (CSV), the first and the last of the years' millennia
#     (JSON) and over 1990..2030 (text, JSON);
#   - the text report and the --png plot for a few instants and places (the
#     plot's computing time, read from the real clock, may differ alone);
#   - the PNGs the tests leave in their build folder;
#   - every screen rendered from fixed key scripts and a fixed clock by
#     bench/before_after/render_screens.cpp (plot, main menu, manual input,
#     settings, atlas conversion, the Error prompt, and the rise, transit and
#     set screen where the tree has it), built against each tree.
# Prints what it compared; exits non-zero on any difference. Where only
# full-precision numbers of --json/--csv differ it says how many and by how
# many ulps at most; --allow-ulps N accepts such differences up to N ulps
# (a text, a cell or a PNG that differs is never accepted).
#
#   bench/compare_builds.sh [REVISION] [--allow-ulps N] [--quick] [--keep DIR]
#
# --quick leaves out the daily JSON (the longest part, a few minutes).
# --keep DIR builds in DIR and leaves it there (a second run reuses it).
# JOBS (default 8) sets the build's parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rev=2a53895
allow_ulps=-1
quick=0
keep=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --allow-ulps) allow_ulps=$2; shift 2 ;;
    --quick) quick=1; shift ;;
    --keep) keep=$2; shift 2 ;;
    -h|--help) sed -n '2,22p' "$0"; exit 0 ;;
    *) rev=$1; shift ;;
  esac
done
jobs=${JOBS:-8}
compare="$root/bench/before_after/compare_outputs.py"
pngdiff="$root/bench/before_after/png_diff.py"
# Where the plot shows its computing time ("0.00 Sec", centred on screen
# point 610, 258), the one clock-dependent part of a --png plot.
clock_box="580 250 638 266"

if [[ -n "$keep" ]]; then
  work=$(mkdir -p "$keep" && cd "$keep" && pwd)
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/orbelia-compare-XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi
commit=$(git -C "$root" rev-parse --verify "$rev^{commit}")
echo "before: $rev ($commit)"
echo "after:  the working tree of $root ($(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet HEAD || echo ', with changes'))"

rm -rf "$work/before-src"
mkdir -p "$work/before-src" "$work/run"
git -C "$root" archive "$commit" | tar -x -C "$work/before-src"

# Release builds with the tests (their PNGs), without the window.
build() {  # SOURCE BUILD
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DORBELIA_WINDOW=OFF -DORBELIA_BENCH=OFF >/dev/null
  cmake --build "$2" -j"$jobs" >"$2.log" 2>&1 || { tail -30 "$2.log"; echo "build of $1 failed"; exit 2; }
  (cd "$2" && rm -f ./*.png && ctest -j"$jobs" -E '^(window|install)\.' >"$2.ctest.log" 2>&1) ||
    echo "note: tests fail in $2 (see $2.ctest.log)"
}
# The screen renderer, compiled with every source of a tree but its entry
# points and its window code.
render() {  # SOURCE OUT
  local objects="$2/objects"
  mkdir -p "$objects"
  find "$1/src" -name '*.cpp' ! -name main.cpp ! -name report_main.cpp ! -name 'sdl_*' \
       ! -path '*/platform/sdl/*' ! -path '*/platform/web/*' -print0 |
    xargs -0 -P"$jobs" -I{} sh -c 'o="$2/$(echo "$1" | md5sum | cut -c1-16).o";
      [ "$o" -nt "$1" ] || g++ -std=c++20 -O2 -fno-math-errno -I"$3/src" -c "$1" -o "$o"' _ {} "$objects" "$1"
  g++ -std=c++20 -O2 -fno-math-errno -I"$1/src" "$root/bench/before_after/render_screens.cpp" \
      "$objects"/*.o -lpng -pthread -o "$2/render_screens"
  (cd "$work/run" && "$2/render_screens" "$2/screens")
}

echo "building both..."
build "$work/before-src" "$work/before-build"
build "$root" "$work/after-build"
rm -rf "$work/before-render" "$work/after-render"
render "$work/before-src" "$work/before-render"
render "$root" "$work/after-render"

before="$work/before-build/orbelia-report"
after="$work/after-build/orbelia-report"
numbers=0   # comparisons where only numbers differ
texts=0     # comparisons with a text difference, a failure or a PNG difference
worst=0     # the largest distance in ulps, and in absolute value
worst_abs=0
note() {  # the exit status of compare_outputs.py, and its line
  case $1 in
    0) ;;
    1) numbers=$((numbers + 1))
       u=$(sed -n 's/.*at most \([0-9]*\) ulps.*/\1/p' <<<"$2" | head -1)
       if [[ -n "$u" && "$u" -gt "$worst" ]]; then worst=$u; fi
       a=$(sed -n 's/.*at most \([0-9.e+-]*\) apart.*/\1/p' <<<"$2" | head -1)
       if [[ -n "$a" ]]; then worst_abs=$(awk -v a="$a" -v b="$worst_abs" 'BEGIN { print (a + 0 > b + 0) ? a : b }'); fi ;;
    *) texts=$((texts + 1)) ;;
  esac
}
# Runs both programs in an empty folder (no ORBELIA.DAT: the defaults).
streams() {  # [--text] LABEL ARGS...
  local flag=""
  if [[ "$1" == "--text" ]]; then flag="--text"; shift; fi
  local label=$1; shift
  local out status=0
  out=$(cd "$work/run" && python3 "$compare" $flag "$label" "$before $*" "$after $*") || status=$?
  echo "$out"
  note "$status" "$out"
}

place="--tz 5 --lat 40.7 --lon 74"
echo "== orbelia-report ranges"
streams "json hourly 2026" --from 2026-01-01 --to 2026-12-31T23:00 --step 1h --json $place
streams "csv hourly 2026" --from 2026-01-01 --to 2026-12-31T23:00 --step 1h --csv $place
for form in csv json; do
  [[ $form == json && $quick == 1 ]] && { echo "json daily: left out (--quick)"; continue; }
  for ((y = -4000; y < 5000; y += 500)); do
    end="$((y + 499))-12-31"
    [[ $y -eq 4500 ]] && end="5000-01-01"
    streams "$form daily $y..$end" --from "$y-01-01" --to "$end" --step 1d --$form --lat -33.9 --lon -18.4 --tz -1
  done
done

echo "== orbelia-report --almanac and --events"
places=("--tz 5 --lat 40.7 --lon 74" "--tz -10 --lat -33.9 --lon -151.2" "--tz 0 --lat 69.6 --lon -18.9")
for p in "${places[@]}"; do
  for form in "" --json --csv; do
    streams --text "almanac 2026 ${form:-text} $p" --almanac --from 2026-01-01 --to 2026-12-31 $form $p
  done
done
for d in -44-03-15 1582-10-04 1582-10-15 4999-06-21; do
  streams --text "almanac $d json" --almanac --date $d --json --tz 1 --lat 51.5 --lon 0.1
done
streams --text "almanac -3000 json, 69.5 S" --almanac --from -3000-01-01 --to -3000-12-31 --json \
  --tz -10 --lat -69.5 --lon -150
for ((y = -2000; y < 3000; y += 1000)); do
  streams --text "events $y..$((y + 999)) csv" --events --from "$y-01-01" --to "$((y + 999))-12-31" --csv --tz 0
done
streams --text "events -5000..-4001 json" --events --from -5000-01-01 --to -4001-12-31 --json --tz -3
streams --text "events 4001..5000 json" --events --from 4001-01-01 --to 5000-12-31 --json --tz 11
for form in "" --json; do
  streams --text "events 1990..2030 ${form:-text}" --events --from 1990-01-01 --to 2030-12-31 $form $place
done

echo "== orbelia-report, one instant"
instants=("--date 1994-03-15 --time 21:30 $place"
          "--date -3999-07-04 --time 03:00 --lat -33.5 --lon -151.2 --tz -10 --epoch 1950"
          "--date 4999-12-31 --time 23:59:59 --lat 89.9 --lon 0 --tz 0"
          "--date 1582-10-15 --time 00:00 --lat 0 --lon 180 --tz 12 --epoch 1900")
for i in "${!instants[@]}"; do
  streams --text "text report $((i + 1)): ${instants[$i]}" ${instants[$i]}
  streams "json report $((i + 1))" ${instants[$i]} --json
  (cd "$work/run" && $before ${instants[$i]} --png "$work/before-plot-$i.png" >/dev/null &&
                     $after ${instants[$i]} --png "$work/after-plot-$i.png" >/dev/null)
  if cmp -s "$work/before-plot-$i.png" "$work/after-plot-$i.png"; then
    echo "--png plot $((i + 1)): identical"
  elif where=$(python3 "$pngdiff" "$work/before-plot-$i.png" "$work/after-plot-$i.png" $clock_box); then
    # The computing time under the chart is read from the real clock.
    echo "--png plot $((i + 1)): identical but for the computing time ($where)"
  else
    echo "--png plot $((i + 1)): DIFFERS ($where)"; texts=$((texts + 1))
  fi
done

pngs() {  # LABEL DIR_BEFORE DIR_AFTER
  local names
  names=$( (cd "$2" && ls -- *.png 2>/dev/null; cd "$3" && ls -- *.png 2>/dev/null) | sort -u)
  for f in $names; do
    if [[ ! -f "$2/$f" ]]; then echo "$1 $f: only after (new)"
    elif [[ ! -f "$3/$f" ]]; then echo "$1 $f: MISSING after"; texts=$((texts + 1))
    elif cmp -s "$2/$f" "$3/$f"; then echo "$1 $f: identical"
    else echo "$1 $f: DIFFERS"; texts=$((texts + 1))
    fi
  done
}
echo "== PNGs"
pngs "test render" "$work/before-build" "$work/after-build"
pngs "screen" "$work/before-render/screens" "$work/after-render/screens"

echo "== summary"
if [[ $texts -eq 0 && $numbers -eq 0 ]]; then
  echo "everything compared is identical"
  exit 0
fi
echo "$texts comparisons with a text, cell or PNG difference; $numbers where only full-precision numbers differ (at most $worst ulps, at most $worst_abs apart)"
if [[ $texts -eq 0 && $allow_ulps -ge 0 && $worst -le $allow_ulps ]]; then
  echo "accepted: no text differs and no number by more than $allow_ulps ulps"
  exit 0
fi
exit 1
