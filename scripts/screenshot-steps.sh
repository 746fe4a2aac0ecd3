# The session that scripts/screenshot and scripts/screenshot-windows picture, and what they do with
# the picture. Sourced; the caller sets PICTURE (docs/NAME.png), REFRESH (the command that makes it)
# and CHECK (true for --check), and calls start_budget before anything else.
# shellcheck shell=bash

readonly CAPTION='Решение алгебраического уравнения пятой степени'
# How long the whole session may take, from the program's start (with the Wine prefix before it) to
# the picture, before the script gives up and says what it was waiting for: a session takes about 1.5 s on Linux, 20 to 30 s
# under Wine with its new prefix.
readonly BUDGET_SECONDS=120
# The program answers a ping from the event loop that draws its window, after the events that came
# before it. Two pictures of the window that agree with this many answers between them show all it
# had to draw: more answers than the events that a click and a pointer move leave waiting.
readonly ROUND_TRIPS=20
STEPS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly STEPS

fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

start_budget() {
  DEADLINE=$((SECONDS + BUDGET_SECONDS))
}

# Seconds left of the budget, at least 1 for a last try.
seconds_left() {
  local left=$((DEADLINE - SECONDS))
  echo $((left > 0 ? left : 1))
}

# Runs a command until it succeeds; fails with WHAT once the budget is spent.
wait_for() {
  local what=$1
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$DEADLINE" ] || fail "$what within $BUDGET_SECONDS s"
    sleep 0.05
  done
}

# The window captioned CAPTION, in WINDOW. Polled rather than synced: xdotool dies on the X error
# of a window that Wine drops while it walks past it.
window_shown() {
  WINDOW=$(xdotool search --onlyvisible --name "^$CAPTION\$" 2>/dev/null | head -n 1) &&
    [ -n "$WINDOW" ]
}

focus_in_window() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WINDOW" ]
}

# Waits for the window and for the keyboard focus in it: the program has set itself up then (the
# focus is in B) and the keys reach it.
wait_for_window() {
  wait_for "no window captioned «$CAPTION» appeared" window_shown
  wait_for "the window did not take the keyboard focus" focus_in_window
}

# The window's pixels, as a PPM file.
grab() {
  import -window "$WINDOW" "ppm:$1" || fail "the window could not be read"
}

# Grabs the window into FILE once it has drawn all it had to: two pictures with the program's round
# trips between them agree.
grab_settled() {
  local out=$1 before=$1.before
  grab "$out"
  while :; do
    mv "$out" "$before"
    "$STEPS/x-round-trip" "$WINDOW" "$ROUND_TRIPS" "$(seconds_left)" ||
      fail "the program stopped answering"
    grab "$out"
    cmp -s "$before" "$out" && break
    [ "$SECONDS" -lt "$DEADLINE" ] || fail "the window was still changing after $BUDGET_SECONDS s"
  done
  rm -f "$before"
}

# A person's solve of x⁵ − 5x³ + 4x − 2 = 0 (three real roots and a complex pair): A already holds
# 1 and the focus is in B, so B to F are typed, each closed by Enter; Enter in F solves. Then a
# click on «Проверка» shows the check rows, and the pointer goes on to the bare form above it, so
# that no control is drawn hovered. It stays in the window: there the program sees it move as it
# sees the click, where Wine would notice it leaving only at its next look at the pointer. The keys
# and the pointer reach the program in order, through its own X connection, so the click comes
# after the solve. LEFT and TOP are the frame's width at the left and top of the window.
solve_and_check() {
  local left=$1 top=$2 coefficient
  for coefficient in 0 -5 0 4 -2; do
    xdotool type --delay 60 -- "$coefficient"
    xdotool key --delay 60 Return
  done
  # The form places «Проверка» at (8, 400), 113 × 41; nothing lies between (8, 346) and (130, 399).
  xdotool mousemove --window "$WINDOW" $((left + 64)) $((top + 420)) click 1
  xdotool mousemove --window "$WINDOW" --sync $((left + 60)) $((top + 372))
}

# Writes the settled window to PICTURE, or with --check compares it with PICTURE and, where they
# differ, leaves the window as it is now and the difference in the current folder and says how to
# refresh the picture.
finish() {
  local shot=$1 fresh diff name pixels
  name=$(basename "$PICTURE" .png)
  if ! $CHECK; then
    mkdir -p "$(dirname "$PICTURE")"
    # No time stamps in the file, so an unchanged window gives an unchanged file.
    convert "$shot" -strip "png:$PICTURE"
    echo "$PICTURE: $(identify -format '%wx%h' "$PICTURE")"
    return 0
  fi
  [ -f "$PICTURE" ] || fail "there is no $PICTURE to compare with: make it with $REFRESH"
  fresh=$PWD/$name.png
  diff=$PWD/$name-diff.png
  convert "$shot" -strip "png:$fresh"
  if [ "$(identify -format '%wx%h' "$fresh")" != "$(identify -format '%wx%h' "$PICTURE")" ]; then
    pixels="the window is $(identify -format '%wx%h' "$fresh"), the picture $(identify -format '%wx%h' "$PICTURE")"
  else
    pixels=$(compare -metric AE -highlight-color red -lowlight-color white "$PICTURE" "$fresh" \
      "$diff" 2>&1) && {
      rm -f "$fresh" "$diff"
      echo "$PICTURE shows what the program shows."
      return 0
    }
    pixels="$pixels pixels differ, within $(convert "$diff" -trim -format '%wx%h%X%Y' info:) (red in $diff)"
  fi
  fail "$PICTURE is not what the program shows now: $pixels.
The window as it is now: $fresh
If the change is meant, refresh the picture with $REFRESH and commit it."
}
