# The steps that every script driving a window on X shares, sourced by the flows here, the package
# checks (tests/package, tests/windows) and the screenshots (scripts/screenshot-steps.sh): the wait
# budget and the waits on the X server's state (x_state.py), the move to an X server of its own, a
# run's set-up and clean-up, starting quintic or a window manager, keys and clicks through xdotool,
# field texts read back through the X selections with xclip, the message dialog, and a failure
# report with the screen as it was. The caller sets FLOW, and QUINTIC before start_program.
# shellcheck shell=bash

readonly MAIN_CAPTION='Решение алгебраического уравнения пятой степени'
readonly DIALOG_CAPTION='Quintic'
# shellcheck source=wait_budget.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_budget.sh"
readonly WAIT_SECONDS=$QUINTIC_WAIT_SECONDS
# The X server and quintic end on their own after this even if the flows are killed outright: a
# script's flows take no more than this many waits' time on a machine that needs the budget.
LIFETIME_SECONDS=$(waits 8)
readonly LIFETIME_SECONDS
# Stands on a selection until the program replaces it: a copy that never happens cannot pass for
# the text of an earlier one.
readonly MARKER='(nothing was copied)'
# How a copy is seen to have happened: the marker is gone, or (set where the flow says why) the
# selection has a new owner.
COPY_SEEN_BY=marker

# The form description quintic is built from: where each control lies in the window.
FORM="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../app" && pwd)/main_window.ui"
readonly FORM

SHOT='' RUN_DIR='' QUINTIC_PID='' HOLDER_PID='' WM_PID='' MAIN='' DIALOG='' STEP='start'

fail() {
  {
    printf 'FAIL (%s, LC_ALL=%s) at step "%s":\n%s\n' "$FLOW" "${LC_ALL:-}" "$STEP" "$*"
    if [ -n "$MAIN" ] && dialog_open; then
      echo "A dialog captioned \"$DIALOG_CAPTION\" is open (a message or an error)."
    fi
  } >&2
  if [ -n "$MAIN" ] && command -v import >/dev/null; then
    import -window root "$SHOT" 2>/dev/null && echo "Screen at the failure: $SHOT" >&2
  fi
  exit 1
}

# Microseconds since the epoch (EPOCHREALTIME writes the locale's decimal separator).
now() {
  echo "${EPOCHREALTIME/[.,]/}"
}

# Runs a command every 50 ms until it succeeds; false once WAIT_SECONDS have passed.
wait_until() {
  local deadline=$(($(now) + WAIT_SECONDS * 1000000))
  until "$@"; do
    [ "$(now)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Ends a process that this script started. timeout(1) passes TERM on to the program it runs.
stop_process() {
  local pid=$1 tries=60
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
    sleep 0.05
    tries=$((tries - 1))
  done
  # timeout(1) leads its own process group, so KILL reaches the program behind it as well.
  kill -KILL -- "-$pid" "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  local status=$?
  stop_process "$HOLDER_PID"
  stop_process "$QUINTIC_PID"
  stop_process "$WM_PID"
  if [ "$status" -ne 0 ] && [ -s "$RUN_DIR/quintic.log" ]; then
    echo "--- output of quintic:" >&2
    cat "$RUN_DIR/quintic.log" >&2
  fi
  [ -n "$RUN_DIR" ] && rm -rf "$RUN_DIR"
  exit "$status"
}

readonly STEPS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Runs the flow script that calls it again on an X server of its own, unless it already runs on
# one: a flow never types into the desktop of whoever runs the tests.
run_on_private_display() {
  if [ "${QUINTIC_PRIVATE_DISPLAY:-}" != "${DISPLAY:-unset}" ]; then
    exec "$STEPS_DIR/../../scripts/with-private-x" --lifetime "$LIFETIME_SECONDS" bash "$0" "$@"
  fi
}

# Sets up the run of one flow: the clean-up on any exit, the picture a failure leaves (one from an
# earlier run would mislead), the tools, the run's private folder.
prepare_run() {
  STEP='prepare'
  SHOT="$PWD/e2e-$FLOW-${LC_ALL:-C}.png"
  rm -f "$SHOT"
  trap cleanup EXIT
  trap 'echo "interrupted" >&2; exit 130' INT
  trap 'echo "terminated" >&2; exit 143' TERM
  local tool
  for tool in xdotool xclip timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (packages xdotool, xclip, coreutils)"
  done
  [ -z "$RUN_DIR" ] || rm -rf "$RUN_DIR"
  RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quintic-e2e.XXXXXX")
}

# Starts a window manager (evilwm or openbox) and waits until it manages the screen: until then a
# window that maps is not its own, and the manager, once it starts, may take the focus from it.
start_window_manager() {
  STEP="start $1"
  local config=()
  case $1 in
    evilwm) ;;
    openbox) config=(--config-file /dev/null) ;;
    *) echo "no window manager named $1" >&2; exit 2 ;;
  esac
  command -v "$1" >/dev/null || fail "$1 is not installed (package $1)"
  timeout -k 5 "$LIFETIME_SECONDS" "$1" "${config[@]}" >"$RUN_DIR/wm.log" 2>&1 &
  WM_PID=$!
  wait_until manager_ready_or_gone "$WM_PID" || fail "$1 did not take the screen within $WAIT_SECONDS s"
  kill -0 "$WM_PID" 2>/dev/null || fail "$1 did not start: $(cat "$RUN_DIR/wm.log")"
}

manager_ready_or_gone() {
  ! kill -0 "$1" 2>/dev/null || x_state window-manager
}

# Ends the program after a flow that passed, so that the next one starts it afresh.
end_program() {
  STEP='end quintic'
  stop_process "$QUINTIC_PID"
  QUINTIC_PID='' MAIN='' DIALOG=''
  wait_until no_window_left || fail "the window of the ended program is still on the screen"
}

# Reads the X server's state (x_state.py); Debian's own Python starts in a tenth of the time of
# others that may come first on the PATH, and the flows ask often.
x_state() {
  /usr/bin/python3 -I "$STEPS_DIR/x_state.py" "$@"
}

# Prints the visible windows whose name (--name RE) or class (--class RE) matches, as `xdotool
# search --onlyvisible` does; false when there is none. xdotool dies on the X error of a window
# destroyed during its walk, as Wine's helper windows are while it starts, and so read as "no such
# window"; x_state.py passes such a window over.
search_windows() {
  local found
  found=$(x_state find "$@") || fail "the windows on $DISPLAY could not be read"
  [ -n "$found" ] && printf '%s\n' "$found"
}

# The first window that search_windows ARGS finds within SECONDS.
find_window() {
  local seconds=$1 found=''
  shift
  local deadline=$(($(now) + seconds * 1000000))
  until found=$(search_windows "$@" | head -n 1) && [ -n "$found" ]; do
    [ "$(now)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
  echo "$found"
}

no_window_left() {
  ! search_windows --class '^quintic$' >/dev/null
}

has_focus() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

dialog_open() {
  search_windows --name "^$DIALOG_CAPTION\$" >/dev/null
}

dialog_closed() {
  ! dialog_open
}

# Starts quintic and waits until its window holds the keyboard focus, which is when it has set
# itself up (A holds "1", the focus is in B).
start_program() {
  STEP='start quintic'
  # Settings of a desktop session would change the style, fonts or scale, and so where things are.
  "$STEPS_DIR/../../scripts/without-desktop-settings" QT_QPA_PLATFORM=xcb \
    timeout -k 5 "$LIFETIME_SECONDS" "$QUINTIC" >"$RUN_DIR/quintic.log" 2>&1 &
  QUINTIC_PID=$!
  # Found by its class, not its caption: a wrong caption then fails below with both texts shown,
  # rather than as a window that never appeared.
  MAIN=$(find_window "$WAIT_SECONDS" --class '^quintic$') || MAIN=''
  [ -n "$MAIN" ] || fail "no quintic window appeared within $WAIT_SECONDS s"
  expect_equal 'window caption' "$MAIN_CAPTION" "$(xdotool getwindowname "$MAIN")"
  wait_until has_focus "$MAIN" || fail "the window never got the keyboard focus"
}

# Sends input through xdotool; a failure here means the X server or the tool is gone.
xdo() {
  xdotool "$@" || fail "xdotool $* failed"
}

# Types characters one key at a time, as a person does; none goes through an input method.
type_text() {
  STEP="type '$1'"
  local text=$1 i c names=()
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case $c in
      [[:digit:][:lower:]]) names+=("$c") ;;
      .) names+=(period) ;;
      ,) names+=(comma) ;;
      -) names+=(minus) ;;
      *) fail "the flow types '$c', which has no key here" ;;
    esac
  done
  xdo key --delay 15 "${names[@]}"
}

# Presses keys given by their xdotool names (Return, Tab, shift+Tab, End …).
press() {
  STEP="press $*"
  xdo key --delay 15 "$@"
}

# The window coordinates of a control, "left top width height", as the form places it.
control_box() {
  awk -v name="$1" '
    /<widget / { inside = index($0, "name=\"" name "\"") > 0 }
    inside && /<rect>/ { gsub(/<[^>]*>/, " "); print $1, $2, $3, $4; exit }' "$FORM"
}

click() {
  STEP="click $1"
  local -a box
  read -r -a box <<<"$(control_box "$1")"
  [ "${#box[@]}" -eq 4 ] || fail "the form $FORM places no control named $1"
  xdo mousemove --window "$MAIN" $((box[0] + box[2] / 2)) $((box[1] + box[3] / 2)) click 1
}

selection_is() {
  [ "$(xclip -o -selection "$1" 2>/dev/null)" = "$2" ]
}

selection_is_not() {
  ! selection_is "$@"
}

# Puts the marker on a selection, presses the keys that select or copy in the focused field, and
# sets COPIED to what the program put on that selection.
copy_with() {
  local selection=$1
  shift
  if [ "$COPY_SEEN_BY" = owner ]; then
    local owner
    owner=$(selection_owner "$selection") || fail "the owner of the $selection selection could not be read"
    xdo key --delay 15 "$@"
    wait_until owner_is_not "$selection" "$owner" ||
      fail "the $selection selection got no new owner after the keys $* (an empty field, or the keys went elsewhere)"
  else
    printf '%s' "$MARKER" | xclip -quiet -selection "$selection" -i >/dev/null 2>&1 &
    HOLDER_PID=$!
    wait_until selection_is "$selection" "$MARKER" || fail "xclip could not take the $selection selection"
    xdo key --delay 15 "$@"
    wait_until selection_is_not "$selection" "$MARKER" ||
      fail "nothing reached the $selection selection after the keys $* (an empty field, or the keys went elsewhere)"
  fi
  COPIED=$(xclip -o -selection "$selection") || fail "the $selection selection could not be read"
  # The holder ends when it loses the selection; this only reaps it.
  stop_process "$HOLDER_PID"
  HOLDER_PID=''
}

# The X window that owns a selection, 0 when none does.
selection_owner() {
  x_state selection-owner "$1"
}

owner_is_not() {
  local owner
  owner=$(selection_owner "$1") && [ "$owner" != 0 ] && [ "$owner" != "$2" ]
}

# The text of the focused field. A coefficient field drops Ctrl+letter, so its text is selected
# with shift+Home and read from the primary selection; a result field copies with Ctrl+A, Ctrl+C.
read_focused() {
  case $1 in
    Edit[1-6]) copy_with primary End shift+Home ;;
    *) copy_with clipboard ctrl+a ctrl+c ;;
  esac
}

expect_equal() {
  [ "$2" = "$3" ] || fail "$1:
  expected: «$2»
  actual:   «$3»"
}

# Clicks a field, copies its text and compares it with the expected one.
expect_text() {
  click "$1"
  STEP="read $1"
  read_focused "$1"
  expect_equal "text of $1" "$2" "$COPIED"
}

# Reads the field that holds the focus (reached with Tab).
expect_focused_text() {
  STEP="read the focused $1"
  read_focused "$1"
  expect_equal "text of $1 (focused by Tab)" "$2" "$COPIED"
}

# Compares a field's text with an extended regular expression.
expect_text_matching() {
  click "$1"
  STEP="read $1"
  read_focused "$1"
  [[ $COPIED =~ $2 ]] || fail "text of $1:
  expected to match: $2
  actual:            «$COPIED»"
}

# Waits for the program's message dialog, captioned with the application title, to take the focus.
expect_dialog() {
  STEP='wait for the message dialog'
  DIALOG=$(find_window "$WAIT_SECONDS" --name "^$DIALOG_CAPTION\$") || DIALOG=''
  [ -n "$DIALOG" ] || fail "no dialog captioned \"$DIALOG_CAPTION\" appeared"
  wait_until has_focus "$DIALOG" || fail "the dialog never got the keyboard focus"
}

# After the dialog is gone the keys must reach the main window again.
expect_dialog_closed() {
  wait_until dialog_closed || fail "the dialog is still open after: $STEP"
  wait_until has_focus "$MAIN" || fail "the main window did not get the focus back after the dialog"
}

close_dialog_with_return() {
  press Return
  expect_dialog_closed
}

# OK is the dialog's one button, at its bottom right (Qt 6 Fusion layout of a message box).
close_dialog_with_click() {
  STEP='click OK in the dialog'
  local key value width=0 height=0
  while IFS='=' read -r key value; do
    case $key in
      WIDTH) width=$value ;;
      HEIGHT) height=$value ;;
    esac
  done < <(xdotool getwindowgeometry --shell "$DIALOG")
  xdo mousemove --window "$DIALOG" $((width - 51)) $((height - 22)) click 1
  expect_dialog_closed
}
