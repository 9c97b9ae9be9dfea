#!/usr/bin/env bash
# Every *.sh of the source tree, and the package's maintainer scripts: none
# with a warning from shellcheck, none with a line over 110 columns.
# Usage: shell_scripts.sh SOURCE
set -u
cd "$1" || exit 1
source tests/support/checks.sh
mapfile -t scripts < <(find . -name '*.sh' -not -path './build*' -not -path './.git/*' -printf '%P\n' |
  LC_ALL=C sort)
scripts+=(.ci/run debian/postinst debian/postrm)
check "there are scripts to check (${#scripts[@]})" test "${#scripts[@]}" -gt 10
check "shellcheck -S warning finds nothing" shellcheck -x -S warning "${scripts[@]}"
# Columns as an editor counts them: one a character, Japanese ones too.
long_lines() {
  python3 -c 'import sys
for name in sys.argv[1:]:
    for number, line in enumerate(open(name, encoding="utf-8"), 1):
        if len(line.rstrip("\n")) > 110: print(f"{name}:{number}: {len(line.rstrip())} columns")' "$@"
}
check "no line runs past 110 columns" equal "$(long_lines "${scripts[@]}")" ""
report "shell scripts"
