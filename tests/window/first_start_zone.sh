#!/usr/bin/env bash
# A first start with no ORBELIA.DAT takes the computer's own time zone: the
# real program in a virtual X server under several TZ settings (written out
# in POSIX's form, so no zone database is needed), each in a fresh folder;
# C, Enter on every question (the values offered are kept), and the
# ORBELIA.DAT written holds the zone in the program's sign to the quarter
# hour and the other defaults as ever; Q.
# Usage: first_start_zone.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"

make_work_dir
start_xvfb
base_dir=$WORK_DIR

# TZ, then the zone ORBELIA.DAT must hold (hours added to local time to give UT).
cases=(
  "EST5 5.0"           # New York in winter
  "IST-5:30 -5.5"      # India
  "NPT-5:45 -5.75"     # Nepal
  "NST3:30 3.5"        # Newfoundland in winter
  "LINT-14 -14.0"      # Kiribati's Line Islands
  "UTC0 0.0"
  "XST5XDT4,J1/0,J365/25 4.0"   # summer time all the year round: its offset now
)
for case in "${cases[@]}"; do
  tz=${case% *}
  want=${case##* }
  WORK_DIR=$(mktemp -d "$base_dir/run.XXXXXX") || fail "no folder for $tz"
  # The previous run's window must be gone before this one is looked for.
  for i in $(seq 50); do
    $XWIN find Orbelia 0.05 >/dev/null 2>&1 || break
    sleep 0.1
  done
  TZ=$tz start_orbelia
  wid=$(wait_for_window 10) || exit 1
  $XWIN wait-colour "$wid" 0 170 170 10 || fail "TZ=$tz: the menu (cyan) never appeared"
  [ ! -e "$WORK_DIR/ORBELIA.DAT" ] || fail "TZ=$tz: ORBELIA.DAT exists before the settings screen ran"
  $XWIN key "$wid" c || fail "could not press c"
  sleep 0.3
  $XWIN key "$wid" Return Return Return Return Return || fail "could not press Return"
  for i in $(seq 50); do
    [ -s "$WORK_DIR/ORBELIA.DAT" ] && break
    sleep 0.1
  done
  [ "$(stat -c %s "$WORK_DIR/ORBELIA.DAT" 2>/dev/null)" = 40 ] || fail "TZ=$tz: ORBELIA.DAT is not 40 bytes"
  values=$(python3 -c 'import struct, sys; print(*struct.unpack("<5d", open(sys.argv[1], "rb").read()))' \
    "$WORK_DIR/ORBELIA.DAT")
  echo "TZ=$tz: ORBELIA.DAT holds $values"
  [ "$values" = "$want 0.0 0.0 2000.0 1.0" ] || fail "TZ=$tz: ORBELIA.DAT holds $values, expected zone $want"
  # Back on the menu; Q ends the program.
  sleep 1.2
  $XWIN key "$wid" q 2>/dev/null
  wait_for_exit 5
  [ "$ORBELIA_EXIT" = 0 ] || fail "TZ=$tz: exit code $ORBELIA_EXIT after q, expected 0"
  [ ! -s "$WORK_DIR/stdout" ] || fail "TZ=$tz: unexpected output: $(head -c 200 "$WORK_DIR/stdout")"
done
WORK_DIR=$base_dir
echo "PASS"
