#!/usr/bin/env bash
# gtk_desktop.sh published|none PROGRAM [ARG...]: runs PROGRAM on a private X
# server in a GNOME session's environment, where an XSETTINGS manager
# (xsettingsd) publishes a double-click time, a font and an icon theme, or
# where none runs. TESVANI_TEST_XSETTINGS tells the program which.
set -u
manager=$1
shift
work=$(mktemp -d)
manager_pid=
cleanup() {
  [[ -n $manager_pid ]] && kill "$manager_pid" 2>/dev/null
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../support/xserver.sh"
start_xserver || exit 1

if [[ $manager == published ]]; then
  cat >"$work/xsettingsd.conf" <<SETTINGS
Net/DoubleClickTime 900
Gtk/FontName "DejaVu Serif 14"
Net/IconThemeName "hicolor"
SETTINGS
  xsettingsd -c "$work/xsettingsd.conf" >"$work/xsettingsd.log" 2>&1 &
  manager_pid=$!
  for _ in $(seq 50); do dump_xsettings >/dev/null 2>&1 && break; sleep 0.1; done
fi

mkdir -m 0700 "$work/runtime"
env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u XDG_SESSION_TYPE XDG_CURRENT_DESKTOP=GNOME \
  XDG_RUNTIME_DIR="$work/runtime" TESVANI_TEST_XSETTINGS="$manager" "$@"
