#!/usr/bin/env bash
# ./run as a user runs it, from a folder of their own, on a build that is
# up to date (this build's folder, through ORBELIA_BUILD_DIR): it prints
# nothing of the build and starts the program in that folder, so the
# settings screen saves ORBELIA.DAT there and not in the checkout. A build
# that fails gets all of its output and exit code 1, and no program.
# Usage: run_command.sh path/to/orbelia (of the build to use)
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"
SOURCE_DIR=$(cd "$WINDOW_TESTS_DIR/../.." && pwd)
BUILD_DIR=$(dirname "$ORBELIA")
[ -f "$BUILD_DIR/CMakeCache.txt" ] || fail "$BUILD_DIR is not a build folder"

# The checkout's own ORBELIA.DAT, if it has one, must stay as it is.
checkout_file() {
  if [ -e "$SOURCE_DIR/ORBELIA.DAT" ]; then stat -c '%s %Y' "$SOURCE_DIR/ORBELIA.DAT"; else echo none; fi
}

make_work_dir
before=$(checkout_file)

# A build that cannot be done: its whole answer, then the exit code 1.
mkdir "$WORK_DIR/broken" && : >"$WORK_DIR/broken/CMakeCache.txt"
(cd "$WORK_DIR" && ORBELIA_BUILD_DIR="$WORK_DIR/broken" exec "$SOURCE_DIR/run" </dev/null \
  >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr")
code=$?
[ "$code" = 1 ] || fail "a failed build gave exit code $code"
[ ! -s "$WORK_DIR/stdout" ] || fail "a failed build wrote to standard output"
grep -q '^Error: .*Cache' "$WORK_DIR/stderr" || fail "the build's own error is not shown"
tail -1 "$WORK_DIR/stderr" | grep -q '^run: the build failed$' || fail "no closing line after the build's error"

start_xvfb
(cd "$WORK_DIR" && ORBELIA_BUILD_DIR="$BUILD_DIR" exec "$SOURCE_DIR/run" </dev/null \
  >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr") &
ORBELIA_PID=$!
wid=$(wait_for_window 60) || exit 1

# No ORBELIA.DAT in the folder: the menu (cyan). C, the four questions kept
# as they are, P: the file is saved where ./run was started.
$XWIN wait-colour "$wid" 0 170 170 10 || fail "the menu (cyan) never appeared"
$XWIN key "$wid" c || fail "could not press c"
sleep 0.3
$XWIN key "$wid" Return Return Return Return p || fail "could not answer the settings screen"
for i in $(seq 50); do
  [ -s "$WORK_DIR/ORBELIA.DAT" ] && break
  sleep 0.1
done
[ "$(stat -c %s "$WORK_DIR/ORBELIA.DAT" 2>/dev/null)" = 40 ] || fail "no ORBELIA.DAT of 40 bytes where ./run was started"
[ "$(checkout_file)" = "$before" ] || fail "the checkout's ORBELIA.DAT changed"
sleep 0.3
$XWIN key "$wid" q
wait_for_exit 5
[ "$ORBELIA_EXIT" = 0 ] || fail "exit code $ORBELIA_EXIT after q"
[ ! -s "$WORK_DIR/stdout" ] || fail "./run printed: $(head -c 300 "$WORK_DIR/stdout")"
[ ! -s "$WORK_DIR/stderr" ] || fail "./run printed on standard error: $(head -c 300 "$WORK_DIR/stderr")"
echo "PASS"
