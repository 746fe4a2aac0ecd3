#!/usr/bin/env bash
# End-to-end flows of the Windows packages under Wine, each in a fresh Wine prefix on an X server of
# its own, typed into with xdotool and read back through the clipboard:
#   installed_flow.sh installer SETUP_EXE LINUX_QUINTIC
#     installs silently, starts the program that the Start menu entry names, solves a quintic typed
#     with the "," separator, compares every root text, check row and Mathcad text with what the
#     Linux program shows for the same keys, checks the help page beside the program, then
#     uninstalls and checks that nothing is left;
#   installed_flow.sh portable ZIP
#     unpacks the zip, finds the help page beside its program and starts the program, which must
#     load Qt from its own folder alone.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 installer SETUP_EXE LINUX_QUINTIC | portable ZIP" >&2; exit 2; }
FLOW=$1
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
export LC_ALL=ru_RU.UTF-8

# shellcheck source=../e2e/wait_budget.sh
source "$top/tests/e2e/wait_budget.sh"
# On an X server of its own, which ends with the flow, or even if the flow is killed outright after
# six waits' budgets and two minutes: a flow that fails waits one budget out and its end two (the
# Wine session's), and a machine slow enough to need a larger budget takes longer for the rest too.
if [ "${QUINTIC_PRIVATE_DISPLAY:-}" != "${DISPLAY:-unset}" ]; then
  exec "$top/scripts/with-private-x" --lifetime $((6 * QUINTIC_WAIT_SECONDS + 120)) bash "$0" "$@"
fi
# shellcheck source=../e2e/steps.sh
source "$top/tests/e2e/steps.sh"
# shellcheck source=../../scripts/wine-env.sh
source "$top/scripts/wine-env.sh"

WINE_PID=''

# Runs a Windows program in the flow's prefix, with Wine's error messages; only what the program's
# own folder holds is on its DLL search path.
wine_run() {
  env -u WINEPATH "$WINE" "$@"
}

cleanup() {
  local status=$?
  stop_process "$HOLDER_PID"
  stop_process "$QUINTIC_PID"
  stop_process "$WINE_PID"
  stop_process "$WM_PID"
  end_wine_session "${PREFIX:-}"
  if [ "$status" -ne 0 ] && [ -s "$RUN_DIR/quintic.log" ]; then
    echo "--- output of the program:" >&2
    tail -n 40 "$RUN_DIR/quintic.log" >&2
  fi
  [ -n "$RUN_DIR" ] && rm -rf "$RUN_DIR"
  exit "$status"
}

# A fresh prefix as a Windows user's profile: Times New Roman stands in by Liberation Serif there.
make_prefix() {
  STEP='make a Wine prefix'
  PREFIX=$RUN_DIR/prefix
  export WINEDEBUG=-all,err+all
  wine_environment "$PREFIX" || fail "Wine cannot run here"
  "$top/scripts/wine-prefix" "$PREFIX" || fail "the Wine prefix could not be made"
  PROFILE=$PREFIX/drive_c/users/$(id -un)
}

# Starts a Windows program and waits for its main window to hold the keyboard focus. A program
# that shows no window fails the flow with what Wine and the X server were doing.
start_windows_program() {
  STEP="start $1"
  wine_run "$@" >"$RUN_DIR/quintic.log" 2>&1 &
  WINE_PID=$!
  MAIN=$(find_window "$WAIT_SECONDS" --name "^$MAIN_CAPTION\$") || MAIN=''
  if [ -z "$MAIN" ]; then
    local state='has ended'
    kill -0 "$WINE_PID" 2>/dev/null && state='still runs'
    fail "no window captioned \"$MAIN_CAPTION\" appeared within $WAIT_SECONDS s; the program $state.
Windows shown:
$(shown_window_names)
Processes of the prefix (state, kernel wait, command):
$(prefix_processes)"
  fi
  wait_until has_focus "$MAIN" || fail "the window never got the keyboard focus"
  # Wine's clipboard bridge imports whatever another X client puts on the clipboard, and a marker
  # put there before each copy raced the program's own copy: the import emptied the clipboard just
  # after the program had filled it, or left the bridge deaf to the program's later copies (traced
  # on a busy machine). Nothing but the program copies here; each of its copies gives the X
  # clipboard a new owner window, which shows that the copy happened.
  COPY_SEEN_BY=owner
}

# The names of the named windows on the screen, one a line.
shown_window_names() {
  local window name
  for window in $(search_windows --name ''); do
    name=$(xdotool getwindowname "$window" 2>/dev/null) || continue
    [ -z "$name" ] || printf '%s: «%s»\n' "$window" "$name"
  done
}

# Ends the Windows program as its user would, with Alt+F4, and waits for it to exit.
close_windows_program() {
  STEP='close the window with Alt+F4'
  press alt+F4
  wait_until process_ended "$WINE_PID" || fail "the program did not end after Alt+F4"
  wait "$WINE_PID" || fail "the program ended with status $?"
  WINE_PID=''
}

# Types x⁵ − 2,5x⁴ + 3,75x² − x + 0,5 = 0 from B down the Enter chain, D typed with ".", and reads
# the roots, the check rows and the Mathcad texts into RESULTS, one a line. Equal roots show that
# D was read as 3,75 on both systems; the Linux program shows it (Wine offers no primary selection).
solve_and_read() {
  type_text '-2,5'
  press Return
  type_text 0
  press Return
  type_text 3.75
  press Return
  type_text -1
  press Return
  type_text '0,5'
  press Return # Enter in F solves
  RESULTS=''
  local field
  for field in Edit7 Edit8 Edit9 Edit10 Edit11; do
    expect_text_matching "$field" '^-?[0-9]'
    RESULTS+="$field $COPIED"$'\n'
  done
  click Button4
  for field in Edit12 Edit13 Edit14 Edit15 Edit16; do
    expect_text_matching "$field" '^Для x[1-5]:'
    RESULTS+="$field $COPIED"$'\n'
  done
  click Button7
  for field in Edit7 Edit8 Edit9 Edit10 Edit11; do
    expect_text_matching "$field" '^[-0-9.Ei*+]+$'
    RESULTS+="mathcad $field $COPIED"$'\n'
  done
}

flow_installer() {
  local setup=$1 linux_quintic=$2
  make_prefix

  # What the Linux program shows for the same keys.
  QUINTIC=$linux_quintic
  start_program
  solve_and_read
  local linux_results=$RESULTS
  expect_text Edit4 '3,75'
  stop_process "$QUINTIC_PID"
  QUINTIC_PID=''

  STEP='install silently'
  wine_run "$(winepath_of "$setup")" /S || fail "the installer ended with status $?"
  local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quintic'
  local link="$PROFILE/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quintic.lnk"
  [ -f "$link" ] || fail "the installer made no Start menu entry «Quintic» ($link)"
  local target
  target=$(lnkinfo "$link" | sed -n 's/^[[:space:]]*Local path[[:space:]]*: //p' | head -n 1)
  expect_equal 'target of the Start menu entry' \
    'C:\users\'"$(id -un)"'\AppData\Local\Programs\Quintic\quintic.exe' "$target"
  [ -f "$PROFILE/AppData/Local/Programs/Quintic/quintic.exe" ] || fail "quintic.exe is not where the entry points"
  expect_help_page_beside "$PROFILE/AppData/Local/Programs/Quintic/quintic.exe"
  local name
  for name in DisplayName DisplayIcon UninstallString QuietUninstallString; do
    registry_value "$key" "$name" >/dev/null || fail "the uninstall entry has no $name"
  done
  expect_equal 'DisplayName' Quintic "$(registry_value "$key" DisplayName)"

  start_windows_program "$target"
  # The title follows the program's file: the message for the empty B is captioned «Quintic».
  click Button1
  expect_dialog
  close_dialog_with_return
  solve_and_read
  expect_equal 'texts on Windows (left) and on Linux (right)' "$linux_results" "$RESULTS"
  close_windows_program

  STEP='uninstall silently'
  local uninstall
  uninstall=$(registry_value "$key" QuietUninstallString)
  [[ $uninstall =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "QuietUninstallString is not a quoted program and its arguments: $uninstall"
  # The uninstaller runs a copy of itself and returns at once; the files go a moment later.
  # shellcheck disable=SC2086 # the arguments, as the command line has them
  wine_run "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} || fail "the uninstaller ended with status $?"
  wait_until test ! -e "$PROFILE/AppData/Local/Programs/Quintic" ||
    fail "the uninstaller left $(find "$PROFILE/AppData/Local/Programs/Quintic" | head -n 5)"
  [ ! -e "$link" ] || fail "the uninstaller left the Start menu entry"
  ! registry_value "$key" DisplayName >/dev/null || fail "the uninstaller left its entry in the list of programs"
}

flow_portable() {
  local zip
  zip=$(realpath "$1")
  make_prefix
  STEP='unpack the zip'
  mkdir "$RUN_DIR/unpacked"
  (cd "$RUN_DIR/unpacked" && cmake -E tar xf "$zip") || fail "the zip could not be unpacked"
  local exe
  exe=$(find "$RUN_DIR/unpacked" -name quintic.exe | head -n 1)
  [ -n "$exe" ] || fail "the zip holds no quintic.exe"
  expect_help_page_beside "$exe"
  start_windows_program "$exe"
  STEP='look at what the program loaded'
  local pid='' loaded
  read -r pid < <(wine_prefix_pids "$PREFIX" 'quintic\.exe') || true
  [ -n "$pid" ] || fail "no process of quintic.exe in the prefix $PREFIX"
  loaded=$(grep -oE '/[^ ]+$' "/proc/$pid/maps" | sort -u)
  # Qt and the MinGW runtime from the unpacked folder, and no library of the Linux Qt.
  local dll
  for dll in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll; do
    grep -qx "$(dirname "$exe")/$dll" <<<"$loaded" || fail "$dll was not loaded from the zip's folder:
$loaded"
  done
  ! grep -E 'libQt6|/usr/x86_64-w64-mingw32/|/usr/lib/gcc/' <<<"$loaded" ||
    fail "the program loaded the libraries above from outside its folder"
  # The title follows the program's file: the message for the empty B is captioned «Quintic».
  click Button1
  expect_dialog
  close_dialog_with_return
  close_windows_program
}

# The window's note names help\Algebra.htm: the page must stand there, beside the program, as the
# source tree holds it.
expect_help_page_beside() {
  local page
  page="$(dirname "$1")/help/Algebra.htm"
  [ -f "$page" ] || fail "no help\\Algebra.htm beside $1"
  cmp -s "$page" "$top/help/Algebra.htm" || fail "$page differs from help/Algebra.htm"
}

# Every process of the flow's Wine session, with its state and where in the kernel it waits.
prefix_processes() {
  local pid
  for pid in $(wine_prefix_pids "$PREFIX" '\.exe|wineserver'); do
    printf '%s %s %s %s\n' "$pid" "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" \
      "$(cat "/proc/$pid/wchan" 2>/dev/null)" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}

process_ended() {
  ! kill -0 "$1" 2>/dev/null
}

# The Windows path of a file of this machine.
winepath_of() {
  wine_run winepath -w "$1" 2>/dev/null | tr -d '\r'
}

# The data of one registry value; fails when there is none.
registry_value() {
  local out
  out=$(wine_run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r') || return 1
  sed -n "s/^ *$2 *REG_[A-Z_]* *//p" <<<"$out" | head -n 1 | grep .
}

declare -F "flow_$FLOW" >/dev/null || { echo "no flow named $FLOW" >&2; exit 2; }
prepare_run
trap cleanup EXIT
# A window manager, as every Windows desktop has one: without it Wine leaves the X focus to the
# pointer, and which window holds the keyboard could not be seen.
start_window_manager openbox
shift
"flow_$FLOW" "$@"
echo "PASS (windows $FLOW)"
