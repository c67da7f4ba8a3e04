#!/usr/bin/env bash
# Without any display the program cannot start its graphics: it writes the
# two lines of its graphics error and ends with exit code 1.
# Usage: no_display.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"

make_work_dir
write_settings 0 0 0 2000 0
(cd "$WORK_DIR" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  timeout 20 "$ORBELIA" </dev/null >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr")
code=$?
[ "$code" = 1 ] || fail "exit code $code, expected 1"
mapfile -t lines <"$WORK_DIR/stdout"
[ "${#lines[@]}" = 2 ] || fail "expected two lines, got ${#lines[@]}"
case "${lines[0]}" in
  "Graphics Error: "?*) ;;
  *) fail "first line: '${lines[0]}'" ;;
esac
[ "${lines[1]}" = "Sorry, this program only runs on VGA equipped computers." ] ||
  fail "second line: '${lines[1]}'"
echo "${lines[0]}"
echo "PASS"
