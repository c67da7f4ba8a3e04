#!/usr/bin/env bash
# Closing the window (the window manager's close request) ends the program
# as Quit does: exit code 0. Tried on the plot's key wait.
# Usage: close_window.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"

make_work_dir
write_settings 0 0 0 2000 0
start_xvfb
start_orbelia
wid=$(wait_for_window 10) || exit 1
$XWIN wait-colour "$wid" 255 85 85 10 || fail "the plot never appeared"
$XWIN close "$wid" || fail "could not send the close request"
wait_for_exit 5
[ "$ORBELIA_EXIT" = 0 ] || fail "exit code $ORBELIA_EXIT after closing the window, expected 0"
echo "PASS"
