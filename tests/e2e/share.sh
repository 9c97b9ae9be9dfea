#!/usr/bin/env bash
# The launcher against a real file server, as an office meets it: Debian's
# smbd on loopback with a guest share and one that needs a password, Japanese
# names throughout, gvfs on a session bus of the test's own and the launcher
# on a private X server, clicked and typed into with xdotool. The program a
# press opens is a recorder registered for CSV files, which writes down the
# name it is given and the contents it reads there; smb: itself has no
# stand-in. Runs under the locale CTest names, ja_JP.UTF-8 when run by hand.
# Needs root, for smbd and the namespaces; skipped otherwise.
#
# Usage: share.sh PROGRAM ENTRY, with the built launcher and the example
# menu entry for a menu folder on a share.
set -u
program=$(realpath "$1")
entry=$(realpath "$2")
# shellcheck source=tests/support/smb_server.sh
source "$(dirname "$0")/../support/smb_server.sh"
enter_private_network "$0" "$@"

work=$(mktemp -d)
chmod a+rx "$work"  # the server's guest account reaches the shares through it
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${pids[@]}" 2>/dev/null
  stop_share_services
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/locale.sh"
source "$(dirname "$0")/../support/xserver.sh"
source "$(dirname "$0")/../support/desktop.sh"
export LANG=${TESVANI_TEST_LOCALE:-ja_JP.UTF-8} LC_ALL=${TESVANI_TEST_LOCALE:-ja_JP.UTF-8}
[[ $LANG != ja_JP* ]] || japanese_locale "$work" || exit 1
private_desktop "$work" --contents text/csv
start_xserver || exit 1
start_smb_server "$work/server" || exit 1
start_session_bus "$work" || exit 1
# The accessibility bus, through which the dialog's message is read.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

guest_document="\\\\$smb_host\\$smb_guest_share\\台帳\\売上.csv"
password_document="\\\\$smb_host\\$smb_password_share\\台帳\\売上.csv"
mkdir -p "$work/app"
cp "$program" "$work/app/tesvani"
# The same file as an office may write it: as a URL, with "/" for "\", with
# ".." inside; and a file the share lacks.
{
  printf '[Form]\r\nTitle=共有メニュー\r\n[DBFile]\r\n1=%s\r\n2=%s\r\n' "$guest_document" "$password_document"
  printf '3=smb://%s/%s/台帳/売上.csv\r\n' "$smb_host" "$smb_guest_share"
  printf '4=//%s/%s/台帳/売上.csv\r\n' "$smb_host" "$smb_guest_share"
  printf '5=\\\\%s\\%s\\台帳\\..\\台帳\\売上.csv\r\n' "$smb_host" "$smb_guest_share"
  printf '6=\\\\%s\\%s\\台帳\\無い.csv\r\n' "$smb_host" "$smb_guest_share"
} | iconv -f UTF-8 -t CP932 >"$work/app/tesvani.ini"

# The shared menu folder: the launcher, its settings file with a relative
# value written the Windows way, and the folder that value names.
menu_folder=$work/server/shares/$smb_guest_share/メニュー
mkdir -p "$menu_folder"
cp "$program" "$menu_folder/tesvani"
cp -r "$work/server/shares/$smb_guest_share/台帳" "$menu_folder"
printf '[DBFile]\r\n1=台帳\\売上.csv\r\n' | iconv -f UTF-8 -t CP932 >"$menu_folder/tesvani.ini"
chmod -R a+rX "$menu_folder"

launcher=
window=
start() {  # start PROGRAM: starts the launcher in its folder and waits for its window
  : >"$work/opened"
  (cd "$(dirname "$1")" && exec "$1") >"$work/launcher.log" 2>&1 &
  launcher=$!
  pids+=("$launcher")
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tesvani$' | head -n 1)
}

# Not a zombie either: a launcher the menu entry started is this namespace's
# first process's child, which reaps it only when the test ends.
running() { [[ "$(ps -o stat= -p "$launcher")" == [^Z]* ]]; }

exited() {
  for _ in $(seq 100); do running || return 0; sleep 0.1; done
  return 1
}

stop() { kill "$launcher" 2>/dev/null; wait "$launcher" 2>/dev/null; }

ended_well() {  # until the launcher has ended, with status 0, neither crashed nor killed
  local status
  exited || return 1
  wait "$launcher"
  status=$?
  [[ $status -eq 0 ]] || { echo "       the launcher ended with status $status"; return 1; }
}

# The window over the launcher's: its message box or its password dialog.
other_window() {
  xdotool search --onlyvisible --name '^Tesvani$' 2>/dev/null | grep -vx "$window" | head -n 1
}

gone_all() {  # until only the main window shows
  for _ in $(seq 100); do [[ -z "$(other_window)" ]] && return 0; sleep 0.1; done
  return 1
}

disconnect() {  # disconnect SHARE: until gvfs no longer has SHARE connected
  local uri
  uri="smb://$smb_host/$(printf %s "$1" | od -An -tx1 | tr ' ' % | tr -d '\n' | tr a-f A-F)/"
  gio mount -u "$uri" 2>/dev/null
  for _ in $(seq 50); do gio mount -l 2>/dev/null | grep -qF -- "-> $uri" || return 0; sleep 0.1; done
  echo "disconnect: $1 stays connected" >&2
}

opened() {  # opened FILE TEXT: the recorder got exactly FILE and read TEXT there
  for _ in $(seq 50); do [[ -s "$work/opened" ]] && break; sleep 0.1; done
  sleep 0.2
  cmp -s "$work/opened" <(printf '%s\n%s' "$1" "$2") && return 0
  echo "the recorder got: $(cat "$work/opened")"
  return 1
}

contains() { [[ "$1" == *"$2"* ]]; }

# A sanitized launcher's core spans its shadow of the whole address space:
# terabytes, nothing to search.
sanitized=
grep -qa __asan_init "$program" && sanitized=1

# nowhere_in_memory TEXT: a core of the launcher holds TEXT in neither UTF-8
# nor UTF-16, but for the one place GLib keeps it (ARCHITECTURE.md): the
# D-Bus message that hands the answer to gvfs, freed without being wiped,
# which lasts until its memory is used again.
nowhere_in_memory() {
  [[ -z "$sanitized" ]] || { echo "       (not searched: a sanitized launcher)"; return 0; }
  gcore -o "$work/core" "$launcher" >/dev/null 2>&1 || { echo "gcore could not write a core"; return 1; }
  /usr/bin/python3 - "$work/core.$launcher" "$1" <<'PYTHON'
import sys
core = open(sys.argv[1], "rb").read()
# The reply's body signature (handled, aborted, password, user, domain,
# anonymous, password save), which its header carries just before the body.
reply = b"\x01g\x00\x07bbsssbu\x00"
found, in_reply = {}, 0
for name in ("utf-8", "utf-16-le"):
    text = sys.argv[2].encode(name)
    at = core.find(text)
    found[name] = 0
    while at != -1:
        if name == "utf-8" and core.rfind(reply, max(0, at - 64), at) != -1:
            in_reply += 1
        else:
            found[name] += 1
        at = core.find(text, at + 1)
print("       found: " + ", ".join(f"{count} in {name}" for name, count in found.items())
      + f"; {in_reply} in the message to gvfs")
sys.exit(1 if any(found.values()) else 0)
PYTHON
  local status=$?
  rm -f "$work/core.$launcher"
  return $status
}

opened_nothing() { [[ ! -s "$work/opened" ]]; }

press() { xdotool mousemove --window "$window" 148 "$((19 + 37 * $1))" click 1; }

# The launcher's windows over its main one, as a screen reader finds them
# through AT-SPI: a line each, "password" for the password dialog or "alert"
# for a message box, a tab, and all it says.
launcher_windows() {
  # A launcher that does not run its event loop does not answer.
  timeout 3 /usr/bin/python3 "$(dirname "$0")/../support/launcher_windows.py" list "$launcher"
}

shown() {  # shown ROLE SECONDS: until a window of ROLE shows; prints what it says
  local line
  for _ in $(seq $(($2 * 5))); do
    line=$(launcher_windows | grep "^$1"$'\t' | head -n 1)
    [[ -n "$line" ]] && { echo "${line#*$'\t'}"; return 0; }
    sleep 0.2
  done
  return 1
}

# While a press waits on the share: the window answers a screen reader,
# shows no box yet and repaints (the button under the pointer lights up
# only in a window that still paints).
picture_over() {  # picture_over ENTRY: the window with the pointer over button ENTRY
  xdotool mousemove --window "$window" 148 "$((19 + 37 * $1))"
  sleep 0.5
  import -window "$window" rgb:- | sha256sum
}
check_waiting_window() {
  local waiting
  waiting=$(launcher_windows)
  check "while the press waits, the launcher answers a screen reader" test $? -eq 0
  check "and shows no box yet" test -z "$waiting"
  check "the window repaints while the press waits" test "$(picture_over 4)" != "$(picture_over 7)"
}

within_15_s() {  # within_15_s BOX: BOX came, within 15 s of $pressed_at
  local after_ms=$((($(date +%s%N) - pressed_at) / 1000000))
  echo "the box came ${after_ms} ms after the press: $1"
  [[ -n "$1" && $after_ms -le 15000 ]]
}

# Dismisses the box over the window as a user does: dismiss Return or
# dismiss Escape from the keyboard, dismiss OK by pressing its button (as a
# click or a screen reader does, through the button's own action).
dismiss() {
  if [[ $1 == OK ]]; then
    timeout 3 /usr/bin/python3 "$(dirname "$0")/../support/launcher_windows.py" press-ok "$launcher"
  else
    xdotool windowfocus --sync "$(other_window)" key "$1"
  fi
}

answer() {  # answer USER PASSWORD: fills the password dialog in and presses OK
  xdotool windowfocus --sync "$(other_window)"
  xdotool key alt+u key ctrl+a type --delay 20 "$1"
  xdotool key alt+p key ctrl+a type --delay 20 "$2"
  xdotool key Return
}

echo "# a guest share nobody has connected"
start "$work/app/tesvani"
check "the window shows" test -n "$window"
press 1
check "a press on a value on a guest share ends the launcher" exited
check "the program gets the file in the share's folder and reads it" \
  opened "$(share_folder "$smb_guest_share")/台帳/売上.csv" "$smb_document_text"

stop

echo "# the same share disconnected and connected again by a press"
disconnect "$smb_guest_share"
start "$work/app/tesvani"
press 1
check "a press on a share connected again ends the launcher" exited
check "the program reads the file although gvfs shows the share anew" \
  opened "$(share_folder "$smb_guest_share")/台帳/売上.csv" "$smb_document_text"

stop

for spelling in 3 4 5; do
  echo "# a share nobody has connected, the file written as value $spelling is"
  disconnect "$smb_guest_share"
  start "$work/app/tesvani"
  press "$spelling"
  check "the press connects the share and ends the launcher" exited
  check "the program gets the file in the share's folder and reads it" \
    opened "$(share_folder "$smb_guest_share")/台帳/売上.csv" "$smb_document_text"
  stop
done

echo "# a file the share lacks, the share not connected yet"
disconnect "$smb_guest_share"
start "$work/app/tesvani"
pressed_at=$(date +%s%N)
press 6
box=$(shown alert 10)
check "a box comes within 15 s of the press" within_15_s "$box"
check "the box says the file is not found" contains "$box" "ファイルが見つかりません。"
check "not that the server is out of reach" bash -c '[[ "$1" != *サーバー* ]]' - "$box"
dismiss Return
check "Enter dismisses it and the launcher ends without a crash" ended_well
stop

echo "# a share that needs a password"
start "$work/app/tesvani"
press 2
first_message=$(shown password 10)
check "a press on a value on a password share asks for the password" test -n "$first_message"
xdotool windowfocus --sync "$(other_window)"
xdotool key alt+p type --delay 20 "cancelled-$smb_password"
xdotool key Escape
check "cancel closes the dialog" gone_all
check "after cancel the menu stays" running
check "after cancel nothing opens" opened_nothing
check "after cancel the password typed is nowhere in the launcher's memory" \
  nowhere_in_memory "cancelled-$smb_password"
press 2
check "the next press asks again" shown password 10 >/dev/null
answer "$smb_user" "wrong-$smb_password"
sleep 1
message=$(shown password 10)
check "a wrong password asks again" test -n "$message"
check "the dialog then says the password was wrong" test "$message" != "$first_message"
check "a wrong password opens nothing" opened_nothing
check "while it asks again, the wrong password is nowhere in the launcher's memory" \
  nowhere_in_memory "wrong-$smb_password"
answer "$smb_user" "$smb_password"
check "the right password ends the launcher" exited
check "the right password opens the file, and the program reads it" \
  opened "$(share_folder "$smb_password_share")/台帳/売上.csv" "$smb_document_text"

stop

echo "# the menu folder on a share connected before, started by the example menu entry"
disconnect "$smb_guest_share"
sed "s/fileserver/$smb_host/g" "$entry" >"$work/shared-menu.desktop"
: >"$work/opened"
gio launch "$work/shared-menu.desktop" >"$work/launcher.log" 2>&1
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tesvani$' | head -n 1)
launcher=$(xdotool getwindowpid "$window" 2>/dev/null)
pids+=("$launcher")
# gvfs names the share's folder with the user too once one has logged in.
shared_folder=$(readlink "/proc/$launcher/cwd")
check "the entry connects the share and starts the launcher in the menu folder" \
  bash -c '[[ "$1" == "$2"/メニュー || "$1" == "$2",user=*/メニュー ]]' - "$shared_folder" \
  "$(share_folder "$smb_guest_share")"
check "it starts the launcher of the menu folder" \
  test "$(readlink "/proc/$launcher/exe")" == "$shared_folder/tesvani"
press 1
check "a press on a relative value ends the launcher" exited
check "a relative value written with \\ reaches the program with / and is read" \
  opened "$shared_folder/台帳/売上.csv" "$smb_document_text"
stop

echo "# the menu folder on a share whose server stops answering"
start "$shared_folder/tesvani"
check "the launcher of the menu folder shows" test -n "$window"
for pid in $(smb_server_pids); do kill -STOP "$pid"; done
pressed_at=$(date +%s%N)
# A double-click on the heading opens the settings file.
xdotool mousemove --window "$window" 62 16 click --repeat 2 --delay 80 1
sleep 2
check_waiting_window
box=$(shown alert 16)
check "a box comes within 15 s of the double-click" within_15_s "$box"
check "it says the server does not answer" contains "$box" "サーバーが応答しません。"
dismiss Escape
check "after that box the menu stays, as after any failed open of the settings file" gone_all
check "and still runs" running
pressed_at=$(date +%s%N)
press 1
sleep 2
check_waiting_window
box=$(shown alert 16)
check "a box comes within 15 s of the press" within_15_s "$box"
check "it says the server does not answer" contains "$box" "サーバーが応答しません。"
check "it never sends the user to the settings file's [DBFile]" bash -c '[[ "$1" != *DBFile* ]]' - "$box"
dismiss Return
# The launcher ends with a thread of its own still waiting on the server's
# folder. Built with the sanitizers it first stops every thread for its leak
# check, which that thread allows only once the server answers again.
if [[ -n "$sanitized" ]]; then
  for pid in $(smb_server_pids); do kill -CONT "$pid"; done
fi
check "Enter dismisses it and the launcher ends without a crash" ended_well
check "a menu on a silent server opens nothing" opened_nothing
stop
for pid in $(smb_server_pids); do kill -CONT "$pid"; done

echo "# a server that stops answering"
disconnect "$smb_guest_share"
start "$work/app/tesvani"
for pid in $(smb_server_pids); do kill -STOP "$pid"; done
pressed_at=$(date +%s%N)
press 1
sleep 1
press 1  # a second press while the first waits
sleep 1
check_waiting_window
box=$(shown alert 16)
check "a box comes within 15 s of the press" within_15_s "$box"
check "it names the value" contains "$box" "$guest_document"
check "it says the server does not answer" contains "$box" "サーバーが応答しません。"
check "a server that does not answer opens nothing" opened_nothing
check "the box can be pressed away with its OK button" dismiss OK
check "then the launcher ends as after every failure, without a crash" ended_well
check "the second press showed no box of its own" test -z "$(other_window)"
check "nor opened anything" opened_nothing
stop

for pid in $(smb_server_pids); do kill -CONT "$pid"; done

echo "# the server answering again while the box says it does not"
disconnect "$smb_guest_share"
start "$work/app/tesvani"
for pid in $(smb_server_pids); do kill -STOP "$pid"; done
press 1
box=$(shown alert 16)
check "a box says the server does not answer" contains "$box" "サーバーが応答しません。"
for pid in $(smb_server_pids); do kill -CONT "$pid"; done
sleep 2  # the server answers the call the time limit cancelled
check "the box stays until the user dismisses it" test -n "$(other_window)"
dismiss Escape
check "Escape dismisses it and the launcher ends without a crash" ended_well
check "a late answer opens nothing" opened_nothing
stop

echo "# the server gone: smbd killed"
start "$shared_folder/tesvani"
check "the launcher of the menu folder shows" test -n "$window"
for pid in $(smb_server_pids); do kill -KILL "$pid"; done
pressed_at=$(date +%s%N)
press 1
box=$(shown alert 16)
check "with the menu on the share, a box comes within 15 s of the press" within_15_s "$box"
check "it says the server cannot be reached" contains "$box" "サーバーに接続できません。"
check "never that the button has no file" bash -c '[[ "$1" != *DBFile* ]]' - "$box"
dismiss Return
check "Enter dismisses it and the launcher ends without a crash" ended_well
stop
start "$work/app/tesvani"
pressed_at=$(date +%s%N)
press 1
box=$(shown alert 16)
check "a box comes within 15 s of the press" within_15_s "$box"
check "a value on the share says the server cannot be reached" contains "$box" "サーバーに接続できません。"
dismiss Escape
check "Escape dismisses it and the launcher ends without a crash" ended_well
stop

report share
