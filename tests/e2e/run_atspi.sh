#!/usr/bin/env bash
# AT-SPI flows on the real quintic (tests/e2e/atspi_flow.py) on a display of its own, under one
# private session bus: run_atspi.sh wayland|xcb QUINTIC FLOW... On Wayland it starts a headless
# weston and, for the flow that ends with results on screen (degrees), keeps a screenshot of it in
# the working folder.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 wayland|xcb QUINTIC FLOW..." >&2; exit 2; }
platform=$1 quintic=$(realpath "$2")
shift 2
flows=("$@")
here=$(cd "$(dirname "$0")" && pwd)
# weston, the bus and the program end on their own after this even if the test is killed outright.
lifetime=240

run=$(mktemp -d "${TMPDIR:-/tmp}/quintic-atspi.XXXXXX")
chmod 700 "$run"
weston_pid=''
cleanup() {
  local status=$?
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  if [ "$status" -ne 0 ]; then
    for log in "$run"/quintic.log "$run"/weston.log; do
      [ -s "$log" ] && { echo "--- $(basename "$log"):" >&2; tail -n 40 "$log" >&2; }
    done
  fi
  rm -rf "$run"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Settings of a desktop session would change the style, fonts or scale.
unset QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
  QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI XDG_CURRENT_DESKTOP DESKTOP_SESSION DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$run" QT_QPA_PLATFORM="$platform" LC_ALL=ru_RU.UTF-8
shot_dir=''
case $platform in
  wayland)
    unset DISPLAY
    # --debug lets weston-screenshooter take the screen.
    timeout -k 5 "$lifetime" weston --backend=headless-backend.so --use-pixman \
      --socket=wayland-quintic --width=1024 --height=768 --idle-time=0 --debug \
      >"$run/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 400); do
      [ -S "$run/wayland-quintic" ] && break
      kill -0 "$weston_pid" 2>/dev/null || break
      sleep 0.05
    done
    [ -S "$run/wayland-quintic" ] || { echo "weston did not start" >&2; exit 1; }
    export WAYLAND_DISPLAY=wayland-quintic
    if [[ " ${flows[*]} " == *" degrees "* ]]; then
      shot_dir="$run/shot"
      mkdir "$shot_dir"
    fi
    launch=()
    ;;
  xcb)
    unset WAYLAND_DISPLAY DISPLAY
    launch=("$here/../../scripts/with-display")
    ;;
  *)
    echo "no platform $platform" >&2
    exit 2
    ;;
esac

timeout -k 5 "$lifetime" "${launch[@]}" dbus-run-session -- \
  /usr/bin/python3 "$here/atspi_flow.py" ${shot_dir:+--screenshots "$shot_dir"} "$quintic" \
  "${flows[@]}" </dev/null

if [ -n "$shot_dir" ]; then
  shots=("$shot_dir"/*.png)
  [ -f "${shots[0]}" ] || { echo "weston-screenshooter left no picture" >&2; exit 1; }
  shot="$PWD/wayland-degrees.png"
  mv "${shots[0]}" "$shot"
  # The note under the roots is the window's only pure red: no red, no window drawn.
  red=$(convert "$shot" -fill black +opaque red -fill white -opaque red \
    -format '%[fx:round(mean*w*h)]' info:)
  if [ "$red" -le 50 ]; then
    echo "the screenshot $shot shows no window ($red red pixels)" >&2
    exit 1
  fi
  echo "Screenshot of the window: $shot ($red red pixels of the note)"
fi
