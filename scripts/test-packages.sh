#!/usr/bin/env bash
# Builds the Debian package of the Linux build and the zip of the Windows build
# and checks them: the files each holds, the package's control data and
# declared dependencies, a folder install that keeps the user's menu, and the
# folder's menu entry starting the launcher with the window class it names.
# Usage: test-packages.sh [LINUX_BUILD [WINDOWS_BUILD]] (build, build-win32);
# a build folder that is not configured yet is configured here.
set -u
cd "$(dirname "$0")/.."
root=$PWD
linux_build=${1:-build}
windows_build=${2:-build-win32}
work=$(mktemp -d)
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${pids[@]}" 2>/dev/null
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

source tests/support/checks.sh
source tests/support/xserver.sh

same() { cmp -s "$1" "$2"; }
equal() { [[ "$1" == "$2" ]] || { echo "       got:      $1"; echo "       expected: $2"; false; }; }
regular_files() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }
sorted_lines() { printf '%s\n' "$@" | LC_ALL=C sort; }
desktop_key() { sed -n "s/^$2=//p" "$1"; }

build_package() {  # build_package FOLDER CONFIGURE-OPTION...: the package target, output in a log
  local folder=$1
  shift
  {
    [[ -f "$folder/CMakeCache.txt" ]] || cmake -S . -B "$folder" -DBUILD_TESTING=OFF "$@"
    cmake --build "$folder" -j "$(nproc)" --target package
  } >"$work/$(basename "$folder").log" 2>&1 || { cat "$work/$(basename "$folder").log"; false; }
}

png_is_32_by_32() { equal "$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ')" " 0 0 0 32 0 0 0 32"; }
svg_is_well_formed() {
  python3 -c 'import sys, xml.etree.ElementTree as t; sys.exit(t.parse(sys.argv[1]).getroot().tag != "{http://www.w3.org/2000/svg}svg")' "$1"
}
# Code page 932 text with every line ended by CR LF.
cp932_crlf() {
  iconv -f CP932 -t UTF-8 "$1" >/dev/null && [[ -s "$1" && "$(tail -c 1 "$1")" == "" ]] &&
    [[ $(LC_ALL=C grep -c $'\r$' "$1") -eq $(wc -l <"$1") ]]
}
pe_i386_gui() {  # a 32-bit x86 Windows program for the GUI subsystem
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  equal "$(od -An -c -j"$header" -N4 "$1" | tr -d ' ')" 'PE\0\0' &&
    equal "$(od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' ')" 014c &&
    equal "$(od -An -tu2 -j$((header + 92)) -N2 "$1" | tr -d ' ')" 2
}

version=$(sed -n 's/^project(tesvani VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
examples=(sales.csv stock.csv customers.csv howto.txt)
# The launcher folder and the menu files, as the folder install lays them out.
folder_files=(tesvani tesvani.ini "${examples[@]}")
share_files=(applications/tesvani.desktop icons/hicolor/32x32/apps/tesvani.png icons/hicolor/scalable/apps/tesvani.svg)
# Each installed file that is one of ours, with its source.
sources=(tesvani.ini resources/tesvani.ini
         icons/hicolor/32x32/apps/tesvani.png resources/tesvani.png
         icons/hicolor/scalable/apps/tesvani.svg resources/tesvani.svg)
for example in "${examples[@]}"; do sources+=("$example" "resources/examples/$example"); done

check_layout() {  # check_layout WHERE FOLDER SHARE: the files, their sources and the entry
  local where=$1 folder=$2 share=$3 root_dir=$4
  check "$where: holds exactly the launcher folder and the menu files" \
    equal "$(regular_files "$root_dir")" \
    "$(sorted_lines "${folder_files[@]/#/$folder}" "${share_files[@]/#/$share}")"
  local i file
  for ((i = 0; i < ${#sources[@]}; i += 2)); do
    file=${sources[i]}
    [[ "$file" == icons/* ]] && file=$share$file || file=$folder$file
    check "$where: $file is $(basename "${sources[i + 1]}") of the source" same "$root_dir/$file" "${sources[i + 1]}"
  done
  check "$where: the program is an executable" test -x "$root_dir/${folder}tesvani"
  check "$where: the 32x32 icon is 32 by 32" png_is_32_by_32 "$root_dir/${share}icons/hicolor/32x32/apps/tesvani.png"
  check "$where: the scalable icon is an SVG document" svg_is_well_formed "$root_dir/${share}icons/hicolor/scalable/apps/tesvani.svg"
  local entry=$root_dir/${share}applications/tesvani.desktop
  check "$where: the menu entry is valid" desktop-file-validate "$entry"
  for key in Type=Application Icon=tesvani StartupWMClass=tesvani Terminal=false; do
    check "$where: the menu entry has $key" equal "$(desktop_key "$entry" "${key%%=*}")" "${key#*=}"
  done
}

# The Linux package.
check "the Debian package builds" build_package "$linux_build"
deb=$linux_build/tesvani_${version}_$(dpkg --print-architecture).deb
mkdir -p "$work/deb" "$work/control"
check "the package unpacks" dpkg-deb -x "$deb" "$work/deb"
dpkg-deb -e "$deb" "$work/control" 2>/dev/null
check_layout "package" opt/tesvani/ usr/share/ "$work/deb"
entry=$work/deb/usr/share/applications/tesvani.desktop
check "package: the menu entry starts /opt/tesvani/tesvani" equal "$(desktop_key "$entry" Exec)" /opt/tesvani/tesvani
check "package: the menu entry starts it in /opt/tesvani" equal "$(desktop_key "$entry" Path)" /opt/tesvani
for field in "Package tesvani" "Version $version" "Architecture $(dpkg --print-architecture)"; do
  check "package: ${field% *} is ${field#* }" equal "$(dpkg-deb -f "$deb" "${field% *}")" "${field#* }"
done
check "package: the menu and the example files are conffiles" \
  equal "$(LC_ALL=C sort "$work/control/conffiles")" \
  "$(sorted_lines /opt/tesvani/tesvani.ini "${examples[@]/#//opt/tesvani/}")"

# Declared dependencies: each named package, and for each library the program
# links, the package that holds it on this machine.
depends=$(dpkg-deb -f "$deb" Depends | sed 's/ *([^)]*)//g; s/, */\n/g')
declared() { grep -qxF "$1" <<<"$depends"; }
for package in libqt6core6 libqt6gui6 libqt6widgets6 libglib2.0-0 shared-mime-info fonts-ipafont-gothic fonts-motoya-l-maruberi; do
  check "package: depends on $package" declared "$package"
done
architecture=$(dpkg --print-architecture)
for library in $(readelf -d "$work/deb/opt/tesvani/tesvani" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owner=$(dpkg -S "*/$library" 2>/dev/null | sed -n "s/^\([^:]*\)\(:$architecture\)\?: .*/\1/p" | head -n 1)
  check "package: $library comes with a declared dependency (${owner:-none})" declared "${owner:-none}"
done

# The folder install, twice: the second keeps the user's menu and files.
folder="$work/my launcher"
install_folder() { cmake --install "$linux_build" --prefix "$folder" >>"$work/install.log" 2>&1; }
check "the folder installs" install_folder
check_layout "folder" "" share/ "$folder"
entry=$folder/share/applications/tesvani.desktop
check "folder: the menu entry starts the folder's program" equal "$(desktop_key "$entry" Exec)" "\"$folder/tesvani\""
check "folder: the menu entry starts it in the folder" equal "$(desktop_key "$entry" Path)" "$folder"
printf '[Form]\r\nTitle=mine\r\n' >"$folder/tesvani.ini"
printf 'mine\n' >"$folder/sales.csv"
rm "$folder/tesvani"
check "the folder installs over itself" install_folder
check "folder: the second install keeps the user's settings file" equal "$(cat "$folder/tesvani.ini")" $'[Form]\r\nTitle=mine\r'
check "folder: the second install keeps the user's example file" equal "$(cat "$folder/sales.csv")" mine
check "folder: the second install puts the program back" test -x "$folder/tesvani"

# The folder's menu entry on a private X server: the window maps with the
# class the entry names, running the folder's program in the folder.
check "folder: a private X server starts" start_xserver
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
check "folder: the menu entry launches" gio launch "$entry"
window=$(timeout 20 xdotool search --sync --onlyvisible --classname '^tesvani$' 2>/dev/null | head -n 1)
check "folder: the launcher's window maps" test -n "$window"
if [[ -n "$window" ]]; then
  launcher=$(xdotool getwindowpid "$window")
  pids+=("$launcher")
  check "folder: the window's class is the entry's StartupWMClass" \
    equal "$(xprop -id "$window" WM_CLASS | sed 's/.*= //')" "\"tesvani\", \"$(desktop_key "$entry" StartupWMClass)\""
  check "folder: the window is the folder's program" equal "$(readlink "/proc/$launcher/exe")" "$folder/tesvani"
  check "folder: the program runs in the folder" equal "$(readlink "/proc/$launcher/cwd")" "$folder"
fi

# The Windows zip.
check "the Windows zip builds" build_package "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake"
zip=$windows_build/tesvani-$version-win32.zip
mkdir -p "$work/zip"
check "the zip unpacks" cmake -E chdir "$work/zip" cmake -E tar xf "$(realpath "$zip")"
top=tesvani-$version-win32
check "zip: holds tesvani.exe, tesvani.ini and readme.txt in $top" \
  equal "$(regular_files "$work/zip")" "$(sorted_lines "$top/tesvani.exe" "$top/tesvani.ini" "$top/readme.txt")"
check "zip: tesvani.exe is a 32-bit Windows GUI program" pe_i386_gui "$work/zip/$top/tesvani.exe"
check "zip: tesvani.ini is the example settings file" same "$work/zip/$top/tesvani.ini" resources/tesvani.ini
for text in tesvani.ini readme.txt; do
  check "zip: $text is code page 932 with CR LF" cp932_crlf "$work/zip/$top/$text"
done
check "zip: readme.txt is in Japanese" grep -q 'お読みください' <(iconv -f CP932 -t UTF-8 "$work/zip/$top/readme.txt")

report
