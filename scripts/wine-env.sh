# shellcheck shell=bash
# The Wine environment of Quintic's Windows tests, sourced by every script that runs Wine
# (scripts/wine-prefix, scripts/wine-run, scripts/screenshot-windows, tests/windows/*.sh):
# wine_environment PREFIX exports it for a prefix. Debian's 64-bit loader itself (the wine wrapper
# would look for a 32-bit Wine first); quiet unless WINEDEBUG says otherwise; no menu entries or
# file associations on the host's desktop and no offer to fetch Mono or Gecko unless
# WINEDLLOVERRIDES says otherwise.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
# shellcheck source=../tests/e2e/wait_budget.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/wait_budget.sh"

wine_environment() {
  [ -x "$WINE" ] || { echo "Wine is not installed (package wine64)" >&2; return 1; }
  export WINELOADER=$WINE WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
}

# end_wine_session PREFIX: ends every Wine process of the prefix and waits for its server to exit,
# each within the wait budget. A prefix made next may get the same inode, and with it the same
# server socket; and no program of the prefix outlives the X server it drew on.
end_wine_session() {
  [ -d "$1" ] || return 0
  WINEPREFIX=$1 timeout "$QUINTIC_WAIT_SECONDS" "$WINESERVER" -k 2>/dev/null || true
  WINEPREFIX=$1 timeout "$QUINTIC_WAIT_SECONDS" "$WINESERVER" -w 2>/dev/null || true
}

# wine_prefix_pids PREFIX PATTERN: the processes whose command line matches PATTERN (pgrep -f) and
# that run in PREFIX, one a line: other prefixes, of other tests, may run the same program at once.
wine_prefix_pids() {
  local pid
  for pid in $(pgrep -f "$2"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$1" && echo "$pid"
  done
  return 0
}
