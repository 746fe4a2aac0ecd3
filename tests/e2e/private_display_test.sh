#!/usr/bin/env bash
# The private X server takes every client, also one that connects while another leaves: two
# streams of short clients overlap on it, as the flows' tools and a program just started do. A
# server that resets when its last client leaves drops some of them.
set -euo pipefail
if [ "${QUINTIC_PRIVATE_DISPLAY:-}" != "${DISPLAY:-unset}" ]; then
  exec "$(dirname "$0")/../../scripts/with-private-x" --lifetime-waits 4 bash "$0" "$@"
fi
command -v xdotool >/dev/null || { echo "xdotool is not installed (package xdotool)" >&2; exit 1; }

readonly CLIENTS=300
stream() {
  local dropped=0 i
  for ((i = 0; i < CLIENTS; i++)); do
    xdotool getdisplaygeometry >/dev/null 2>&1 || dropped=$((dropped + 1))
  done
  echo "$dropped"
}
stream >"$XDG_RUNTIME_DIR/a" &
first=$!
second=$(stream)
wait "$first"
dropped=$(($(cat "$XDG_RUNTIME_DIR/a") + second))
if [ "$dropped" -ne 0 ]; then
  echo "FAIL: the server on $DISPLAY dropped $dropped of $((2 * CLIENTS)) clients" >&2
  exit 1
fi
echo "PASS: $((2 * CLIENTS)) overlapping clients connected"
