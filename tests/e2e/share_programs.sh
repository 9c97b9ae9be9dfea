#!/usr/bin/env bash
# What runs on a real share, and that it is the same however a value names
# the file: by UNC, relative to a menu folder on the share, or by its path in
# gvfs's folder. Debian's smbd on loopback serves a program, documents that
# begin as one, and a desktop entry, as a colleague could leave them there;
# the launcher on a private X server is pressed with xdotool. Documents go to
# a recorder registered for their types; the program and the entry's
# application write down that they ran. Needs root, for smbd and the
# namespaces; skipped otherwise.
#
# Usage: share_programs.sh PROGRAM, with the built launcher.
set -u
program=$(realpath "$1")
# shellcheck source=tests/support/smb_server.sh
source "$(dirname "$0")/../support/smb_server.sh"
enter_private_network "$0" "$@"

work=$(mktemp -d)
chmod a+rx "$work"  # the server's guest account reaches the shares through it
launcher=
cleanup() {
  [[ -z "$launcher" ]] || kill "$launcher" 2>/dev/null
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
private_desktop "$work" text/csv application/json application/x-shellscript application/octet-stream \
  application/x-desktop application/x-executable text/plain
start_xserver || exit 1
start_smb_server "$work/server" || exit 1
start_session_bus "$work" || exit 1

# The files, in a folder of the shared menu folder: every one with the exec
# bit, as a share shows them, and every one a shell would run.
menu_folder=$work/server/shares/$smb_guest_share/メニュー
files=(集計 data.json 売上．csv .hidden 台帳.DESKTOP)
mkdir -p "$menu_folder/プログラム"
printf '#!/bin/sh\nprintf "ran\\n" >>"%s/opened"\n' "$work" >"$work/ran"
for file in "${files[@]}"; do cp "$work/ran" "$menu_folder/プログラム/$file"; done
printf '#!/bin/sh\nprintf "entry\\n" >>"%s/opened"\n' "$work" >"$work/entry"
chmod +x "$work/entry"
printf '[Desktop Entry]\nType=Application\nName=Ledger\nExec=%s/entry\n' "$work" \
  >"$menu_folder/プログラム/台帳.DESKTOP"
chmod -R a+rx "$menu_folder"
cp "$program" "$menu_folder/tesvani"
fuse_files=$(share_folder "$smb_guest_share")/メニュー/プログラム

# The menus: by UNC from a folder of the test's, and relative and by gvfs's
# folder in the menu folder on the share.
mkdir -p "$work/app"
cp "$program" "$work/app/tesvani"
{
  printf '[DBFile]\r\n'
  for i in "${!files[@]}"; do
    printf '%s=\\\\%s\\%s\\メニュー\\プログラム\\%s\r\n' $((i + 1)) "$smb_host" "$smb_guest_share" "${files[$i]}"
  done
} | iconv -f UTF-8 -t CP932 >"$work/app/tesvani.ini"
{
  printf '[DBFile]\r\n'
  for i in "${!files[@]}"; do
    printf '%s=プログラム\\%s\r\n%s=%s/%s\r\n' $((i + 1)) "${files[$i]}" $((i + 6)) "$fuse_files" "${files[$i]}"
  done
} | iconv -f UTF-8 -t CP932 >"$menu_folder/tesvani.ini"

press() {  # press FOLDER BUTTON: starts FOLDER's launcher there, presses BUTTON; what opened or ran
  : >"$work/opened"
  (cd "$1" && exec ./tesvani) >"$work/launcher.log" 2>&1 &
  launcher=$!
  local window _
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$launcher" --name '^Tesvani$' | head -n 1)
  # From the keyboard, which a window still settling on the screen takes too:
  # button 1 holds the focus, Tab walks the buttons in order.
  xdotool windowfocus --sync "$window"
  for _ in $(seq $(($2 - 1))); do xdotool key Tab; done
  xdotool key space
  for _ in $(seq 100); do kill -0 "$launcher" 2>/dev/null || break; sleep 0.1; done
  if kill "$launcher" 2>/dev/null; then echo "(the launcher stayed)"; fi
  wait "$launcher" 2>/dev/null
  launcher=
  for _ in $(seq 50); do [[ -s "$work/opened" ]] && break; sleep 0.1; done
  sleep 0.3
  cat "$work/opened"
}

# What each file does, in the order of the files.
expected=(ran "$fuse_files/data.json" "$fuse_files/売上．csv" "$fuse_files/.hidden" entry)
for i in "${!files[@]}"; do
  file=${files[$i]}
  check "by UNC, $file: ${expected[$i]##*/}" equal "$(press "$work/app" $((i + 1)))" "${expected[$i]}"
  check "relative in the menu folder, $file: ${expected[$i]##*/}" \
    equal "$(press "$(share_folder "$smb_guest_share")/メニュー" $((i + 1)))" "${expected[$i]}"
  check "by gvfs's folder, $file: ${expected[$i]##*/}" \
    equal "$(press "$(share_folder "$smb_guest_share")/メニュー" $((i + 6)))" "${expected[$i]}"
done

report share_programs
