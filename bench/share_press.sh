#!/usr/bin/env bash
# Times a press on a button whose value is a UNC path, as bench/run.sh times
# one on a local file: from the click to the start of the file's program and
# to the launcher's exit. The share is served by Samba on loopback in a
# private network namespace and reached through gvfs: the first press
# connects it, the second finds it connected. A press on a local file runs in
# the same interleaved loop as the reference. Runs as root (smbd and the
# namespace); needs samba and gvfs-backends besides the benchmarks' packages.
#   bash bench/share_press.sh    (RUNS=N rounds, default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/support/smb_server.sh
enter_private_network "$0" "$@"
runs=${RUNS:-15}

bash scripts/install-deps.sh --bench
build=$PWD/build-bench
cmake -S . -B "$build" -DTESVANI_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tesvani launch_timer handoff_probe >/dev/null

source bench/session.sh
start_session "$build"
server=${work:?}/server
stop_server() {
  # A failed press says why in the log.
  (($1 == 0)) || cat "$work/log" >&2
  stop_share_services
  end_session
}
trap 'stop_server $?' EXIT
# Guests reach the share through the session's private folder.
chmod a+x "$work"
start_smb_server "$server"

# Two launcher folders: button 1 opens the share's file in one and a local
# file in the other.
timer=$build/bench/launch_timer
for menu in share local; do
  mkdir -p "$work/$menu"
  cp "$build/tesvani" "$work/$menu/tesvani"
done
printf '[DBFile]\r\n1=\\\\%s\\%s\\台帳\\売上.csv\r\n' "$smb_host" "$smb_guest_share" >"$work/share/tesvani.ini"
printf '[DBFile]\r\n1=売上.csv\r\n' >"$work/local/tesvani.ini"
cp "$server/shares/$smb_guest_share/台帳/売上.csv" "$work/local/"

press() {  # press MENU KIND: one press, appended to $work/KIND.press
  (cd "$work/$1" && "$timer" press 148 56 "$work/probe.fifo" "$work/$1/tesvani") \
    >>"$work/$2.press" 2>>"$work/log"
}
measure() {
  case $1 in
    local) press local local ;;
    first)
      gio mount -u "smb://$smb_host/$smb_guest_share/" 2>/dev/null || true
      press share first
      ;;
    second) press share second ;;
  esac
}
# The second press follows a first in each round, so the share is connected.
run_interleaved "$runs" local "first" "second"

echo "Medians of $runs runs ($(nproc) CPUs), press on button 1 to the program's start / the launcher's exit:"
for kind in local first second; do
  awk -v kind="$kind" -v s="$(median "$work/$kind.press" started_ns)" \
    -v e="$(median "$work/$kind.press" exit_ns)" 'BEGIN {
    names["local"] = "local file"; names["first"] = "UNC path, share not connected"
    names["second"] = "UNC path, share connected"
    printf "%-32s %8.1f ms %8.1f ms\n", names[kind], s / 1e6, e / 1e6 }'
done
