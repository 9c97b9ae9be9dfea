#!/usr/bin/env bash
# The build holds the includes to the layers: a core source that includes a
# header of the Linux platform's own folder does not compile, while one that
# includes the platform's interface does, with GCC and with clang (whose
# words for a missing header differ). Usage: includes_point_down.sh BUILD
set -uo pipefail
source "$(dirname "$0")/../support/checks.sh"
build=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

sideways=$(cmake --build "$build" --target tesvani_includes_sideways 2>&1)
check "an include into the platform's folder from the core does not build" \
  grep -Eq "platform/linux/menu_value\.h('? file not found|: No such file or directory)" <<<"$sideways" ||
  echo "$sideways"
check "an include of the platform's interface from the core builds" \
  log_on_failure "$log" cmake --build "$build" --target tesvani_includes_down
report layers
