#!/usr/bin/env bash
# Start-up time of the real program: from the start of the process to the
# first complete frame on screen (the program opens straight on a plot, and
# the window shows the plot once it is complete, so the light red title
# appearing in the window marks it). Measured from outside under Xvfb.
# Usage: bench/startup.sh path/to/orbelia [runs]
ORBELIA=${1:?usage: $0 path/to/orbelia [runs]}
RUNS=${2:-20}
source "$(dirname "$0")/../tests/window/xvfb.bash"

make_work_dir
write_settings 0 0 0 2000 0
start_xvfb
echo "start-up to first frame, $RUNS runs under Xvfb:"
(cd "$WORK_DIR" && $XWIN startup "$ORBELIA" "$RUNS" 255 85 85) || fail "measurement failed"
