#!/usr/bin/env bash
# A whole session with the real program in a virtual X server, driven by key
# strokes: no ORBELIA.DAT, so it opens on the menu; I, a typed date, time and
# place, and the plot for them (the white chart frame, the Sun's yellow disc
# where that instant puts it); M back to the menu; C, every question
# answered and P; ORBELIA.DAT then holds the typed values in 40 bytes; Q.
# Started again it opens straight on a plot, as the saved file says; Q.
# Usage: session.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"

# Pixels of colour R G B inside the box X1 Y1 X2 Y2 (inclusive) of a PPM.
count_in_box() {
  python3 - "$@" <<'PY'
import sys
path, x1, y1, x2, y2, r, g, b = sys.argv[1], *map(int, sys.argv[2:])
with open(path, "rb") as f:
    data = f.read()
# Binary PPM: "P6", width, height, maximum value, one blank, then the pixels.
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    start = pos
    while not data[pos:pos + 1].isspace():
        pos += 1
    fields.append(data[start:pos])
pos += 1
width, height = int(fields[1]), int(fields[2])
want = bytes((r, g, b))
n = 0
for y in range(max(y1, 0), min(y2, height - 1) + 1):
    row = data[pos + 3 * width * y: pos + 3 * width * (y + 1)]
    for x in range(max(x1, 0), min(x2, width - 1) + 1):
        if row[3 * x: 3 * x + 3] == want:
            n += 1
print(n)
PY
}

# The picture is shown at twice its size: screen pixel (x, y) covers
# (2x, 2y) .. (2x + 1, 2y + 1) of a screenshot.
WHITE="255 255 255"
YELLOW="255 255 85"

# White pixels on the top edge of the chart frame, screen row 34 from x = 37
# to 639: 1206 of them at twice the size. The menu has nothing there.
frame_pixels() {
  count_in_box "$1" 74 68 1279 68 $WHITE
}

shot() {
  $XWIN shot "$wid" "$WORK_DIR/$1.ppm" || fail "no screenshot ($1)"
}

# Waits up to $1 seconds for the plot's frame ($2 = yes) or for a screen
# without it ($2 = no); leaves the last screenshot as $3.ppm.
wait_for_frame() {
  local i n
  for i in $(seq $(( $1 * 10 ))); do
    shot "$3"
    n=$(frame_pixels "$WORK_DIR/$3.ppm")
    if [ "$2" = yes ] && [ "$n" -ge 1200 ]; then return 0; fi
    if [ "$2" = no ] && [ "$n" -eq 0 ]; then return 0; fi
    sleep 0.1
  done
  fail "after $1 s the chart frame has $n white pixels (waiting for frame: $2)"
}

# Keys go straight to the window through the X helper: xdotool can lose a key
# sent to a program restarted on the same X server.
type_keys() {
  local text=$1 keys=() c i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case $c in
      .) keys+=(period) ;;
      -) keys+=(minus) ;;
      ' ') keys+=(space) ;;
      *) keys+=("$c") ;;
    esac
  done
  $XWIN key "$wid" "${keys[@]}" || fail "could not type $text"
}
press() {
  $XWIN key "$wid" "$@" || fail "could not press $*"
}
quit_key() {
  $XWIN key "$wid" q 2>/dev/null
  wait_for_exit 5
}
# One field: its text, then Enter.
field() {
  type_keys "$1"
  press Return
}

make_work_dir
start_xvfb
start_orbelia
wid=$(wait_for_window 10) || exit 1

# 1. No settings file: the menu, with its yellow key letters and cyan lines.
$XWIN wait-colour "$wid" 0 170 170 10 || fail "the menu (cyan) never appeared"
wait_for_frame 5 no menu
[ "$(count_in_box "$WORK_DIR/menu.ppm" 440 280 455 295 $YELLOW)" -gt 0 ] ||
  fail "no yellow key letter P at (220, 140) on the menu"
[ ! -e "$WORK_DIR/ORBELIA.DAT" ] || fail "ORBELIA.DAT exists before the settings screen ran"

# 2. Manual input: 1994 November 1, 20:00 local, time zone 5 (US Eastern),
# latitude 41 15' N, longitude 74 W, atlas epoch 2000. The Sun then stands
# at about R.A. 14h 28m, Dec. -14 deg 38': chart point (238, 129), screen
# point (276, 164).
press i
sleep 0.3
field 1994.1101
field 20
field 5
field 41.15
field 74
field 2000
wait_for_frame 15 yes plot
sun=$(count_in_box "$WORK_DIR/plot.ppm" 530 306 574 350 $YELLOW)
echo "chart frame: $(frame_pixels "$WORK_DIR/plot.ppm") white pixels; Sun's disc: $sun yellow pixels"
[ "$sun" -ge 300 ] || fail "only $sun yellow pixels where the typed instant puts the Sun"
# Where today's Sun would stand in late December (R.A. about 18h) there is
# no disc: the plot is for the typed instant, not the clock.
other=$(count_in_box "$WORK_DIR/plot.ppm" 278 266 322 318 $YELLOW)
[ "$other" -lt 100 ] || fail "$other yellow pixels at the December Sun's place"

# 3. M: the menu again, drawn on a cleared screen.
press m
wait_for_frame 5 no menu2

# 4. C: the settings-file screen. Time zone 5, latitude 41.1500, longitude
# 74, atlas epoch 1950, and P: open on the plot from now on.
press c
sleep 0.3
field 5
field 41.1500
field 74
field 1950
press p
for i in $(seq 50); do
  [ -s "$WORK_DIR/ORBELIA.DAT" ] && break
  sleep 0.1
done
[ "$(stat -c %s "$WORK_DIR/ORBELIA.DAT" 2>/dev/null)" = 40 ] || fail "ORBELIA.DAT is not 40 bytes"
values=$(python3 -c 'import struct, sys; print(*struct.unpack("<5d", open(sys.argv[1], "rb").read()))' \
  "$WORK_DIR/ORBELIA.DAT")
echo "ORBELIA.DAT: $values"
[ "$values" = "5.0 41.25 74.0 1950.0 0.0" ] || fail "ORBELIA.DAT holds $values"

# 5. Back on the menu; Q ends the program.
wait_for_frame 5 no menu3
quit_key
[ "$ORBELIA_EXIT" = 0 ] || fail "exit code $ORBELIA_EXIT after q, expected 0"

# 6. Started again, the file says: straight to a plot, no menu. The X server
# drops the first run's window once it has seen that program go; until then
# a search could find the old window under the same id.
for i in $(seq 50); do
  $XWIN find Orbelia 0.05 >/dev/null 2>&1 || break
  sleep 0.1
done
start_orbelia
wid=$(wait_for_window 10) || exit 1
wait_for_frame 15 yes second
wid=$(wait_for_window 10) || exit 1
[ "$(count_in_box "$WORK_DIR/second.ppm" 440 280 455 295 $YELLOW)" = 0 ] ||
  fail "the menu's yellow key letter P is on the first screen"
quit_key
[ "$ORBELIA_EXIT" = 0 ] || fail "exit code $ORBELIA_EXIT after the second q, expected 0"
[ ! -s "$WORK_DIR/stdout" ] || fail "unexpected output: $(head -c 200 "$WORK_DIR/stdout")"
echo "PASS"
