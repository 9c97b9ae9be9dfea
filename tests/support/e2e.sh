# shellcheck shell=bash
# The start of a Linux end-to-end test, sourced first: a work folder of the
# test's own in $work and the processes it starts, listed in pids, all ended
# at its exit, with its X server (xserver.sh) and the folder.
work=$(mktemp -d)
pids=()

end_e2e() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${pids[@]}" 2>/dev/null
  stop_xserver
  rm -rf "$work"
}
trap end_e2e EXIT

source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
