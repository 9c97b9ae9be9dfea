#!/usr/bin/env bash
# Builds the Windows program and its tests in build-win32 and runs every
# Windows test under Wine: the unit tests, the settings reader against the
# system's, the checks of tesvani.exe itself and the end-to-end tests on a
# private X server, all in one Wine prefix and one Xvfb. Installs what is
# missing first (scripts/install-deps.sh --tests). One test alone needs no set-up:
# `ctest --test-dir build-win32 -R NAME` gives it a prefix and an Xvfb of its
# own (tests/win32/under_wine.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests
cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake -DBUILD_TESTING=ON
cmake --build build-win32 -j "$(nproc)"

work=$(mktemp -d /tmp/tesvani-win32.XXXXXX)
source tests/support/xserver.sh
source tests/support/wine.sh
cleanup() {
  # Every Windows process this run started lives in its own prefix.
  stop_wine
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

start_wine "$work"
start_xserver

status=0
ctest --test-dir build-win32 --output-on-failure -j "$(nproc)" -LE packages |
  tee "$work/ctest.log" || status=$?
summary=$(grep -E '^[0-9]+% tests passed' "$work/ctest.log" || true)
if [[ "$summary" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
  echo "Windows tests: $((BASH_REMATCH[2] - BASH_REMATCH[1])) passed, ${BASH_REMATCH[1]} failed"
else
  echo "Windows tests: 0 passed, 1 failed (no test results)"
  status=1
fi
exit "$status"
