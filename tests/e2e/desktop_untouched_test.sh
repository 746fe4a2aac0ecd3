#!/usr/bin/env bash
# No flow opens a window on the display of whoever runs the tests. On a stand-in for that desktop,
# an X server named in DISPLAY as a desktop's is, the package's start and a typing flow run, each
# of which must move to an X server of its own; a watcher on the stand-in sees every window made
# there, and must see none but its own mark. desktop_untouched_test.sh QUINTIC
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 QUINTIC" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QUINTIC_STAND_IN_DESKTOP:-}" ]; then
  exec "$here/../../scripts/with-private-x" --lifetime-waits 7 \
    env QUINTIC_STAND_IN_DESKTOP=1 bash "$0" "$(realpath "$1")"
fi
# From here on the server is a desktop: nothing names it as a private one.
unset QUINTIC_PRIVATE_DISPLAY QUINTIC_STAND_IN_DESKTOP
quintic=$1
FLOW=desktop
# shellcheck source=steps.sh
source "$here/steps.sh"
prepare_run

STEP='watch the desktop'
mkfifo "$RUN_DIR/watcher.in"
x_state watch <"$RUN_DIR/watcher.in" >"$RUN_DIR/made" &
# The watcher ends when this script, which holds its input open, ends.
exec 9>"$RUN_DIR/watcher.in"
wait_until grep -qx watching "$RUN_DIR/made" || fail "the watcher did not start"

STEP='the package start'
PATH="$(dirname "$quintic"):$PATH" QUINTIC_WM_CLASS=quintic \
  bash "$here/../package/start_unpacked.sh" quintic "$quintic" || fail "the package start failed"
STEP='a typing flow'
LC_ALL=ru_RU.UTF-8 bash "$here/run_flow.sh" "$quintic" , quadratic || fail "the flow failed"

STEP='count the windows made on the desktop'
mark=$(x_state mark) || fail "the mark could not be made"
# Events come in order: once the watcher has seen the mark, it has seen every window made before.
wait_until grep -qx "$mark" "$RUN_DIR/made" || fail "the watcher never saw its mark $mark"
made=$(grep -vx -e watching -e "$mark" "$RUN_DIR/made" || true)
[ -z "$made" ] || fail "windows were made on the desktop $DISPLAY: $(tr '\n' ' ' <<<"$made")"
echo "PASS: nothing but the mark was made on the desktop $DISPLAY"
