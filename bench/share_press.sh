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
if [[ -z ${TESVANI_BENCH_NETNS:-} ]]; then
  exec unshare --net env TESVANI_BENCH_NETNS=1 bash "$0" "$@"
fi
ip link set lo up
runs=${RUNS:-15}

bash scripts/install-deps.sh --bench
build=$PWD/build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tesvani launch_timer handoff_probe >/dev/null

source bench/session.sh
start_session "$build"
server=${work:?}/server
stop_server() {
  # A failed press says why in the log.
  (($1 == 0)) || cat "$work/log" >&2
  [[ -f $server/pid/smbd.pid ]] && kill "$(cat "$server/pid/smbd.pid")" 2>/dev/null
  end_session
}
trap 'stop_server $?' EXIT

mkdir -p "$server"/{private,lock,state,cache,pid,ncalrpc,log} "$server/share"
printf 'a,b\n' >"$server/share/sales.csv"
# Guests reach the share as nobody, through the session's private folder.
chmod a+x "$work" "$server"
chmod -R a+rX "$server/share"
cat >"$server/smb.conf" <<CONF
[global]
interfaces = lo
bind interfaces only = yes
disable netbios = yes
map to guest = Bad User
lock directory = $server/lock
state directory = $server/state
cache directory = $server/cache
pid directory = $server/pid
private dir = $server/private
ncalrpc dir = $server/ncalrpc
log file = $server/log/%m
load printers = no
printcap name = /dev/null
disable spoolss = yes
[bench]
path = $server/share
guest ok = yes
read only = yes
CONF
smbd -D -s "$server/smb.conf"
for ((i = 0; i < 50; i++)); do
  [[ -f $server/pid/smbd.pid ]] && break
  sleep 0.1
done

# Two launcher folders: button 1 opens the share's file in one and a local
# file in the other.
timer=$build/bench/launch_timer
for menu in share local; do
  mkdir -p "$work/$menu"
  cp "$build/tesvani" "$work/$menu/tesvani"
done
printf '[DBFile]\r\n1=\\\\127.0.0.1\\bench\\sales.csv\r\n' >"$work/share/tesvani.ini"
printf '[DBFile]\r\n1=sales.csv\r\n' >"$work/local/tesvani.ini"
cp "$server/share/sales.csv" "$work/local/"

press() {  # press MENU KIND: one press, appended to $work/KIND.press
  (cd "$work/$1" && "$timer" press 148 56 "$work/probe.fifo" "$work/$1/tesvani") \
    >>"$work/$2.press" 2>>"$work/log"
}
measure() {
  case $1 in
    local) press local local ;;
    first)
      gio mount -u smb://127.0.0.1/bench/ 2>/dev/null || true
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
