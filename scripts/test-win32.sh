#!/usr/bin/env bash
# Builds the Windows program and its tests in build-win32 and runs every
# Windows test under Wine: the unit tests, the settings reader against the
# system's, the checks of tesvani.exe itself and the end-to-end tests on a
# private X server. Installs nothing (scripts/install-deps.sh --tests does).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake -DBUILD_TESTING=ON
cmake --build build-win32 -j "$(nproc)"

work=$(mktemp -d /tmp/tesvani-win32.XXXXXX)
mkdir -p "$work/locale"
source tests/support/xserver.sh
cleanup() {
  # Every Windows process this run started lives in its own prefix.
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

# ja_JP.UTF-8 gives Wine ANSI code page 932; compiled here where the system
# has not installed it, so that Wine also maps Japanese file names to UTF-8.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8'; then
  if localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null; then
    export LOCPATH=$work/locale
  else
    echo "note: no ja_JP.UTF-8 locale (package locales): Japanese file names won't reach Windows programs" >&2
  fi
fi
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

# A prefix of this run's own.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
wineserver -w

start_xserver

status=0
ctest --test-dir build-win32 --output-on-failure -j "$(nproc)" | tee "$work/ctest.log" || status=$?
summary=$(grep -E '^[0-9]+% tests passed' "$work/ctest.log" || true)
if [[ "$summary" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
  echo "Windows tests: $((BASH_REMATCH[2] - BASH_REMATCH[1])) passed, ${BASH_REMATCH[1]} failed"
else
  echo "Windows tests: 0 passed, 1 failed (no test results)"
  status=1
fi
exit "$status"
