#!/usr/bin/env bash
# The manual pages format without a word from groff at the width lintian
# checks them at: in Japanese every line needs a break point groff can use.
# manual_pages.sh PAGE...
set -uo pipefail
source "$(dirname "$0")/../support/checks.sh"

formats_cleanly() {
  local messages
  messages=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null)
  [[ -z "$messages" ]] || { echo "$messages"; return 1; }
}

for page in "$@"; do
  check "${page##*/} formats without warnings" formats_cleanly "$page"
done
report manual_pages
