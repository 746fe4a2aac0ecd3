# shellcheck shell=bash
# The Wine environment of Quintic's Windows tests, sourced by every script that runs Wine
# (scripts/wine-prefix, scripts/wine-run, tests/windows/installed_flow.sh): wine_environment PREFIX
# exports it for a prefix. Debian's 64-bit loader itself (the wine wrapper would look for a 32-bit
# Wine first); quiet unless WINEDEBUG says otherwise; no menu entries or file associations on the
# host's desktop and no offer to fetch Mono or Gecko unless WINEDLLOVERRIDES says otherwise.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

wine_environment() {
  [ -x "$WINE" ] || { echo "Wine is not installed (package wine64)" >&2; return 1; }
  export WINELOADER=$WINE WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
}
