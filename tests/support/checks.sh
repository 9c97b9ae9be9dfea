# Counting the results of a shell test, sourced by each one:
# check NAME COMMAND... runs COMMAND, prints its outcome and returns its status;
# report [LABEL] prints the closing "N passed, M failed" line and fails when
# anything did.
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
