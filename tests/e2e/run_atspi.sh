#!/usr/bin/env bash
# AT-SPI flows on the real quintic (tests/e2e/atspi_flow.py) on a display of its own, under one
# private session bus: run_atspi.sh wayland|wayland-seat|mutter|xcb QUINTIC FLOW... wayland is a
# headless weston; wayland-seat a weston with a pointer and a keyboard (its X11 backend on a private
# Xvfb), and mutter the compositor of GNOME nested on a private Xvfb, for flows that click and type
# (scripts/with-wayland). On weston, for the flow that ends with results on screen (degrees), a
# screenshot is kept in the working folder.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 wayland|wayland-seat|mutter|xcb QUINTIC FLOW..." >&2; exit 2; }
platform=$1 quintic=$(realpath "$2")
shift 2
flows=("$@")
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts
# shellcheck source=wait_budget.sh
source "$here/wait_budget.sh"
# The compositor or X server, the bus and the program end on their own after this even if the test
# is killed outright: the flows take no more than this many waits' time.
lifetime=$(waits 8)

shots=$(mktemp -d "${TMPDIR:-/tmp}/quintic-atspi.XXXXXX")
trap 'rm -rf "$shots"' EXIT

# The session's bus and displays are not the test's; its settings go below (style, fonts, scale).
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY DISPLAY
export LC_ALL=ru_RU.UTF-8
shot_option=()
case $platform in
  wayland | wayland-seat)
    launch=("$scripts/with-wayland" --lifetime "$lifetime")
    [ "$platform" = wayland-seat ] && launch+=(--seat)
    [[ " ${flows[*]} " == *" degrees "* ]] && shot_option=(--screenshots "$shots")
    ;;
  mutter)
    launch=("$scripts/with-wayland" --compositor mutter --seat --lifetime "$lifetime")
    ;;
  xcb)
    export QT_QPA_PLATFORM=xcb
    launch=("$scripts/with-private-x" --lifetime "$lifetime")
    ;;
  *)
    echo "no platform $platform" >&2
    exit 2
    ;;
esac

timeout -k 5 "$lifetime" "$scripts/without-desktop-settings" "${launch[@]}" dbus-run-session -- \
  /usr/bin/python3 "$here/atspi_flow.py" "${shot_option[@]}" "$quintic" "${flows[@]}" </dev/null

if [ ${#shot_option[@]} -gt 0 ]; then
  pictures=("$shots"/*.png)
  [ -f "${pictures[0]}" ] || { echo "weston-screenshooter left no picture" >&2; exit 1; }
  shot="$PWD/$platform-degrees.png"
  mv "${pictures[0]}" "$shot"
  # The note under the roots is the window's only pure red: no red, no window drawn.
  red=$(convert "$shot" -fill black +opaque red -fill white -opaque red \
    -format '%[fx:round(mean*w*h)]' info:)
  if [ "$red" -le 50 ]; then
    echo "the screenshot $shot shows no window ($red red pixels)" >&2
    exit 1
  fi
  echo "Screenshot of the window: $shot ($red red pixels of the note)"
fi
