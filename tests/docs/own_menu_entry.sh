#!/usr/bin/env bash
# The example menu entry for a user's own copy of the program, as the README
# shows it: a valid desktop entry that starts the copy in its own folder, so
# that the relative names of its menu are taken from there, with the
# launcher's icon.
# own_menu_entry.sh ENTRY APP_ID
set -uo pipefail
entry=$1
app_id=$2
source "$(dirname "$0")/../support/checks.sh"

value() { sed -n "s/^$1=//p" "$entry"; }

valid() {
  local findings
  findings=$(desktop-file-validate "$entry" 2>&1) || { echo "$findings"; return 1; }
  # Hints are advice; errors and warnings are faults.
  ! grep -E 'error:|warning:' <<<"$findings"
}
starts_in_the_copys_folder() {
  local exec_value path_value
  exec_value=$(value Exec)
  path_value=$(value Path)
  [[ "$exec_value" == /* && "$path_value" == "${exec_value%/*}" ]] ||
    { echo "Exec=$exec_value Path=$path_value"; return 1; }
}
has_the_launchers_icon() { [[ "$(value Icon)" == "$app_id" ]] || { echo "Icon=$(value Icon)"; return 1; }; }
is_an_application() { [[ "$(value Type)" == Application && "$(value Terminal)" == false ]]; }

check "desktop-file-validate finds nothing" valid
check "Path= is the folder of the program Exec= starts" starts_in_the_copys_folder
check "the icon is the launcher's ($app_id)" has_the_launchers_icon
check "an application, started without a terminal" is_an_application
report own_menu_entry
