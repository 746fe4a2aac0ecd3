#!/usr/bin/env bash
# Starts COMMAND on an X server of its own, as the end-to-end flows start the program, and checks
# that it is the unpacked program, that its window comes up with its caption, and that the desktop
# can match the window to the menu entry by its class: start_unpacked.sh COMMAND EXPECTED_PATH,
# with QUINTIC_WM_CLASS from the entry's StartupWMClass.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 COMMAND EXPECTED_PATH" >&2; exit 2; }
FLOW=package
export LC_ALL=ru_RU.UTF-8
# shellcheck source=../e2e/steps.sh
source "$(dirname "$0")/../e2e/steps.sh"
# Never on the desktop of whoever runs the checks.
run_on_private_display "$@"

prepare_run
STEP='find the command'
QUINTIC=$(command -v "$1") || fail "no command $1 on the PATH"
expect_equal "the program that $1 runs" "$2" "$QUINTIC"
start_program
STEP='match the window to the menu entry'
[ "$(find_window 0 --class "^${QUINTIC_WM_CLASS:?}\$")" = "$MAIN" ] ||
  fail "the window's class is not the entry's StartupWMClass $QUINTIC_WM_CLASS"
echo "PASS: window $MAIN of class $QUINTIC_WM_CLASS: «$(xdotool getwindowname "$MAIN")»"
