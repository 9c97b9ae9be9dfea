# shellcheck shell=bash
# Counting the results of a shell test, sourced by each one:
# check NAME COMMAND... runs COMMAND, prints its outcome and returns its status;
# report [LABEL] prints the closing "N passed, M failed" line and fails when
# anything did. The rest are commands to check with.
passed=0
failed=0

check() {
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok     $name"
  else
    failed=$((failed + 1))
    echo "FAILED $name"
    return 1
  fi
}

report() {
  echo "${1:+$1: }$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
}

same() { cmp -s "$1" "$2"; }
equal() { [[ "$1" == "$2" ]] || { echo "       got:      $1"; echo "       expected: $2"; false; }; }
absent() { [[ ! -e "$1" && ! -L "$1" ]] || { echo "       still there: $1"; false; }; }
sorted_lines() { printf '%s\n' "$@" | LC_ALL=C sort; }
regular_files() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }

log_on_failure() {  # log_on_failure LOG COMMAND...: runs COMMAND, output in LOG, shown if it fails
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { cat "$log"; false; }
}
