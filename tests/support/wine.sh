# shellcheck shell=bash
# A Wine of a shell test's own, sourced by each one that runs Windows programs.
# start_wine FOLDER: a Wine prefix in FOLDER/prefix, booted, with the ANSI code
# page 932 of a Japanese Windows; exports what wine needs, and the prefix as
# TESVANI_WINE_PREFIX for the tests that run in it. stop_wine ends every
# Windows process of that prefix.
source "$(dirname "${BASH_SOURCE[0]}")/locale.sh"

start_wine() {
  local folder=$1
  # ja_JP.UTF-8 gives Wine code page 932; compiled into FOLDER where the
  # system lacks it, so that Wine also maps Japanese file names to UTF-8.
  japanese_locale "$folder" || echo "note: Japanese file names won't reach Windows programs" >&2
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  export WINEPREFIX=$folder/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >/dev/null 2>&1
  wineserver -w
  export TESVANI_WINE_PREFIX=$WINEPREFIX
}

stop_wine() {
  if [[ -n "${WINEPREFIX:-}" ]]; then wineserver -k 2>/dev/null || true; fi
}

# window_probe PROBE_EXE FILE: what the window inspector sees of every
# top-level window, as KEY=VALUE lines in FILE.
window_probe() { wine "$1" 2>/dev/null | tr -d '\r' >"$2"; }
