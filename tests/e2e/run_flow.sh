#!/usr/bin/env bash
# End-to-end flows on the real quintic, one after another on one X server, each on a program just
# started: run_flow.sh QUINTIC SEPARATOR FLOW..., where SEPARATOR is the decimal separator that the
# locale in LC_ALL gives the program.
set -euo pipefail

[ $# -ge 3 ] || { echo "usage: $0 QUINTIC SEPARATOR FLOW..." >&2; exit 2; }
QUINTIC=$1 SEP=$2
FLOWS=("${@:3}") FLOW=$3
# The separator key the locale does not use: the filter must turn it into SEP.
if [ "$SEP" = ',' ]; then OTHER='.'; else OTHER=','; fi
# One number text as the program writes it with this separator.
NUMBER="-?[0-9]+([${SEP}][0-9]+)?(E-?[0-9]+)?"

# shellcheck source=steps.sh
source "$(dirname "$0")/steps.sh"

run_on_private_display "$@"

# x² + 2x + 5 = 0 typed down the Enter chain from A; roots −1 ± 2i.
flow_quadratic() {
  press shift+Tab End BackSpace # from B back to A, and its "1" out
  type_text 0
  press Return
  type_text 0
  press Return
  type_text 0
  press Return # Enter in C goes to D, where Tab would go to E
  type_text "1${OTHER}0x${SEP}"
  expect_text Edit4 "1${SEP}0" # the separator substituted, the letter and the second one dropped
  press Return # from D, where the click above left the focus
  type_text 2
  press Return
  type_text 5
  press Return
  expect_text Edit7 '-1 +i*  2'
  expect_text Edit8 '-1 +i*  -2'
  click Button4
  expect_text Edit12 'Для x1:      0   +  i * 0'
  expect_text Edit13 'Для x2:      0   +  i * 0'
}

# x⁵ − 2 = 0 with A left at its "1"; the fifth root read by tabbing to it.
flow_quintic() {
  type_text "0${OTHER}0"
  expect_text Edit2 "0${SEP}0"
  press Return
  type_text 0
  press Return
  type_text 0
  press Return
  type_text 0
  press Return
  type_text -x-2
  expect_text Edit6 -2 # a minus only into an empty field, the letter never
  press Return
  press Tab Tab Tab Tab Tab Tab # F, D, then the root fields x1 to x5
  expect_focused_text Edit11 "1${SEP}14869835499704"
  click Button4
  expect_text_matching Edit16 "^Для x5:      $NUMBER\$"
}

# A missing coefficient stops the solve with a message; typing goes on in the field it names.
flow_missing_coefficient() {
  click Button1 # B is empty
  expect_dialog
  close_dialog_with_return
  type_text 0
  expect_text Edit2 0 # the key went to B, the field the message named
  press Return
  type_text 0
  press Return
  type_text 0
  press Return
  press Return # E left empty
  type_text -1000
  press Return
  expect_dialog
  close_dialog_with_click
  type_text 0
  expect_text Edit5 0 # and to E
  press Return
  press Return # F still holds -1000
  expect_text Edit11 "3${SEP}98107170553497"
}

for FLOW in "${FLOWS[@]}"; do
  declare -F "flow_$FLOW" >/dev/null || { echo "no flow named $FLOW" >&2; exit 2; }
done
for FLOW in "${FLOWS[@]}"; do
  prepare_run
  start_program
  "flow_$FLOW"
  end_program
  echo "PASS ($FLOW, LC_ALL=${LC_ALL:-})"
done
