# shellcheck shell=bash
# A real file server for a shell test, sourced by each one that needs it:
# Debian's smbd on loopback, and gvfs on a session bus of the test's own, as a
# desktop has them.
#
# enter_private_network SCRIPT ARGS...: run as root, runs SCRIPT again inside
#   network, mount and process namespaces and a session of its own (loopback
#   up) and exits with its status; every process it starts ends with it, even
#   when it is killed. Exits 77 (skipped), saying why, when not root, samba or
#   gvfs is missing, or the machine refuses one of the namespaces. In the
#   namespaces it returns.
# start_smb_server FOLDER: smbd serving two shares from FOLDER/shares, each
#   with 台帳/売上.csv ($smb_document_text): 共有 for guests and 経理 for
#   the user keiri, who is known only inside the namespaces; the folders
#   above FOLDER must let others through. Sets smb_host,
#   smb_guest_share, smb_password_share, smb_user, smb_password.
# smb_server_pids: smbd and every process it started, one a line.
# start_session_bus FOLDER: a session bus and gvfsd on it, with gvfs's FUSE
#   folder under $XDG_RUNTIME_DIR/gvfs (set XDG_RUNTIME_DIR first).
# share_folder SHARE: the FUSE folder of a connected share.
# stop_share_services: ends what the start functions started; callers call it
#   from their EXIT trap.

smb_host=127.0.0.1
smb_guest_share=共有
smb_password_share=経理
smb_user=keiri
smb_password=Uriage-2027
smb_document_text=$'日付,金額\r\n2027-01-04,12000\r\n'
smb_folder=
smb_pid=
bus_pid=
gvfsd_pid=

enter_private_network() {
  if [[ "${TESVANI_PRIVATE_NETWORK:-}" == 1 ]]; then
    ip link set lo up
    return 0
  fi
  local missing=() command
  [[ "$(id -u)" -eq 0 ]] || { echo "SKIP: a file server test runs as root"; exit 77; }
  for command in smbd smbpasswd smbclient unshare ip gio dbus-daemon /usr/libexec/gvfsd \
    /usr/libexec/gvfsd-smb /usr/libexec/gvfsd-fuse; do
    command -v "$command" >/dev/null || missing+=("$command")
  done
  [[ -c /dev/fuse ]] || missing+=(/dev/fuse)
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "SKIP: missing ${missing[*]} (scripts/install-deps.sh --tests installs samba, smbclient and gvfs)"
    exit 77
  fi
  # Each namespace alone, so that the skip names the one refused.
  local namespace error
  for namespace in net:network mount:mount pid:process; do
    if ! error=$(unshare "--${namespace%%:*}" --fork true 2>&1); then
      echo "SKIP: this machine gives no private ${namespace#*:} namespace" \
        "(unshare --${namespace%%:*}: ${error:-refused})"
      exit 77
    fi
  done
  # In a session of its own as well: CTest runs every test in its one process
  # group, which the kernel hangs up (SIGHUP, then SIGCONT) when it turns
  # orphaned while a member is stopped, as every sanitized program is for a
  # moment at its exit, its leak check holding it under ptrace. gvfsd,
  # started here, would die of it.
  TESVANI_PRIVATE_NETWORK=1 exec setsid -w unshare --net --mount --pid --fork --kill-child --mount-proc \
    bash "$@"
}

start_smb_server() {
  smb_folder=$1
  local state=$smb_folder/state share
  mkdir -p "$state"/{lock,state,cache,pid,private,ncalrpc,log}
  # The guest account reaches the shares through every folder above them.
  chmod a+rx "$smb_folder"
  for share in "$smb_guest_share" "$smb_password_share"; do
    mkdir -p "$smb_folder/shares/$share/台帳"
    printf '%s' "$smb_document_text" >"$smb_folder/shares/$share/台帳/売上.csv"
  done
  chmod -R a+rX "$smb_folder/shares"
  # The share's user, in copies of the account files that only this mount
  # namespace sees.
  cp /etc/passwd /etc/group "$smb_folder"
  echo "$smb_user:x:60999:60999::/nonexistent:/usr/sbin/nologin" >>"$smb_folder/passwd"
  echo "$smb_user:x:60999:" >>"$smb_folder/group"
  mount --bind "$smb_folder/passwd" /etc/passwd
  mount --bind "$smb_folder/group" /etc/group
  cat >"$smb_folder/smb.conf" <<CONF
[global]
interfaces = lo
bind interfaces only = yes
disable netbios = yes
map to guest = Bad User
lock directory = $state/lock
state directory = $state/state
cache directory = $state/cache
pid directory = $state/pid
private dir = $state/private
ncalrpc dir = $state/ncalrpc
log file = $state/log/log.%m
load printers = no
printcap name = /dev/null
disable spoolss = yes

[$smb_guest_share]
path = $smb_folder/shares/$smb_guest_share
guest ok = yes
read only = yes

[$smb_password_share]
path = $smb_folder/shares/$smb_password_share
valid users = $smb_user
read only = yes
CONF
  printf '%s\n%s\n' "$smb_password" "$smb_password" |
    smbpasswd -c "$smb_folder/smb.conf" -a -s "$smb_user" >/dev/null || return 1
  smbd -D -s "$smb_folder/smb.conf" || return 1
  local _
  for _ in $(seq 100); do
    smbclient -N -s "$smb_folder/smb.conf" -L "$smb_host" >/dev/null 2>&1 && break
    sleep 0.1
  done
  smb_pid=$(cat "$state/pid/smbd.pid") || { echo "start_smb_server: smbd did not start" >&2; return 1; }
}

smb_server_pids() {
  local pids=("$smb_pid") next=0 child
  while [[ $next -lt ${#pids[@]} ]]; do
    for child in $(pgrep -P "${pids[$next]}"); do pids+=("$child"); done
    next=$((next + 1))
  done
  printf '%s\n' "${pids[@]}"
}

start_session_bus() {
  local folder=$1 _
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$folder/bus-address" 4>"$folder/bus-pid" ||
    return 1
  bus_pid=$(cat "$folder/bus-pid")
  DBUS_SESSION_BUS_ADDRESS=$(cat "$folder/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/gvfsd >"$folder/gvfsd.log" 2>&1 &
  gvfsd_pid=$!
  # gvfsd starts its FUSE folder before it serves.
  for _ in $(seq 100); do
    grep -q " $XDG_RUNTIME_DIR/gvfs fuse" /proc/mounts && return 0
    sleep 0.1
  done
  echo "start_session_bus: gvfs did not start" >&2
  return 1
}

share_folder() { printf '%s/gvfs/smb-share:server=%s,share=%s' "$XDG_RUNTIME_DIR" "$smb_host" "$1"; }

stop_share_services() {
  local pid
  if [[ -n "$gvfsd_pid" ]]; then
    kill "$gvfsd_pid" 2>/dev/null
    wait "$gvfsd_pid" 2>/dev/null
  fi
  [[ -z "$bus_pid" ]] || kill "$bus_pid" 2>/dev/null
  if [[ -n "$smb_pid" ]]; then
    for pid in $(smb_server_pids); do kill -CONT "$pid" 2>/dev/null; done
    kill "$smb_pid" 2>/dev/null
  fi
  gvfsd_pid='' bus_pid='' smb_pid=''
}
