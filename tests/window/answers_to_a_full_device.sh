#!/usr/bin/env bash
# --help and --version into a device that refuses writes (a private node of
# the "full" device in the test's folder): a one-line message and exit 2, as
# GNU tools answer, never 0; into a file, the text and 0.
# Usage: answers_to_a_full_device.sh path/to/orbelia
ORBELIA=${1:?usage: $0 path/to/orbelia}
source "$(dirname "$0")/xvfb.bash"

make_work_dir
for option in --help --version; do
  "$ORBELIA" "$option" >"$WORK_DIR/answer" 2>"$WORK_DIR/stderr" || fail "$option into a file: exit $?"
  [ -s "$WORK_DIR/answer" ] || fail "$option wrote nothing"
done
if ! python3 -c 'import os, stat, sys; os.mknod(sys.argv[1], stat.S_IFCHR | 0o666, os.makedev(1, 7))' \
    "$WORK_DIR/full" 2>/dev/null || ! (printf x >"$WORK_DIR/full") 2>&1 | grep -q "No space left"; then
  echo "SKIP: cannot make a private full device here"
  echo "PASS"
  exit 0
fi
for option in --help --version; do
  "$ORBELIA" "$option" >"$WORK_DIR/full" 2>"$WORK_DIR/stderr"
  code=$?
  [ "$code" = 2 ] || fail "$option into a full device: exit $code"
  mapfile -t lines <"$WORK_DIR/stderr"
  [ "${#lines[@]}" = 1 ] && [ "${lines[0]}" = "orbelia: write error: No space left on device" ] ||
    fail "$option: standard error '${lines[*]}'"
done
echo "PASS"
