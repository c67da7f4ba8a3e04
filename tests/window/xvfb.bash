# Shared by the window tests and the start-up benchmark (sourced, not run):
# a private virtual X server, a scratch directory with a settings file, the
# program started in it, and the checks the tests make.
#
# Needs: Xvfb and python3 (the helper xwin.py talks to the X server through
# libX11 with ctypes: it finds, shoots, types into, resizes and closes windows).

WINDOW_TESTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The program is started from the scratch directory: make its path absolute.
if [ -n "${ORBELIA:-}" ]; then
  ORBELIA=$(realpath "$ORBELIA") || { echo "FAIL: no program at $ORBELIA" >&2; exit 1; }
  [ -x "$ORBELIA" ] || { echo "FAIL: $ORBELIA is not executable" >&2; exit 1; }
fi
XWIN="python3 $WINDOW_TESTS_DIR/xwin.py"

XVFB_PID=""
ORBELIA_PID=""
WORK_DIR=""

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$WORK_DIR" ] && [ -d "$WORK_DIR" ]; then
    for f in "$WORK_DIR"/stdout "$WORK_DIR"/stderr; do
      [ -s "$f" ] && { echo "--- $(basename "$f") of the program:" >&2; head -c 2000 "$f" >&2; echo >&2; }
    done
  fi
  exit 1
}

cleanup() {
  if [ -n "$ORBELIA_PID" ] && kill -0 "$ORBELIA_PID" 2>/dev/null; then
    kill "$ORBELIA_PID" 2>/dev/null
    wait "$ORBELIA_PID" 2>/dev/null
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  [ -n "$WORK_DIR" ] && rm -rf "$WORK_DIR"
}
trap cleanup EXIT

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/install-deps.sh test)"
  done
}

# A fresh scratch directory; the program runs in it.
make_work_dir() {
  WORK_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orbelia-window.XXXXXX") || fail "no scratch directory"
}

# ORBELIA.DAT in the scratch directory: five little-endian doubles (time
# zone, latitude, longitude, atlas epoch, opening screen).
write_settings() {
  python3 -c 'import struct, sys; sys.stdout.buffer.write(struct.pack("<5d", *map(float, sys.argv[1:])))' \
    "$@" >"$WORK_DIR/ORBELIA.DAT" || fail "cannot write ORBELIA.DAT"
  [ "$(stat -c %s "$WORK_DIR/ORBELIA.DAT")" = 40 ] || fail "ORBELIA.DAT is not 40 bytes"
}

# Starts Xvfb on a display number it picks itself (-displayfd) and exports
# DISPLAY. The screen has room for the doubled 1280 x 960 picture.
start_xvfb() {
  need Xvfb python3
  local number_file="$WORK_DIR/display"
  : >"$number_file"
  Xvfb -displayfd 3 -screen 0 1400x1100x24 -nolisten tcp -noreset 3>"$number_file" \
    >"$WORK_DIR/xvfb.log" 2>&1 </dev/null &
  XVFB_PID=$!
  local i
  for i in $(seq 200); do
    if [ -s "$number_file" ] && grep -q '^[0-9][0-9]*$' "$number_file"; then
      export DISPLAY=":$(head -1 "$number_file")"
      unset WAYLAND_DISPLAY
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK_DIR/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.05
  done
  fail "Xvfb did not report its display within 10 s"
}

# Starts the program in the scratch directory, with no standard input.
start_orbelia() {
  (cd "$WORK_DIR" && exec "$ORBELIA" </dev/null >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr") &
  ORBELIA_PID=$!
}

# True while the program runs (a process that has ended but was not yet
# waited for counts as ended).
orbelia_running() {
  local stat
  [ -n "$ORBELIA_PID" ] || return 1
  stat=$(cat "/proc/$ORBELIA_PID/stat" 2>/dev/null) || return 1
  # The state is the field after the command name in parentheses.
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}

# Waits up to $1 seconds for the program to end; sets ORBELIA_EXIT.
wait_for_exit() {
  local i steps=$(( $1 * 20 ))
  for i in $(seq "$steps"); do
    if ! orbelia_running; then
      wait "$ORBELIA_PID"
      ORBELIA_EXIT=$?
      ORBELIA_PID=""
      return 0
    fi
    sleep 0.05
  done
  fail "the program did not end within $1 s"
}

# The program's window id once it is shown (fails after $1 seconds).
wait_for_window() {
  local wid
  wid=$($XWIN find Orbelia "$1") || fail "no window titled Orbelia within $1 s"
  orbelia_running || fail "the program ended while its window was awaited"
  echo "$wid"
}

# Pixels of colour R G B in a PPM screenshot.
count_colour() {
  $XWIN count "$1" "$2" "$3" "$4"
}

ppm_size() {
  head -c 40 "$1" | sed -n 2p
}
