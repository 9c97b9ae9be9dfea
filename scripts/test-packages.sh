#!/usr/bin/env bash
# Builds the Debian package and the Windows zip and checks them as a Debian
# maintainer and a user would meet them:
#   - the package: lintian, its control data, its files, the desktop entry and
#     the metainfo; then, installed for real with apt: the site's menu made
#     from the default, the program hardened, /usr/bin/tesvani and a user's own
#     copy started on a private X server and pressed; an upgrade from version
#     1.2.0's /opt layout and one to a newer build with a changed default, with
#     the site's edited menu kept byte for byte, a reinstall, a downgrade,
#     remove and purge;
#   - a folder install, twice, and its menu entry;
#   - the zip, unpacked into a fresh folder and its first button pressed under
#     Wine.
# Runs as root (or with sudo) on a machine without the tesvani package, and
# leaves it without one.
# Usage: test-packages.sh [LINUX_BUILD [WINDOWS_BUILD]] (build, build-win32);
# a build folder that is not configured yet is configured here. The package
# is built in build-deb by scripts/build-deb.sh.
set -u
cd "$(dirname "$0")/.."
root=$PWD
linux_build=${1:-build}
windows_build=${2:-build-win32}
work=$(mktemp -d)
pids=()
installed_here=false
sudo=()
[[ "$(id -u)" -eq 0 ]] || sudo=(sudo)

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${pids[@]}" 2>/dev/null
  if $installed_here; then apt_get purge -y tesvani >/dev/null 2>&1; fi
  stop_wine
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

source tests/support/checks.sh
source tests/support/xserver.sh
source tests/support/desktop.sh
source tests/support/wine.sh

same() { cmp -s "$1" "$2"; }
equal() { [[ "$1" == "$2" ]] || { echo "       got:      $1"; echo "       expected: $2"; false; }; }
regular_files() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }
sorted_lines() { printf '%s\n' "$@" | LC_ALL=C sort; }
desktop_key() { awk -v key="$2=" 'index($0, key) == 1 { print substr($0, length(key) + 1) }' "$1"; }
absent() { [[ ! -e "$1" && ! -L "$1" ]] || { echo "       still there: $1"; false; }; }

# apt as the test uses it: never interactive, waiting for a busy package
# database, and never pulling in the package's recommendations.
apt_get() {
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 -q --no-install-recommends "$@" \
    </dev/null >>"$work/apt.log" 2>&1
}
as_root() { "${sudo[@]}" "$@"; }

log_on_failure() {  # log_on_failure LOG COMMAND...: runs COMMAND, output in LOG, shown if it fails
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { cat "$log"; false; }
}

png_size() { echo "$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')x$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')"; }
svg_is_well_formed() {
  python3 -c 'import sys, xml.etree.ElementTree as t; sys.exit(t.parse(sys.argv[1]).getroot().tag != "{http://www.w3.org/2000/svg}svg")' "$1"
}
# Code page 932 text with every line ended by CR LF, and not plain ASCII.
cp932_crlf() {
  iconv -f CP932 -t UTF-8 "$1" >/dev/null && [[ -s "$1" && "$(tail -c 1 "$1")" == "" ]] &&
    [[ $(LC_ALL=C grep -c $'\r$' "$1") -eq $(wc -l <"$1") ]] && LC_ALL=C grep -q $'[\x80-\xff]' "$1"
}
pe_i386_gui() {  # a 32-bit x86 Windows program for the GUI subsystem
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  equal "$(od -An -c -j"$header" -N4 "$1" | tr -d ' ')" 'PE\0\0' &&
    equal "$(od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' ')" 014c &&
    equal "$(od -An -tu2 -j$((header + 92)) -N2 "$1" | tr -d ' ')" 2
}

version=$(sed -n 's/^project(tesvani VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
app_id=example.c_seed_8ebcf779.tesvani
architecture=$(dpkg --print-architecture)
examples=(sales.csv stock.csv customers.csv howto.txt)
icon_sizes=(16 24 32 48 64 128 256)
icon_files=("${icon_sizes[@]/%//apps/$app_id.png}")
icon_files=("${icon_files[@]/#/icons/hicolor/}")
for i in "${!icon_sizes[@]}"; do icon_files[i]=${icon_files[i]/hicolor\//hicolor/${icon_sizes[i]}x}; done
icon_files+=("icons/hicolor/scalable/apps/$app_id.svg")

check_icons() {  # check_icons WHERE SHARE: each size drawn at its size, the scalable one an SVG
  local where=$1 share=$2 size ok=true
  for size in "${icon_sizes[@]}"; do
    [[ "$(png_size "$share/icons/hicolor/${size}x$size/apps/$app_id.png")" == "${size}x$size" ]] ||
      { echo "       ${size}x$size: $(png_size "$share/icons/hicolor/${size}x$size/apps/$app_id.png")"; ok=false; }
  done
  check "$where: each icon is drawn at its size, 16 to 256" $ok
  check "$where: the scalable icon is the source picture" same "$share/icons/hicolor/scalable/apps/$app_id.svg" resources/tesvani.svg
  check "$where: the scalable icon is an SVG document" svg_is_well_formed "$share/icons/hicolor/scalable/apps/$app_id.svg"
}

check_entry() {  # check_entry WHERE ENTRY: valid, named and worded as a menu needs
  local where=$1 entry=$2 key
  check "$where: desktop-file-validate finds nothing" equal "$(desktop-file-validate "$entry" 2>&1)" ""
  for key in Type=Application Name=Tesvani Icon=$app_id StartupWMClass=$app_id Terminal=false \
    "GenericName=File Launcher" "GenericName[ja]=ファイル ランチャー" \
    "Comment[ja]=10 個のボタンから決まったファイルを開くメニュー" \
    "Keywords=launcher;menu;buttons;files;database;spreadsheet;" \
    "Keywords[ja]=ランチャー;メニュー;ボタン;ファイル;データベース;業務;"; do
    check "$where: the menu entry has $key" equal "$(desktop_key "$entry" "${key%%=*}")" "${key#*=}"
  done
}

# --- the Debian package, as built ---------------------------------------------
check "the Debian package builds" log_on_failure "$work/build-deb.log" bash scripts/build-deb.sh build-deb
deb=$(ls build-deb/tesvani_"$version"-*_"$architecture".deb 2>/dev/null | head -n 1)
package_version=$(dpkg-deb -f "$deb" Version)
check "package: the version is the project's, with a Debian revision" \
  bash -c '[[ $0 =~ ^$1-[1-9][0-9]*$ ]]' "$package_version" "${version//./\\.}"
check "package: its file name carries the version" equal "$deb" "build-deb/tesvani_${package_version}_$architecture.deb"
mkdir -p "$work/deb" "$work/control"
check "the package unpacks" dpkg-deb -R "$deb" "$work/deb"
lintian_output=$(lintian "$deb" 2>&1 | grep -v '^running with root privileges')
check "lintian reports nothing" equal "$lintian_output" ""
for field in "Package tesvani" "Architecture $architecture" "Section misc" "Priority optional" \
  "Recommends qt6-wayland, gvfs-backends"; do
  check "package: ${field%% *} is ${field#* }" equal "$(dpkg-deb -f "$deb" "${field%% *}")" "${field#* }"
done
depends=$(dpkg-deb -f "$deb" Depends | sed 's/, */\n/g')
check "package: Depends has the C library's version from dpkg-shlibdeps" grep -qE '^libc6 \(>= 2\.[0-9]+\)$' <<<"$depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libglib2.0-0 shared-mime-info fonts-ipafont-gothic fonts-motoya-l-maruberi; do
  check "package: depends on $package" grep -qE "^$package( \(>= [0-9.]+\))?$" <<<"$depends"
done
for library in $(readelf -d "$work/deb/usr/lib/tesvani/tesvani" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owner=$(dpkg -S "*/$library" 2>/dev/null | sed -n "s/^\([^:]*\)\(:$architecture\)\?: .*/\1/p" | head -n 1)
  check "package: $library comes with a dependency with a version (${owner:-none})" \
    grep -qE "^$(sed 's/[+.]/\\&/g' <<<"${owner:-none}") \(>= [^)]+\)$" <<<"$depends"
done
check "package: no conffiles" absent "$work/deb/DEBIAN/conffiles"
zcat "$work/deb/usr/share/doc/tesvani/changelog.Debian.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
check "package: the changelog's newest entry is the package's version" equal "$changelog_version" "$package_version"
check "package: the changelog is the source's" \
  same "$work/changelog" resources/debian/changelog
check "package: the copyright file says MIT (Expat)" grep -qx 'License: Expat' "$work/deb/usr/share/doc/tesvani/copyright"
check "package: the manual page names the version" \
  grep -q "^\.TH TESVANI 1 .*\"Tesvani $version\"" <(zcat "$work/deb/usr/share/man/man1/tesvani.1.gz")

package_files=(usr/lib/tesvani/tesvani usr/share/tesvani/tesvani.ini "${examples[@]/#/usr/share/tesvani/examples/}"
  "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" "${icon_files[@]/#/usr/share/}"
  usr/share/man/man1/tesvani.1.gz usr/share/doc/tesvani/copyright usr/share/doc/tesvani/changelog.Debian.gz
  usr/share/lintian/overrides/tesvani)
check "package: holds exactly its files" \
  equal "$(cd "$work/deb" && find usr -type f | LC_ALL=C sort)" "$(sorted_lines "${package_files[@]}")"
links() { (cd "$1" && find usr -type l -printf '%p -> %l\n' | LC_ALL=C sort); }
check "package: /usr/bin/tesvani and the settings file beside the program are links" \
  equal "$(links "$work/deb")" "$(sorted_lines "usr/bin/tesvani -> ../lib/tesvani/tesvani" \
    "usr/lib/tesvani/tesvani.ini -> /etc/tesvani/tesvani.ini")"
for example in "${examples[@]}"; do
  check "package: $example is the example's file" same "$work/deb/usr/share/tesvani/examples/$example" "resources/examples/$example"
done
default_menu=$work/deb/usr/share/tesvani/tesvani.ini
check "package: the default menu is UTF-8 text with LF" \
  bash -c 'iconv -f UTF-8 -t UTF-8 "$0" >/dev/null && ! grep -q $'"'\r'"' "$0"' "$default_menu"
check "package: the default menu is the example's, in UTF-8" \
  equal "$(sed 's|=/usr/share/tesvani/examples/|=|' "$default_menu")" "$(iconv -f CP932 -t UTF-8 resources/tesvani.ini | tr -d '\r')"
check "package: the default menu names the example's files by absolute path" \
  equal "$(sed -n '/^\[DBFile\]/,$p' "$default_menu" | grep -v '=Non$')" \
  "[DBFile]
1=/usr/share/tesvani/examples/sales.csv
2=/usr/share/tesvani/examples/stock.csv
3=/usr/share/tesvani/examples/customers.csv
4=https://www.debian.org/
5=/usr/share/tesvani/examples/howto.txt"
check_icons "package" "$work/deb/usr/share"
entry=$work/deb/usr/share/applications/$app_id.desktop
check_entry "package" "$entry"
check "package: the menu entry starts tesvani from the PATH" equal "$(desktop_key "$entry" Exec)" tesvani
check "package: the menu entry sets no working folder" equal "$(desktop_key "$entry" Path)" ""
metainfo=$work/deb/usr/share/metainfo/$app_id.metainfo.xml
# The validator knows no reserved top-level domain such as "example", and
# says so in its one note; anything more is a fault.
check "appstreamcli validate --pedantic notes only the reserved domain" \
  equal "$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1 | grep -E '^[EWIP]: ')" \
  "I: $app_id:3: cid-maybe-not-rdns $app_id"
check "package: appstreamcli validate passes" log_on_failure "$work/appstream.log" \
  appstreamcli validate --no-net --pedantic "$metainfo"
xml() { python3 -c '
import sys, xml.etree.ElementTree as t
root = t.parse(sys.argv[1]).getroot()
for node in root.findall(sys.argv[2]):
    print(node.text if sys.argv[3] == "." else node.get(sys.argv[3]) or "")' "$metainfo" "$1" "$2"; }
check "metainfo: the id is the desktop entry's name" equal "$(xml id .)" "$app_id"
check "metainfo: it launches the desktop entry" equal "$(xml launchable .)" "$app_id.desktop"
check "metainfo: names and summaries in English and Japanese" \
  equal "$(xml name .)|$(xml summary .)" "Tesvani|Opens the files of a ten-button menu
10 個のボタンから決まったファイルを開くメニュー"
check "metainfo: the description has Japanese paragraphs" \
  test "$(xml "description/p[@{http://www.w3.org/XML/1998/namespace}lang='ja']" . | wc -l)" -ge 1
check "metainfo: a content rating" equal "$(xml content_rating type)" oars-1.1
check "metainfo: the newest release is the project's version" equal "$(xml releases/release version | head -n 1)" "$version"
screenshots=$(xml screenshots/screenshot/image . | sed 's|.*/||')
check "metainfo: screenshots of the menu and of a vacant button" equal "$screenshots" $'linux-menu.png\nlinux-vacant.png'
for picture in $screenshots; do
  check "metainfo: $picture is committed under docs/screenshots" test -s "docs/screenshots/$picture"
done

# --- a newer build: a higher revision and a changed default menu -------------
# A copy of the source, with a new changelog entry and another title in the
# example menu, as the next revision of the package would have them.
newer_source=$work/newer
mkdir -p "$newer_source"
tar -c --exclude='./build*' --exclude=./.git . | tar -x -C "$newer_source"
revision=${package_version##*-}
newer_version=$version-$((revision + 1))
sed -i "s/^set(tesvani_debian_revision $revision)\$/set(tesvani_debian_revision $((revision + 1)))/" \
  "$newer_source/cmake/package-linux.cmake"
{
  printf 'tesvani (%s) unstable; urgency=medium\n\n  * A new title in the default menu.\n\n' "$newer_version"
  printf ' -- Tesvani maintainers <maintainers@users.noreply.c-seed-8ebcf779.example>  %s\n\n' "$(date -R)"
  cat resources/debian/changelog
} >"$newer_source/resources/debian/changelog"
iconv -f CP932 -t UTF-8 resources/tesvani.ini | sed 's/^Title=.*/Title=新しい業務メニュー\r/' | iconv -f UTF-8 -t CP932 \
  >"$newer_source/resources/tesvani.ini"
check "a newer package builds" log_on_failure "$work/newer.log" bash "$newer_source/scripts/build-deb.sh" build-deb
newer_deb=$newer_source/build-deb/tesvani_${newer_version}_$architecture.deb
check "the newer package has the higher version" dpkg --compare-versions "$(dpkg-deb -f "$newer_deb" Version)" gt "$package_version"

# --- the package installed --------------------------------------------------
check "a private X server starts" start_xserver
# A stand-in for the desktop's programs: it writes down what it was given.
private_desktop "$work" text/csv text/plain
mkdir -p "$work/elsewhere" "$work/docs"

launcher=
start() {  # start PROGRAM: in another working folder, until its window maps
  : >"$work/opened"
  (cd "$work/elsewhere" && exec "$1") >"$work/launcher.log" 2>&1 &
  launcher=$!
  pids+=("$launcher")
  window=$(timeout 20 xdotool search --sync --onlyvisible --class "^$app_id\$" 2>/dev/null | head -n 1)
  [[ -n "$window" ]]
}
press_first_button() {  # until the launcher ends and the recorder has written
  xdotool mousemove --window "$window" 148 56 click 1
  for _ in $(seq 100); do kill -0 "$launcher" 2>/dev/null || break; sleep 0.1; done
  for _ in $(seq 50); do [[ -s "$work/opened" ]] && break; sleep 0.1; done
  kill "$launcher" 2>/dev/null
  wait "$launcher" 2>/dev/null
  cat "$work/opened"
}

menu=/etc/tesvani/tesvani.ini
package_state() { dpkg-query -W -f='${Status} ${Version}' tesvani 2>/dev/null; }
dpkg_leftovers() { find /etc/tesvani /usr/lib/tesvani /usr/share/tesvani /opt/tesvani -name '*.dpkg-*' 2>/dev/null; }
# Nothing of the package: no files of either build, no menu, nothing dpkg knows.
nothing_left() {
  local path left=()
  for path in $( (dpkg-deb -c "$deb"; dpkg-deb -c "$newer_deb") | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort -u); do
    case $path in
      /usr | /usr/bin | /usr/lib | /usr/share | /usr/share/applications | /usr/share/doc | /usr/share/icons | \
        /usr/share/icons/hicolor | /usr/share/icons/hicolor/* | /usr/share/man | /usr/share/man/man1 | \
        /usr/share/metainfo | /usr/share/lintian | /usr/share/lintian/overrides) [[ -d "$path" ]] && continue ;;
    esac
    [[ -e "$path" || -L "$path" ]] && left+=("$path")
  done
  for path in /etc/tesvani /opt/tesvani; do [[ -e "$path" ]] && left+=("$path"); done
  [[ -z "$(package_state)" || "$(package_state)" == "unknown ok not-installed "* ]] || left+=("dpkg: $(package_state)")
  [[ ${#left[@]} -eq 0 ]] || { printf '       left: %s\n' "${left[@]}"; false; }
}

if [[ -n "$(package_state | grep -v not-installed)" || -e /etc/tesvani || -e /opt/tesvani ]]; then
  check "the machine has no tesvani package or menu of its own to begin with ($(package_state))" false
else
  installed_here=true

  # Version 1.2.0 kept its folder in /opt/tesvani, with the menu and the
  # example's files among its conffiles; an upgrade carries the site's
  # edited menu over to /etc/tesvani. A package of that layout, made here,
  # stands in for it.
  old_root=$work/old
  old_deb=$work/tesvani_1.2.0_$architecture.deb
  mkdir -p "$old_root/DEBIAN" "$old_root/opt/tesvani"
  printf '#!/bin/sh\n' >"$old_root/opt/tesvani/tesvani"
  chmod 0755 "$old_root/opt/tesvani/tesvani"
  cp resources/tesvani.ini resources/examples/* "$old_root/opt/tesvani/"
  (cd "$old_root" && find opt -type f -name '*.*' -printf '/%p\n' | LC_ALL=C sort) >"$old_root/DEBIAN/conffiles"
  printf 'Package: tesvani\nVersion: 1.2.0\nArchitecture: %s\nMaintainer: %s\nDescription: %s\n' \
    "$architecture" "Tesvani maintainers <maintainers@users.noreply.c-seed-8ebcf779.example>" \
    "launcher with a Japanese user interface" >"$old_root/DEBIAN/control"
  if check "a package of version 1.2.0's layout builds" log_on_failure "$work/old.log" \
    dpkg-deb --root-owner-group --build "$old_root" "$old_deb"; then
    check "version 1.2.0 installs" apt_get install -y "$old_deb"
    printf '[Form]\r\nTitle=\x91\x8d\x96\xb1\r\n[DBFile]\r\n1=/srv/menu/\x8c\x8e\x95\xf1.csv\r\n' | as_root tee /opt/tesvani/tesvani.ini >/dev/null
    cp /opt/tesvani/tesvani.ini "$work/old-menu"
    check "the upgrade from 1.2.0 succeeds with stdin closed" apt_get install -y "$root/$deb"
    check "the upgrade from 1.2.0 leaves the package installed" equal "$(package_state)" "install ok installed $package_version"
    check "the upgrade from 1.2.0 makes the edited menu the site's menu" same "$menu" "$work/old-menu"
    check "the upgrade from 1.2.0 leaves nothing in /opt/tesvani" absent /opt/tesvani
    check "the upgrade from 1.2.0 leaves no .dpkg-* files" equal "$(dpkg_leftovers)" ""
    check "the upgrade from 1.2.0 leaves no conffiles" equal "$(dpkg-query -W -f='${Conffiles}' tesvani)" ""
    check "purge after the upgrade from 1.2.0 succeeds" apt_get purge -y tesvani
    check "purged: nothing is left of version 1.2.0 and its menu" nothing_left
  fi

  check "the package installs with apt" apt_get install -y "$root/$deb"
  check "installed: dpkg has it configured" equal "$(package_state)" "install ok installed $package_version"
  check "installed: the site's menu is made from the default" same "$menu" /usr/share/tesvani/tesvani.ini
  check "installed: the site's menu is no package file" bash -c '! dpkg -S "$0" >/dev/null 2>&1' "$menu"
  check "installed: /usr/bin/tesvani leads to the program" equal "$(readlink -f /usr/bin/tesvani)" /usr/lib/tesvani/tesvani
  check "installed: the settings file beside the program leads to the site's menu" \
    equal "$(readlink -f /usr/lib/tesvani/tesvani.ini)" "$menu"
  # No program of Debian 12 can show control-flow protection: its C start
  # files carry no CET note, so the linker never marks a program with one.
  check "installed: hardening-check passes (PIE, stack protector, fortify, RELRO, BIND_NOW)" \
    log_on_failure "$work/hardening.log" hardening-check --nocfprotection /usr/lib/tesvani/tesvani
  check "installed: desktop-file-validate passes" \
    equal "$(desktop-file-validate "/usr/share/applications/$app_id.desktop" 2>&1)" ""
  check "installed: appstreamcli validate passes" log_on_failure "$work/appstream-installed.log" \
    appstreamcli validate --no-net --pedantic "/usr/share/metainfo/$app_id.metainfo.xml"

  if check "installed: /usr/bin/tesvani started in another folder shows its window" start /usr/bin/tesvani; then
    check "installed: the window's class is the menu entry's StartupWMClass" \
      equal "$(xprop -id "$window" WM_CLASS | sed 's/.*= //')" "\"tesvani\", \"$app_id\""
    check "installed: the window is the installed program" equal "$(readlink "/proc/$launcher/exe")" /usr/lib/tesvani/tesvani
    check "installed: button 1 of the installed menu opens the example's sales.csv" \
      equal "$(press_first_button)" /usr/share/tesvani/examples/sales.csv
  fi

  # A user's own menu: the program copied under another name into a folder of
  # theirs, with a settings file of that name beside it.
  user_folder=$work/home/メニュー
  mkdir -p "$user_folder"
  cp /usr/bin/tesvani "$user_folder/経理"
  printf '[Form]\r\nTitle=経理\r\n[DBName]\r\n1=月次決算\r\n[DBFile]\r\n1=%s\r\n2=Non\r\n' "$work/docs/月次決算.csv" |
    iconv -f UTF-8 -t CP932 >"$user_folder/経理.ini"
  : >"$work/docs/月次決算.csv"
  if check "a user's copy 経理 shows its window" start "$user_folder/経理"; then
    check "a user's copy: button 1 of 経理.ini opens its file" equal "$(press_first_button)" "$work/docs/月次決算.csv"
  fi

  # The administrator edits the site's menu; nothing of the package touches
  # it again.
  site_file=$work/docs/総務.csv
  : >"$site_file"
  printf '[Form]\r\nTitle=総務部\r\n[DBName]\r\n1=総務\r\n[DBFile]\r\n1=%s\r\n2=Non\r\n' "$site_file" |
    iconv -f UTF-8 -t CP932 | as_root tee "$menu" >/dev/null
  cp "$menu" "$work/site-menu"
  check "the upgrade to the newer package succeeds with stdin closed" apt_get install -y "$newer_deb"
  check "upgraded: dpkg has the newer version configured" equal "$(package_state)" "install ok installed $newer_version"
  check "upgraded: the site's edited menu is kept byte for byte" same "$menu" "$work/site-menu"
  check "upgraded: the changed default is installed" grep -qx 'Title=新しい業務メニュー' /usr/share/tesvani/tesvani.ini
  check "upgraded: no .dpkg-* files" equal "$(dpkg_leftovers)" ""
  if start /usr/bin/tesvani; then
    check "upgraded: button 1 opens the site's file" equal "$(press_first_button)" "$site_file"
  fi
  check "a reinstall succeeds" apt_get install -y --reinstall "$newer_deb"
  check "reinstalled: the site's menu is kept byte for byte" same "$menu" "$work/site-menu"
  check "a downgrade succeeds" apt_get install -y --allow-downgrades "$root/$deb"
  check "downgraded: the site's menu is kept byte for byte" same "$menu" "$work/site-menu"
  check "downgraded: no .dpkg-* files" equal "$(dpkg_leftovers)" ""
  # A link is the site's menu even where it leads nowhere yet.
  as_root ln -sfn /srv/menus/tesvani.ini "$menu"
  check "a reinstall over a menu that links elsewhere succeeds" apt_get install -y --reinstall "$root/$deb"
  check "reinstalled: the menu still links where it did" equal "$(readlink "$menu")" /srv/menus/tesvani.ini
  as_root rm "$menu"
  check "a reinstall with no menu succeeds" apt_get install -y --reinstall "$root/$deb"
  check "reinstalled: the missing menu is made from the default" same "$menu" /usr/share/tesvani/tesvani.ini
  as_root cp "$work/site-menu" "$menu"
  check "remove succeeds" apt_get remove -y tesvani
  check "removed: the site's menu stays" same "$menu" "$work/site-menu"
  check "removed: the program is gone" absent /usr/lib/tesvani/tesvani
  check "purge succeeds" apt_get purge -y tesvani
  check "purged: nothing of the package or its menu is left" nothing_left
  installed_here=false
fi

# --- the folder install, twice: the second keeps the user's menu and files ----
folder_files=(tesvani tesvani.ini "${examples[@]}")
share_files=("applications/$app_id.desktop" "${icon_files[@]}")
folder="$work/my launcher"
install_folder() { cmake --install "$linux_build" --prefix "$folder" >>"$work/install.log" 2>&1; }
[[ -f "$linux_build/CMakeCache.txt" ]] || cmake -S . -B "$linux_build" -DBUILD_TESTING=OFF >"$work/linux-configure.log" 2>&1
check "the Linux build builds" log_on_failure "$work/linux-build.log" cmake --build "$linux_build" -j "$(nproc)"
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
check "folder: the menu entry starts the folder's program" equal "$(desktop_key "$entry" Exec)" "\"$folder/tesvani\""
check "folder: the menu entry starts it in the folder" equal "$(desktop_key "$entry" Path)" "$folder"
printf '[Form]\r\nTitle=mine\r\n' >"$folder/tesvani.ini"
printf 'mine\n' >"$folder/sales.csv"
rm "$folder/tesvani"
check "the folder installs over itself" install_folder
check "folder: the second install keeps the user's settings file" equal "$(cat "$folder/tesvani.ini")" $'[Form]\r\nTitle=mine\r'
check "folder: the second install keeps the user's example file" equal "$(cat "$folder/sales.csv")" mine
check "folder: the second install puts the program back" test -x "$folder/tesvani"

# The folder's menu entry: the window maps with the class the entry names,
# running the folder's program in the folder.
[[ -n "${DISPLAY:-}" ]] || check "a private X server starts" start_xserver
check "folder: the menu entry launches" gio launch "$entry"
window=$(timeout 20 xdotool search --sync --onlyvisible --class "^$app_id\$" 2>/dev/null | head -n 1)
check "folder: the launcher's window maps" test -n "$window"
if [[ -n "$window" ]]; then
  launcher=$(xdotool getwindowpid "$window")
  pids+=("$launcher")
  check "folder: the window's class is the entry's StartupWMClass" \
    equal "$(xprop -id "$window" WM_CLASS | sed 's/.*= //')" "\"tesvani\", \"$(desktop_key "$entry" StartupWMClass)\""
  check "folder: the window is the folder's program" equal "$(readlink "/proc/$launcher/exe")" "$folder/tesvani"
  check "folder: the program runs in the folder" equal "$(readlink "/proc/$launcher/cwd")" "$folder"
  kill "$launcher" 2>/dev/null
fi

# --- the Windows zip ------------------------------------------------------------
[[ -f "$windows_build/CMakeCache.txt" ]] ||
  cmake -S . -B "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" -DBUILD_TESTING=ON \
    >"$work/windows-configure.log" 2>&1
check "the Windows zip builds" log_on_failure "$work/zip.log" \
  cmake --build "$windows_build" -j "$(nproc)" --target package tesvani_open_recorder tesvani_window_probe
zip=$windows_build/tesvani-$version-win32.zip
mkdir -p "$work/zip"
check "the zip unpacks" cmake -E chdir "$work/zip" cmake -E tar xf "$(realpath "$zip")"
top=tesvani-$version-win32
unpacked=$work/zip/$top
zip_files=(tesvani.exe tesvani.ini readme.txt "${examples[@]}")
check "zip: holds the program, the example menu and its files, and readme.txt in $top" \
  equal "$(regular_files "$work/zip")" "$(sorted_lines "${zip_files[@]/#/$top/}")"
check "zip: tesvani.exe is a 32-bit Windows GUI program" pe_i386_gui "$unpacked/tesvani.exe"
check "zip: tesvani.ini is the example settings file" same "$unpacked/tesvani.ini" resources/tesvani.ini
for text in tesvani.ini readme.txt "${examples[@]}"; do
  check "zip: $text is code page 932 with CR LF" cp932_crlf "$unpacked/$text"
done
for example in "${examples[@]}"; do
  check "zip: $example is the example's file" \
    equal "$(iconv -f CP932 -t UTF-8 "$unpacked/$example" | tr -d '\r')" "$(cat "resources/examples/$example")"
done
readme=$(iconv -f CP932 -t UTF-8 "$unpacked/readme.txt" | tr -d '\r')
check "zip: readme.txt names this version" equal "$(head -n 1 <<<"$readme")" "Tesvani $version (Windows 版) お読みください"
check "zip: readme.txt says how to move to a new version" grep -q '^■ 新しい版に入れ替えるには$' <<<"$readme"
check "zip: readme.txt says to keep one's own tesvani.ini" grep -q 'tesvani.ini と見本のファイルはコピーしないでください' <<<"$readme"
check "zip: readme.txt no longer says the example's files are missing" bash -c '! grep -q "入っていません" <<<"$0"' "$readme"

# Under Wine, with a prefix of its own: unpacked and started in its folder, as
# Explorer starts it, the first button opens the example's sales.csv there.
wine_run() {
  start_wine "$work/wine"
  mkdir -p "$work/windows-recorder"
  cp "$windows_build/tests/win32/tesvani_open_recorder.exe" "$work/windows-recorder/open_recorder.exe"
  local recorder
  recorder=$(winepath -w "$work/windows-recorder/open_recorder.exe" 2>/dev/null)
  recorder=${recorder//\\/\\\\}
  printf 'REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.csv]\n@="TesvaniTest.Recorder"\n\n[HKEY_CLASSES_ROOT\\TesvaniTest.Recorder\\shell\\open\\command]\n@="\\"%s\\" \\"%%1\\""\n' \
    "$recorder" >"$work/association.reg"
  wine regedit /S "$(winepath -w "$work/association.reg" 2>/dev/null)"
  wineserver -w
  (cd "$unpacked" && exec wine tesvani.exe) >/dev/null 2>&1 &
  pids+=($!)
}
probe() { wine "$windows_build/tests/win32/tesvani_window_probe.exe" 2>/dev/null | tr -d '\r' >"$work/probe.txt"; }
probe_value() { sed -n "s/^$1=//p" "$work/probe.txt" | head -n 1; }
form_shown() {
  local form
  for _ in $(seq 60); do
    probe
    form=$(sed -n 's/^\(window[0-9]*\)\.class=TesvaniForm$/\1/p' "$work/probe.txt" | head -n 1)
    [[ -n "$form" ]] && return 0
    sleep 0.5
  done
  false
}
wine_run
if check "zip: under Wine the launcher's window shows" form_shown; then
  form=$(sed -n 's/^\(window[0-9]*\)\.class=TesvaniForm$/\1/p' "$work/probe.txt" | head -n 1)
  check "zip: the window shows the example menu" \
    equal "$(probe_value "$form.child0.text")|$(probe_value "$form.child1.text")" "業務データベース メニュー|売上台帳"
  IFS=, read -r left top_edge width height <<<"$(probe_value "$form.child1.rect")"
  sleep 1  # a click right after the window takes the focus may be lost
  xdotool mousemove $((left + width / 2)) $((top_edge + height / 2)) click 1
  requests=$work/windows-recorder/requests.log
  for _ in $(seq 60); do [[ -s "$requests" ]] && break; sleep 0.5; done
  opened=$(tr -d '\r' <"$requests" 2>/dev/null)
  check "zip: button 1 opens the sales.csv unpacked beside the program" \
    equal "$(winepath -u "$opened" 2>/dev/null)" "$unpacked/sales.csv"
fi

report "packages"
