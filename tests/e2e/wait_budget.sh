# shellcheck shell=bash
# The one time budget of the end-to-end flows, sourced by each flow's script: how long one awaited
# event (a window mapped, a focus change, a copy, a window manager taking the screen) may take
# before the flow gives up. A flow waits for events, never for a time; only a failing one waits
# the budget out, so it leaves room for a machine many times slower than an idle one. Set
# QUINTIC_WAIT_SECONDS to change it; flows written in Python read it from the environment.
export QUINTIC_WAIT_SECONDS=${QUINTIC_WAIT_SECONDS:-30}
# The seconds of N such waits: what bounds the life of a server, a compositor or a program that a
# test starts, which must end on its own even if the test is killed outright, and must outlive the
# test on a machine slow enough to need a larger budget.
waits() {
  echo $(($1 * QUINTIC_WAIT_SECONDS))
}
