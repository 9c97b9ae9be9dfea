#!/usr/bin/env bash
# The launcher as a screen reader meets it: the real program beside its
# settings file on a private X server, with a private session bus and the
# accessibility bus on it; accessibility.py reads and works it through AT-SPI.
# A test association sends every file the desktop is asked to open to a
# recorder, which writes down its arguments.
set -u
program=$1
work=$(mktemp -d)
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${pids[@]}" 2>/dev/null
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/xserver.sh"
start_xserver || exit 1

export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME" "$work/app" "$work/docs" "$work/cwd"

cat >"$work/recorder" <<RECORDER
#!/bin/sh
for file do printf '%s\n' "\$file" >>"$work/opened"; done
RECORDER
chmod +x "$work/recorder"
cat >"$XDG_DATA_HOME/applications/tesvani-recorder.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Recorder
Exec=$work/recorder %f
MimeType=text/plain;application/vnd.ms-excel;
NoDisplay=true
DESKTOP
cat >"$XDG_CONFIG_HOME/mimeapps.list" <<MIMEAPPS
[Default Applications]
text/plain=tesvani-recorder.desktop
application/vnd.ms-excel=tesvani-recorder.desktop
MIMEAPPS

# A session bus of this test's own, and the accessibility bus on it.
read -r bus_address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null | paste -sd' ')
[[ -n "${bus_pid:-}" ]] || { echo "no session bus" >&2; exit 1; }
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS=$bus_address
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)

cp "$program" "$work/app/tesvani"
/usr/bin/python3 "$(dirname "$0")/accessibility.py" "$work"
