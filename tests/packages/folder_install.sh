#!/usr/bin/env bash
# The folder install, `cmake --install BUILD --prefix FOLDER`, twice: the
# launcher folder with its menu entry and icons, then the second install
# keeping the user's menu and files; the entry started as a desktop starts it.
# Usage: folder_install.sh BUILD APP_ID
set -u
build=$(realpath "$1")
app_id=$2
cd "$(dirname "$0")/../.." || exit 1
source tests/support/checks.sh
source tests/support/desktop_files.sh
source tests/support/xserver.sh
work=$(mktemp -d)
launcher=
cleanup() {
  [[ -z "$launcher" ]] || kill "$launcher" 2>/dev/null
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

examples=(sales.csv stock.csv customers.csv howto.txt)
mapfile -t icons < <(icon_files)
folder_files=(tesvani tesvani.ini "${examples[@]}")
share_files=("applications/$app_id.desktop" "${icons[@]}")
folder="$work/my launcher"
install_folder() { cmake --install "$build" --prefix "$folder" >>"$work/install.log" 2>&1; }
# A launcher folder scattered over /usr would be no layout at all: refused,
# with a word on the layout there is for it (under DESTDIR, should it not be).
for system_folder in /usr /usr/local; do
  check "folder: installing into $system_folder is refused, saying why" \
    bash -c '! DESTDIR=$1/refused cmake --install "$0" --prefix "$2" >"$1/refused.log" 2>&1 &&
      grep -q "is a system folder: this build installs a launcher" "$1/refused.log" &&
      [[ ! -e $1/refused ]]' \
    "$build" "$work" "$system_folder"
done
check "the folder installs" install_folder
check "folder: holds exactly the launcher folder and the menu files" \
  equal "$(regular_files "$folder")" "$(sorted_lines "${folder_files[@]}" "${share_files[@]/#/share/}")"
check "folder: tesvani.ini is the example menu" same "$folder/tesvani.ini" resources/tesvani.ini
for example in "${examples[@]}"; do
  check "folder: $example is the example's file" same "$folder/$example" "resources/examples/$example"
done
check "folder: the program is an executable" test -x "$folder/tesvani"
check_icons "folder" "$folder/share"
entry=$folder/share/applications/$app_id.desktop
check_entry "folder" "$entry"
check "folder: the menu entry starts the folder's program" equal "$(desktop_key "$entry" Exec)" \
  "\"$folder/tesvani\""
check "folder: the menu entry starts it in the folder" equal "$(desktop_key "$entry" Path)" "$folder"
printf '[Form]\r\nTitle=mine\r\n' >"$folder/tesvani.ini"
printf 'mine\n' >"$folder/sales.csv"
rm "$folder/tesvani"
check "the folder installs over itself" install_folder
check "folder: the second install keeps the user's settings file" \
  equal "$(cat "$folder/tesvani.ini")" $'[Form]\r\nTitle=mine\r'
check "folder: the second install keeps the user's example file" equal "$(cat "$folder/sales.csv")" mine
check "folder: the second install puts the program back" test -x "$folder/tesvani"

# The window maps with the class the entry names, running the folder's
# program in the folder.
check "a private X server starts" start_xserver
check "folder: the menu entry launches" gio launch "$entry"
window=$(timeout 20 xdotool search --sync --onlyvisible --class "^$app_id\$" 2>/dev/null | head -n 1)
if check "folder: the launcher's window maps" test -n "$window"; then
  launcher=$(xdotool getwindowpid "$window")
  check "folder: the window's class is the entry's StartupWMClass" \
    equal "$(xprop -id "$window" WM_CLASS | sed 's/.*= //')" \
      "\"tesvani\", \"$(desktop_key "$entry" StartupWMClass)\""
  check "folder: the window is the folder's program" equal "$(readlink "/proc/$launcher/exe")" \
    "$folder/tesvani"
  check "folder: the program runs in the folder" equal "$(readlink "/proc/$launcher/cwd")" "$folder"
fi

report "folder install"
