#!/usr/bin/env bash
# The window fills the space it has and answers the mouse: at 1280 x 800 the
# picture is as high as the window (not the 640 x 480 whole factor), scaled
# with nearest-neighbour (no blended colours); F9 switches to whole factors
# only and back; a click on a menu line is its key, one on the plot's key
# bar too (Quit ends with 0).
# Usage: mouse_and_scaling.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"

make_work_dir
start_xvfb
start_orbelia
wid=$(wait_for_window 10) || exit 1
$XWIN wait-colour "$wid" 255 85 85 10 || fail "the menu's title (light red) never appeared"

# The title's width at the doubled size, the measure of the picture's scale.
$XWIN shot "$wid" "$WORK_DIR/doubled.ppm" || fail "no screenshot"
[ "$(ppm_size "$WORK_DIR/doubled.ppm")" = "1280 960" ] || fail "the window is not 1280 x 960"
read -r x0 y0 x1 y1 <<<"$($XWIN bbox "$WORK_DIR/doubled.ppm" 255 85 85)"
doubled=$(( x1 - x0 + 1 ))
echo "title at 1280 x 960: $doubled pixels wide"

# Waits until the window, resized or switched, shows the title $1 pixels
# wide (to within 2); the screenshot in $2.
wait_for_title() {
  local i box
  for i in $(seq 60); do
    if $XWIN shot "$wid" "$2" 2>/dev/null; then
      read -r x0 y0 x1 y1 <<<"$($XWIN bbox "$2" 255 85 85)"
      local width=$(( x1 - x0 + 1 ))
      if [ "${width#-}" -ge $(( $1 - 2 )) ] && [ "$width" -le $(( $1 + 2 )) ]; then return 0; fi
    fi
    sleep 0.05
  done
  fail "the title is ${width:-?} pixels wide, not $1 (window $(ppm_size "$2"))"
}

# 1280 x 800: the largest 4:3 picture, 1066 x 800, centred at x = 107.
$XWIN resize "$wid" 1280 800 || fail "could not resize"
wait_for_title $(( doubled * 1066 / 1280 )) "$WORK_DIR/filled.ppm"
[ "$(ppm_size "$WORK_DIR/filled.ppm")" = "1280 800" ] || fail "the window is $(ppm_size "$WORK_DIR/filled.ppm")"
colours=$($XWIN colours "$WORK_DIR/filled.ppm")
echo "filled: $colours colours"
[ "$colours" -le 16 ] || fail "$colours colours at 1280 x 800: the picture is blended, not sharp"

# F9: whole factors only, 640 x 480 in the middle; F9 again: filled.
$XWIN key "$wid" F9 || fail "could not send F9"
wait_for_title $(( doubled / 2 )) "$WORK_DIR/whole.ppm"
$XWIN key "$wid" F9 || fail "could not send F9"
wait_for_title $(( doubled * 1066 / 1280 )) "$WORK_DIR/filled2.ppm"

# A click on the menu's Plot line (picture pixel 300, 143): the plot, with
# its light grey stars.
$XWIN click "$wid" $(( 107 + 3005 * 1066 / 6400 )) $(( 1435 * 800 / 4800 )) || fail "could not click"
ok=""
for i in $(seq 100); do
  $XWIN shot "$wid" "$WORK_DIR/plot.ppm" 2>/dev/null &&
    [ "$(count_colour "$WORK_DIR/plot.ppm" 170 170 170)" -gt 0 ] && { ok=1; break; }
  sleep 0.05
done
[ -n "$ok" ] || fail "a click on the menu's Plot line did not plot"
# A click beside the lines does nothing.
$XWIN click "$wid" 1200 20 || fail "could not click"
sleep 0.3
orbelia_running || fail "a click beside the lines ended the program"
# Quit on the key bar (picture pixel 84, 284).
$XWIN click "$wid" $(( 107 + 845 * 1066 / 6400 )) $(( 2845 * 800 / 4800 )) || fail "could not click"
wait_for_exit 5
[ "$ORBELIA_EXIT" = 0 ] || fail "exit code $ORBELIA_EXIT after a click on Quit"
echo "PASS"
