#!/usr/bin/env bash
# Runs one Windows test, COMMAND..., in the Wine a Japanese Windows user has:
# ANSI code page 932 and an X server. Where the caller (scripts/test-win32.sh)
# has started them it uses its prefix and X server; run alone (ctest -R NAME)
# it boots a prefix and starts an Xvfb of its own and ends them afterwards,
# so the default prefix, in code page 1252, and the desktop's display are
# never used.
#
# Usage: under_wine.sh COMMAND...
set -uo pipefail
support=$(dirname "$0")/../support
source "$support/wine.sh"
source "$support/xserver.sh"

own=
cleanup() {
  stop_xserver
  if [[ -n "$own" ]]; then
    stop_wine
    rm -rf "$own"
  fi
}
trap cleanup EXIT

if [[ -z "${WINEPREFIX:-}" || "${TESVANI_WINE_PREFIX:-}" != "$WINEPREFIX" ]]; then
  own=$(mktemp -d /tmp/tesvani-wine.XXXXXX)
  start_wine "$own"
fi
[[ -n "${DISPLAY:-}" && "${TESVANI_X_DISPLAY:-}" == "$DISPLAY" ]] || start_xserver || exit 1
"$@"
