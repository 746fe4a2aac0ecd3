#!/usr/bin/env bash
# After a message or an error dialog closes, by Return, Escape or a click, the window is active
# again and the next key reaches the field the program names, under a window manager or none, with
# the pointer outside the window: focus_flow.sh QUINTIC WM, WM one of none, evilwm, openbox.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 QUINTIC none|evilwm|openbox" >&2; exit 2; }
QUINTIC=$1 WM=$2
FLOW="focus-$WM"

# shellcheck source=steps.sh
source "$(dirname "$0")/steps.sh"

run_on_private_display "$@"

# The pointer rests on the bare screen, where no window manager gives the focus to anything.
pointer_away() {
  xdo mousemove 1250 1000
}

dialog_released() {
  x_state released "$DIALOG"
}

# Gives the X focus to the root window, as a window manager does that leaves nothing focused; the
# keys go nowhere until a window takes the focus.
focus_to_nobody() {
  STEP='focus to nobody'
  xdo windowfocus "$(xdotool search --maxdepth 0 '')"
}

# Each close leaves the window active with the focus where the next key shows it.
flow_focus() {
  pointer_away
  press Return Return Return Return # B, C, D and E left empty: Enter walks to F
  press Return                      # and solves: B is missing
  expect_dialog
  close_dialog_with_return
  type_text 7
  expect_text Edit2 7 # the key went to B, the field the message named

  pointer_away
  press Return Return Return Return # C, D, E empty: the message names C this time
  press Return
  expect_dialog
  press Escape
  expect_dialog_closed
  type_text 5
  expect_text Edit3 5

  press Return Return Return # D and E are missing: the message names D
  press Return
  expect_dialog
  close_dialog_with_click
  pointer_away
  type_text 4
  expect_text Edit4 4

  # An error leaves the focus where it was: in F, after Enter there.
  click Edit5
  type_text 1
  press Return
  type_text -
  pointer_away
  press Return # F holds "-" alone, which the conversion refuses
  expect_dialog
  close_dialog_with_return
  type_text 1
  expect_text Edit6 -1

  # A window manager may finish with a closed dialog late and give the focus to nobody after the
  # window took it back; the window takes it again, however late that comes.
  click Edit2
  press End BackSpace
  click Button1 # B is empty again
  expect_dialog
  pointer_away
  close_dialog_with_return
  # Late: once the window manager has let go of the dialog, and so has done what it does then.
  wait_until dialog_released || fail "the window manager did not let go of the closed dialog"
  focus_to_nobody
  wait_until has_focus "$MAIN" || fail "the window did not take the focus back from nobody"
  type_text 8
  expect_text Edit2 8
}

prepare_run
[ "$WM" = none ] || start_window_manager "$WM"
start_program
flow_focus
echo "PASS ($FLOW, LC_ALL=${LC_ALL:-})"
