#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# and Qt tests and the end-to-end tests of the Linux build, then the Windows
# build's tests under Wine; then builds the Debian package and the Windows zip
# and checks them; last, the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a minute of fuzzing for each fuzz target.
# Every stage runs even when one before it failed; the run ends with a line a
# stage (passed, failed or skipped, and why) and "N passed, M failed",
# counting the stages, and fails when any stage did.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

summaries=()
passed=0
failed=0

# The closing count of a stage's log: CTest's lines, summed, or else the
# last "N passed, M failed" line a test script prints.
counted() {
  local log=$1 total=0 failures=0 line
  while read -r line; do
    [[ "$line" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]] || continue
    failures=$((failures + BASH_REMATCH[1]))
    total=$((total + BASH_REMATCH[2]))
  done < <(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log")
  if ((total > 0)); then
    echo "$((total - failures)) tests passed, $failures failed"
  else
    grep -Eo '[0-9]+ passed, [0-9]+ failed' "$log" | tail -n 1
  fi
}

# stage NAME COMMAND...: runs COMMAND, its output shown and kept, and notes
# the outcome.
stage() {
  local name=$1 log status count
  shift
  log=$work/${name// /-}.log
  echo "=== $name"
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  count=$(counted "$log")
  if ((status == 0)); then
    passed=$((passed + 1))
    summaries+=("$name: passed${count:+ ($count)}")
  else
    failed=$((failed + 1))
    summaries+=("$name: FAILED (exit status $status${count:+; $count})")
  fi
}

skip() {  # skip NAME WHY
  summaries+=("$1: skipped ($2)")
}

linux_tests() {
  cmake -S . -B build -DBUILD_TESTING=ON &&
    cmake --build build -j "$(nproc)" &&
    ctest --test-dir build --output-on-failure -j "$(nproc)" -LE packages
}

stage "dependencies" bash scripts/install-deps.sh --tests
stage "Linux tests" linux_tests
stage "Windows tests" bash scripts/test-win32.sh
if [[ "$(id -u)" -eq 0 ]] || command -v sudo >/dev/null; then
  stage "packages" bash scripts/test-packages.sh
else
  skip "packages" "they install the package in a throwaway root: run as root, or install sudo"
fi
stage "hardening" bash scripts/test-hardening.sh

echo "=== summary"
printf '%s\n' "${summaries[@]}"
echo "$passed passed, $failed failed"
((failed == 0))
