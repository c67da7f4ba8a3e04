#!/usr/bin/env bash
# The real program in a virtual X server: it opens straight on a plot (the
# settings say so), shows the title in light red on the dark blue
# background at twice the size, keeps the picture through an ignored key, a
# Ctrl+C and a resize, opens the menu on Shift+M and ends with exit code 0 on
# the menu's q.
# Usage: plot_window.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"

make_work_dir
write_settings 0 0 0 2000 0
start_xvfb
start_orbelia
wid=$(wait_for_window 10) || exit 1

# The first frame is shown once the plot is complete.
$XWIN wait-colour "$wid" 255 85 85 10 || fail "the title (light red) never appeared"
$XWIN shot "$wid" "$WORK_DIR/plot.ppm" || fail "no screenshot"
size=$(ppm_size "$WORK_DIR/plot.ppm")
[ "$size" = "1280 960" ] || fail "window is $size, expected the doubled 1280 960"
title=$(count_colour "$WORK_DIR/plot.ppm" 255 85 85)
background=$(count_colour "$WORK_DIR/plot.ppm" 0 0 57)
echo "light red pixels: $title, dark blue pixels: $background"
[ "$title" -ge 400 ] || fail "only $title light red pixels: the title is missing"
# Most of the screen is background, shown dark blue through the palette.
[ "$background" -ge 600000 ] || fail "only $background dark blue pixels"
[ "$(count_colour "$WORK_DIR/plot.ppm" 0 0 0)" = 0 ] || fail "black pixels: colour 0 not shown dark blue"

# An ignored key and Ctrl+C (a key like any other) leave the plot as it is.
$XWIN key "$wid" x ctrl+c || fail "could not send keys"
sleep 0.4
orbelia_running || fail "the program ended after x and Ctrl+C"
$XWIN shot "$wid" "$WORK_DIR/after.ppm" || fail "no screenshot after x"
cmp -s "$WORK_DIR/plot.ppm" "$WORK_DIR/after.ppm" || fail "the picture changed after an ignored key"

# A smaller window: the picture at 1:1, centred, the margins in colour 0.
$XWIN resize "$wid" 700 500 || fail "could not resize the window"
ok=""
for i in $(seq 40); do
  $XWIN shot "$wid" "$WORK_DIR/small.ppm" 2>/dev/null &&
    [ "$(ppm_size "$WORK_DIR/small.ppm")" = "700 500" ] &&
    small_title=$(count_colour "$WORK_DIR/small.ppm" 255 85 85) &&
    [ "$small_title" -ge 100 ] && [ "$small_title" -le $(( title / 3 )) ] && { ok=1; break; }
  sleep 0.05
done
[ -n "$ok" ] || fail "after the resize to 700x500 the picture was not repainted at 1:1 (size $(ppm_size "$WORK_DIR/small.ppm"), ${small_title:-0} light red pixels)"
[ "$(count_colour "$WORK_DIR/small.ppm" 0 0 57)" -ge $(( 700 * 500 - 640 * 480 )) ] ||
  fail "the margins are not dark blue"

# Shift+M, a letter typed as text: the main menu replaces the plot (no star
# field's light grey left, the title still there); its Q quits.
$XWIN shot "$wid" "$WORK_DIR/small.ppm" || fail "no screenshot"
[ "$(count_colour "$WORK_DIR/small.ppm" 170 170 170)" -gt 0 ] || fail "the plot shows no light grey stars"
$XWIN key "$wid" shift+m || fail "could not send keys"
ok=""
for i in $(seq 40); do
  $XWIN shot "$wid" "$WORK_DIR/menu.ppm" 2>/dev/null &&
    [ "$(count_colour "$WORK_DIR/menu.ppm" 170 170 170)" = 0 ] &&
    [ "$(count_colour "$WORK_DIR/menu.ppm" 255 85 85)" -ge 100 ] && { ok=1; break; }
  sleep 0.05
done
[ -n "$ok" ] || fail "Shift+M did not open the main menu"

$XWIN key "$wid" q || fail "could not send keys"
wait_for_exit 5
[ "$ORBELIA_EXIT" = 0 ] || fail "exit code $ORBELIA_EXIT after q in the menu, expected 0"
[ ! -s "$WORK_DIR/stdout" ] || fail "unexpected output: $(head -c 200 "$WORK_DIR/stdout")"
echo "PASS"
