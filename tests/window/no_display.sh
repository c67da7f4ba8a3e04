#!/usr/bin/env bash
# Without any display the program cannot start its graphics: it writes the
# two lines of its graphics error, nothing else, and ends with exit code 1.
# Usage: no_display.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"

make_work_dir
write_settings 0 0 0 2000 0
mkdir -m 700 "$WORK_DIR/tmp" "$WORK_DIR/runtime" || fail "no scratch folders"

# Whatever XDG_RUNTIME_DIR holds (unset, not a path, a real folder), the
# program's own two lines are all it writes: no library's line on standard
# error comes before them, and no temporary folder is left behind.
for runtime in unset relative "$WORK_DIR/runtime"; do
  case $runtime in
    unset) runtime_env=(-u XDG_RUNTIME_DIR) ;;
    relative) runtime_env=(XDG_RUNTIME_DIR=run/user) ;;
    *) runtime_env=(XDG_RUNTIME_DIR="$runtime") ;;
  esac
  (cd "$WORK_DIR" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${runtime_env[@]}" \
    TMPDIR="$WORK_DIR/tmp" timeout 20 "$ORBELIA" </dev/null >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr")
  code=$?
  [ "$code" = 1 ] || fail "exit code $code, expected 1 (XDG_RUNTIME_DIR $runtime)"
  mapfile -t lines <"$WORK_DIR/stdout"
  [ "${#lines[@]}" = 2 ] || fail "expected two lines, got ${#lines[@]}"
  case "${lines[0]}" in
    "Graphics Error: "?*) ;;
    *) fail "first line: '${lines[0]}'" ;;
  esac
  [ "${lines[1]}" = "Sorry, this program only runs on VGA equipped computers." ] ||
    fail "second line: '${lines[1]}'"
  [ ! -s "$WORK_DIR/stderr" ] || fail "standard error (XDG_RUNTIME_DIR $runtime): $(head -c 300 "$WORK_DIR/stderr")"
  left=$(find "$WORK_DIR/tmp" "$WORK_DIR/runtime" -mindepth 1)
  [ -z "$left" ] || fail "left behind: $left"
done
echo "${lines[0]}"
echo "PASS"
