#!/usr/bin/env bash
# Every *.sh of the source tree, and the package's maintainer scripts: no
# shellcheck warning, no line over 110 columns.
# Usage: shell_scripts.sh SOURCE
set -u
cd "$1" || exit 1
source tests/support/checks.sh
mapfile -t scripts < <(find . -name '*.sh' -not -path './build*' -not -path './.git/*' -printf '%P\n' | LC_ALL=C sort)
scripts+=(.ci/run resources/debian/preinst resources/debian/postinst resources/debian/postrm)
check "there are scripts to check (${#scripts[@]})" test "${#scripts[@]}" -gt 10
check "shellcheck -S warning finds nothing" shellcheck -x -S warning "${scripts[@]}"
long_lines() { awk 'length > 110 { print FILENAME ":" FNR ": " length " columns" }' "$@"; }
check "no line runs past 110 columns" equal "$(LC_ALL=C.UTF-8 long_lines "${scripts[@]}")" ""
report "shell scripts"
