# The session that scripts/screenshot and scripts/screenshot-windows picture, and what they do with
# the picture. Sourced; the caller sets PICTURE (docs/NAME.png), REFRESH (the command that makes it),
# CHECK (true for --check) and LEFT and TOP (the window frame's width at the left and top).
# shellcheck shell=bash

# The waits, the window search and the keys of the end-to-end flows, with their one time budget.
# shellcheck source=../tests/e2e/steps.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/steps.sh"
readonly CAPTION=$MAIN_CAPTION
# Pings the program answers between two pictures of the window that must agree.
readonly ROUND_TRIPS=20

# Says why the session failed; with --check, the window as it is then stays in the current folder.
fail() {
  echo "$(basename "$0"): $*" >&2
  if $CHECK && [ -n "${WINDOW:-}" ] && import -window "$WINDOW" "$PWD/$(basename "$PICTURE")"; then
    echo "The window as it is now: $PWD/$(basename "$PICTURE")" >&2
  fi
  exit 1
}

# Runs a command until it succeeds; fails with WHAT once the budget is spent.
wait_for() {
  local what=$1
  shift
  wait_until "$@" || fail "$what within $WAIT_SECONDS s"
}

# The window captioned CAPTION, in WINDOW.
window_shown() {
  WINDOW=$(search_windows --name "^$CAPTION\$" | head -n 1) && [ -n "$WINDOW" ]
}

# Waits for the window and for the keyboard focus in it: the program has set itself up then (the
# focus is in B) and the keys reach it.
wait_for_window() {
  wait_for "no window captioned «$CAPTION» appeared" window_shown
  wait_for "the window did not take the keyboard focus" has_focus "$WINDOW"
}

# The window's pixels, as a PPM file.
grab() {
  import -window "$WINDOW" -depth 8 "ppm:$1" || fail "the window could not be read"
}

# Grabs the window into $1 and tells whether it shows the check rows: the last one's field, white,
# at (700, 510) of the form, where the bare form is grey.
check_rows_shown() {
  grab "$1"
  [ "$(convert "$1" -format "%[hex:p{$((LEFT + 700)),$((TOP + 510))}]" info:)" = FFFFFF ]
}

# A person's solve of x⁵ − 5x³ + 4x − 2 = 0 (three real roots and a complex pair), then the check
# rows. A already holds 1 and the focus is in B, so B to F are typed, each closed by Enter; Enter in
# F solves. From F the form's tab order leads to D, the five root fields, «Вычислить», the two
# presets and «Проверка» (the hidden check rows are passed over): ten Tabs, then Space presses it.
# The pointer rests on the bare form beside «Проверка» all the while, so that no control is ever
# drawn hovered, which the program would undo only when it sees the pointer leave.
solve_and_check() {
  local coefficient
  xdo mousemove --window "$WINDOW" --sync $((LEFT + 60)) $((TOP + 372))
  for coefficient in 0 -5 0 4 -2; do
    xdo type --delay 60 -- "$coefficient"
    xdo key --delay 60 Return
  done
  xdo key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
}

# Grabs the window into FILE once it shows the check rows and has drawn all it had to. The keys
# reach the program in order, so the check rows come last; still a picture may be taken while a
# drawing is half sent, and the next one, with the program's round trips between, would differ.
grab_settled() {
  local out=$1 before=$1.before deadline
  wait_for "the check rows did not appear" check_rows_shown "$out"
  deadline=$(($(now) + WAIT_SECONDS * 1000000))
  while :; do
    mv "$out" "$before"
    x_state ping "$WINDOW" "$ROUND_TRIPS" "$WAIT_SECONDS" || fail "the program stopped answering"
    grab "$out"
    cmp -s "$before" "$out" && break
    [ "$(now)" -lt "$deadline" ] || fail "the window was still changing after $WAIT_SECONDS s"
  done
  rm -f "$before"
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
  echo "$(basename "$0"): $PICTURE is not what the program shows now: $pixels.
The window as it is now: $fresh
If the change is meant, refresh the picture with $REFRESH and commit it." >&2
  exit 1
}
