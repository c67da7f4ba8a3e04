#!/usr/bin/env bash
# ORBELIA.DAT that is not a whole, in-range record: a named pipe (which once
# held the program in open(), the window black and deaf to Q), a directory,
# a private device node, and records with a latitude of 1e300, a zone of 20
# and a NaN. Each time the window opens at once on the defaults' screen (the
# main menu), Q quits with 0, and nothing is said on standard error.
# Usage: settings_file_kinds.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"

make_work_dir
start_xvfb
dat="$WORK_DIR/ORBELIA.DAT"
kinds=(pipe directory device latitude zone nan)
for kind in "${kinds[@]}"; do
  rm -rf "$dat"
  case $kind in
    pipe) mkfifo "$dat" ;;
    directory) mkdir "$dat" ;;
    device)
      python3 -c 'import os, stat, sys; os.mknod(sys.argv[1], stat.S_IFCHR | 0o666, os.makedev(1, 3))' "$dat" \
        2>/dev/null || { echo "no device node case: cannot make one here"; continue; } ;;
    latitude) write_settings 5 1e300 74 2000 0 ;;
    zone) write_settings 20 41 74 2000 0 ;;
    nan) write_settings 5 nan 74 2000 0 ;;
  esac
  start_orbelia
  wid=$(wait_for_window 10) || exit 1
  $XWIN wait-colour "$wid" 0 170 170 10 || fail "$kind: the menu (cyan) never appeared"
  $XWIN key "$wid" q || fail "$kind: could not press q"
  wait_for_exit 5
  [ "$ORBELIA_EXIT" = 0 ] || fail "$kind: exit code $ORBELIA_EXIT after Q"
  [ ! -s "$WORK_DIR/stderr" ] || fail "$kind: standard error: $(head -c 300 "$WORK_DIR/stderr")"
  [ "$kind" != pipe ] || [ -p "$dat" ] || fail "the named pipe was replaced"
  echo "$kind: the menu at once, Q quits"
done
echo "PASS"
