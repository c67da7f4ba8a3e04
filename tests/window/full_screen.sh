#!/usr/bin/env bash
# The window's size, first on an X server with no window manager, where
# nobody but the program keeps it right, then under a window manager
# (openbox): it asks for a minimum of 640 x 480 and never becomes smaller;
# F11 makes it cover the whole screen with the picture drawn for that size
# (the doubled picture centred, exactly as in the window, colour 0 around
# it), and F11 again gives back the window and its picture as they were;
# Alt+Enter does the same.
# Usage: full_screen.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"
export WINDOW_TESTS_DIR

# The virtual screen of xvfb.bash.
SCREEN_W=1400
SCREEN_H=1100
WM_PID=""

geometry() {
  $XWIN geometry "$wid" || fail "the window is not shown"
}
# Waits up to $1 seconds for the window's geometry to be $2 (X Y W H, with
# * for any value).
wait_for_geometry() {
  local i got
  for i in $(seq $(( $1 * 20 ))); do
    got=$(geometry)
    # shellcheck disable=SC2053
    [[ "$got" == $2 ]] && return 0
    sleep 0.05
  done
  fail "$SCENE: the window is at $got, expected $2"
}
# Takes screenshots until two in a row are the same (the picture is still).
steady_shot() {
  local i
  $XWIN shot "$wid" "$WORK_DIR/$1.ppm" || fail "no screenshot ($1)"
  for i in $(seq 40); do
    sleep 0.1
    $XWIN shot "$wid" "$WORK_DIR/$1.next.ppm" || fail "no screenshot ($1)"
    cmp -s "$WORK_DIR/$1.ppm" "$WORK_DIR/$1.next.ppm" && return 0
    mv "$WORK_DIR/$1.next.ppm" "$WORK_DIR/$1.ppm"
  done
  fail "$SCENE: the picture did not settle ($1)"
}
# A full-screen shot against the window's: the window's picture in its
# centre and colour 0 (dark blue) everywhere else.
full_screen_matches() {
  python3 - "$1" "$2" <<'PY'
import os, sys
sys.path.insert(0, os.environ["WINDOW_TESTS_DIR"])
from xwin import read_ppm
fw, fh, full = read_ppm(sys.argv[1])
ww, wh, window = read_ppm(sys.argv[2])
ox, oy = (fw - ww) // 2, (fh - wh) // 2
bad_centre = sum(full[3 * ((y + oy) * fw + ox):3 * ((y + oy) * fw + ox + ww)] != window[3 * y * ww:3 * (y + 1) * ww]
                 for y in range(wh))
border = bytes((0, 0, 57))
outside = 0
for y in range(fh):
    row = full[3 * y * fw:3 * (y + 1) * fw]
    spans = [(0, fw)] if not oy <= y < oy + wh else [(0, ox), (ox + ww, fw)]
    for a, b in spans:
        outside += sum(row[3 * x:3 * x + 3] != border for x in range(a, b))
print("rows of the centre unlike the window: %d, pixels around it not colour 0: %d" % (bad_centre, outside))
sys.exit(0 if bad_centre == 0 and outside == 0 else 1)
PY
}

# One run of the program: minimum size, then full screen and back twice.
scene() {
  SCENE=$1
  start_orbelia
  wid=$(wait_for_window 10) || exit 1
  $XWIN wait-colour "$wid" 255 85 85 10 || fail "$SCENE: the title (light red) never appeared"

  [ "$($XWIN min-size "$wid")" = "640 480" ] || fail "$SCENE: minimum size asked: $($XWIN min-size "$wid")"
  $XWIN resize "$wid" 320 240 || fail "could not resize"
  wait_for_geometry 5 "* * 640 480"
  $XWIN resize "$wid" 900 300 || fail "could not resize"
  wait_for_geometry 5 "* * 900 480"
  $XWIN resize "$wid" 1280 960 || fail "could not resize"
  wait_for_geometry 5 "* * 1280 960"
  steady_shot window
  local windowed key
  windowed=$(geometry)

  for key in F11 alt+Return; do
    $XWIN key "$wid" "$key" || fail "could not press $key"
    wait_for_geometry 5 "0 0 $SCREEN_W $SCREEN_H"
    steady_shot full
    full_screen_matches "$WORK_DIR/full.ppm" "$WORK_DIR/window.ppm" ||
      fail "$SCENE, full screen ($key): not the window's picture centred in $SCREEN_W x $SCREEN_H"
    $XWIN key "$wid" "$key" || fail "could not press $key"
    wait_for_geometry 5 "$windowed"
    steady_shot back
    cmp -s "$WORK_DIR/window.ppm" "$WORK_DIR/back.ppm" || fail "$SCENE: after $key twice the picture changed"
    echo "$SCENE, $key: full screen $SCREEN_W x $SCREEN_H and back to $windowed"
  done

  orbelia_running || fail "$SCENE: the program ended"
  $XWIN key "$wid" q
  wait_for_exit 5
  [ "$ORBELIA_EXIT" = 0 ] || fail "$SCENE: exit code $ORBELIA_EXIT"
  # The window must be gone before the next run looks for its own.
  for i in $(seq 50); do
    $XWIN find Orbelia 0.05 >/dev/null 2>&1 || break
    sleep 0.1
  done
}

stop_wm() {
  if [ -n "$WM_PID" ]; then
    kill "$WM_PID" 2>/dev/null
    wait "$WM_PID" 2>/dev/null
  fi
}
trap 'stop_wm; cleanup' EXIT

make_work_dir
write_settings 0 0 0 2000 0
start_xvfb
scene "no window manager"

need openbox
HOME=$WORK_DIR openbox --sm-disable >"$WORK_DIR/wm.log" 2>&1 </dev/null &
WM_PID=$!
$XWIN wait-wm 10 || { cat "$WORK_DIR/wm.log" >&2; fail "openbox did not start"; }
scene "openbox"
echo "PASS"
