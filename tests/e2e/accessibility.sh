#!/usr/bin/env bash
# The launcher as a screen reader meets it: the real program beside its
# settings file on a private X server, with a private session bus and the
# accessibility bus on it; accessibility.py reads and works it through AT-SPI.
# A test association sends every file the desktop is asked to open to a
# recorder, which writes down its arguments.
set -u
program=$1
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"

start_xserver || exit 1

source "$(dirname "$0")/../support/desktop.sh"
private_desktop "$work" text/plain application/vnd.ms-excel
mkdir -p "$work/app" "$work/docs" "$work/cwd"

source "$(dirname "$0")/../support/accessibility_bus.sh"
start_accessibility_bus || exit 1

cp "$program" "$work/app/tesvani"
/usr/bin/python3 "$(dirname "$0")/accessibility.py" "$work"
