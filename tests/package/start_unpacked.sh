#!/usr/bin/env bash
# Runs on an X server: starts COMMAND, checks that it is the unpacked program, that its window comes
# up with its caption, and that the desktop can match the window to the menu entry by its class.
# start_unpacked.sh COMMAND EXPECTED_PATH, with QUINTIC_WM_CLASS from the entry's StartupWMClass.
set -euo pipefail
command=$1 expected=$2
[ "$(command -v "$command")" = "$expected" ] || { echo "$command is not $expected" >&2; exit 1; }
runtime=$(mktemp -d "${TMPDIR:-/tmp}/quintic-runtime.XXXXXX")
env -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR \
  XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb LC_ALL=ru_RU.UTF-8 \
  timeout -k 5 60 "$command" >"$runtime/log" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --class "^$QUINTIC_WM_CLASS\$" |
  head -n 1 || true)
if [ -z "$window" ]; then
  echo "no window of class $QUINTIC_WM_CLASS appeared; output of the program:" >&2
  cat "$runtime/log" >&2
  exit 1
fi
caption=$(xdotool getwindowname "$window")
[ "$caption" = 'Решение алгебраического уравнения пятой степени' ] ||
  { echo "window caption «$caption»" >&2; exit 1; }
echo "window $window of class $QUINTIC_WM_CLASS: «$caption»"
