# shellcheck shell=bash
# The launcher's application id, as CMakeLists.txt sets it once (TESVANI_APP_ID),
# for the scripts and tests that look for its window or files: app_id prints
# it, app_id_pattern a regular expression that matches it alone. Run from the
# checkout.
app_id() { sed -n 's/^set(TESVANI_APP_ID \(.*\))$/\1/p' CMakeLists.txt; }
app_id_pattern() { printf '^%s$\n' "$(app_id | sed 's/[.]/\\./g')"; }
