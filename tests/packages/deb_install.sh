#!/usr/bin/env bash
# The Debian package installed for real with apt, in a throwaway root (an
# overlay of this system) so that this machine keeps its own state, tesvani
# package or not: an upgrade from version 1.2.0 that keeps every button of the
# site's edited menu, an install, the launcher started and pressed on a
# private X server, an upgrade to the next revision, a reinstall, a
# downgrade, remove and purge, and purge over whatever sits at the menu's name
# or after an interrupted first configure.
# Usage: deb_install.sh DEB NEWER_DEB APP_ID (as root)
set -u
deb=$(realpath "$1")
newer_deb=$(realpath "$2")
app_id=$3
cd "$(dirname "$0")/../.." || exit 1
source tests/support/checks.sh

if [[ -z "${TESVANI_THROWAWAY_ROOT:-}" ]]; then
  source tests/support/throwaway_root.sh
  machine_state() {
    dpkg-query -W -f='${Status} ${Version}\n' tesvani 2>&1
    find /etc/tesvani /opt/tesvani /usr/lib/tesvani /usr/share/tesvani -printf '%p %M %u %T@\n' 2>&1 | \
      LC_ALL=C sort
  }
  before=$(machine_state)
  in_throwaway_root bash "$0" "$@"
  status=$?
  check "this machine's tesvani package and folders are as they were" equal "$(machine_state)" "$before"
  [[ $status -eq 0 ]] && report "package installs (throwaway root's checks above)"
  exit
fi

source tests/support/xserver.sh
source tests/support/desktop.sh
source tests/support/old_package.sh
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  stop_xserver
}
trap cleanup EXIT

# apt as the test uses it: never interactive and never pulling in the
# package's recommendations.
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -q --no-install-recommends "$@" </dev/null >>"$work/apt.log" 2>&1
}
package_version=$(dpkg-deb -f "$deb" Version)
newer_version=$(dpkg-deb -f "$newer_deb" Version)
menu=/etc/tesvani/tesvani.ini
entry=/usr/share/applications/$app_id.desktop
package_state() { dpkg-query -W -f='${Status} ${Version}' tesvani 2>/dev/null; }
dpkg_leftovers() { find /etc/tesvani /usr/lib/tesvani /usr/share/tesvani /opt/tesvani -name '*.dpkg-*' \
  2>/dev/null; }
# Nothing of the package: no files of either build, no menu, nothing dpkg knows.
nothing_left() {
  local path left=()
  for path in $( (dpkg-deb -c "$deb"; dpkg-deb -c "$newer_deb") | awk '{print $6}' | sed 's|^\./|/|; s|/$||' |
    sort -u); do
    [[ -d "$path" && ! -L "$path" && "$path" != */tesvani* ]] && continue
    [[ -e "$path" || -L "$path" ]] && left+=("$path")
  done
  for path in /etc/tesvani /opt/tesvani; do [[ -e "$path" || -L "$path" ]] && left+=("$path"); done
  [[ -z "$(package_state)" || "$(package_state)" == "unknown ok not-installed "* ]] || \
    left+=("dpkg: $(package_state)")
  [[ ${#left[@]} -eq 0 ]] || { printf '       left: %s\n' "${left[@]}"; false; }
}

# This system's own tesvani, if any, goes first: the root is thrown away.
dpkg --purge tesvani >/dev/null 2>&1
rm -rf /etc/tesvani /opt/tesvani

check "a private X server starts" start_xserver
# A stand-in for the desktop's programs: it writes down what it was given.
private_desktop "$work" text/csv text/plain

launcher=
start() {  # start COMMAND...: until the launcher's window maps
  : >"$work/opened"
  "$@" >"$work/launcher.log" 2>&1 &
  window=$(timeout 20 xdotool search --sync --onlyvisible --class "^$app_id\$" 2>/dev/null | head -n 1)
  [[ -n "$window" ]] || return 1
  launcher=$(xdotool getwindowpid "$window")
  pids+=("$launcher")
}
row_centres=(56 93 130 168 205 242 280 317 354 392)
press() {  # press N: button N, until the launcher ends and the recorder has written
  xdotool mousemove --window "$window" 148 "${row_centres[$1 - 1]}" click 1
  for _ in $(seq 100); do kill -0 "$launcher" 2>/dev/null || break; sleep 0.1; done
  for _ in $(seq 50); do [[ -s "$work/opened" ]] && break; sleep 0.1; done
  kill "$launcher" 2>/dev/null
  # Gone before the next start looks for a window of its class.
  for _ in $(seq 50); do kill -0 "$launcher" 2>/dev/null || break; sleep 0.1; done
  cat "$work/opened"
}
# What button N of the menu entry's launcher opens: a file's bytes, as the
# file may have moved, or the address.
opens() {
  local opened
  start gio launch "$entry" || { echo "(no window)"; return; }
  opened=$(press "$1")
  if [[ -f "$opened" ]]; then md5sum <"$opened"; else echo "$opened"; fi
}

# --- from version 1.2.0, with a menu and files of the site's own ---------------
old_deb=$work/tesvani_1.2.0.deb
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" ./usr/lib/tesvani/tesvani
if check "a package of version 1.2.0's layout builds" log_on_failure "$work/old.log" \
  old_package "$work/old" "$work/usr/lib/tesvani/tesvani" "$old_deb"; then
  check "version 1.2.0 installs" apt_get install -y "$old_deb"
  # The site's menu, in code page 932 with CR LF: the example's files by
  # relative name, one of them edited; files of its own beside them, one in a
  # folder named with a backslash; an address, an absolute name, a vacancy.
  mkdir -p /opt/tesvani/月報 /srv/共有
  printf '月報\n' >/opt/tesvani/月報/4月.csv
  printf '経理\n' >/opt/tesvani/経理.csv
  printf '共有\n' >/srv/共有/名簿.csv
  printf 'edited\n' >>/opt/tesvani/stock.csv
  printf '[Form]\r\nTitle=総務\r\n[DBFile]\r\n1=sales.csv\r\n2=stock.csv\r\n3=月報\\4月.csv\r\n4=%s\r\n' \
    https://www.debian.org/ >"$work/site.ini"
  printf '5=/srv/共有/名簿.csv\r\n6=Non\r\n7=経理.csv\r\n8=howto.txt\r\n' >>"$work/site.ini"
  iconv -f UTF-8 -t CP932 "$work/site.ini" >/opt/tesvani/tesvani.ini
  chmod 0640 /opt/tesvani/tesvani.ini
  # The address's button opens a browser, which the recorder does not stand for.
  buttons=(1 2 3 5 7 8)
  declare -A before
  for button in "${buttons[@]}"; do before[$button]=$(opens "$button"); done
  check "1.2.0: each of the site's buttons opens something" \
    equal "$(printf '%s\n' "${before[@]}" | grep -c -e '-$')" "${#buttons[@]}"
  check "the upgrade from 1.2.0 succeeds with stdin closed" apt_get install -y "$deb"
  check "the upgrade from 1.2.0 leaves the package installed" \
    equal "$(package_state)" "install ok installed $package_version"
  for button in "${buttons[@]}"; do
    check "the upgrade from 1.2.0 keeps button $button opening what it opened" \
      equal "$(opens "$button")" "${before[$button]}"
  done
  check "the upgrade from 1.2.0 names the site's relative files absolutely, in code page 932" \
    equal "$(iconv -f CP932 -t UTF-8 "$menu" | sed -n '/^[1-8]=/p' | tr -d '\r')" \
    "1=/usr/share/tesvani/examples/sales.csv
2=/opt/tesvani/stock.csv
3=/opt/tesvani/月報/4月.csv
4=https://www.debian.org/
5=/srv/共有/名簿.csv
6=Non
7=/opt/tesvani/経理.csv
8=/usr/share/tesvani/examples/howto.txt"
  check "the upgrade from 1.2.0 keeps the rest of the menu byte for byte" \
    equal "$(grep -av "^[1-8]=" "$menu" | od -An -tx1)" \
      "$(iconv -f UTF-8 -t CP932 "$work/site.ini" | grep -av "^[1-8]=" |
      od -An -tx1)"
  check "the upgrade from 1.2.0 keeps the menu's mode" equal "$(stat -c %a "$menu")" 640
  check "the upgrade from 1.2.0 leaves no .dpkg-* files" equal "$(dpkg_leftovers)" ""
  check "the upgrade from 1.2.0 leaves no conffiles" equal "$(dpkg-query -W -f='${Conffiles}' tesvani)" ""
  check "the upgrade from 1.2.0 leaves only the site's files in /opt/tesvani" \
    equal "$(regular_files /opt/tesvani)" "$(sorted_lines stock.csv 月報/4月.csv 経理.csv)"
  check "purge after the upgrade from 1.2.0 succeeds" apt_get purge -y tesvani
  check "purge after the upgrade from 1.2.0 keeps the site's files" \
    equal "$(regular_files /opt/tesvani)" "$(sorted_lines stock.csv 月報/4月.csv 経理.csv)"
  rm -r /opt/tesvani
  check "purged: nothing is left of version 1.2.0 and its menu" nothing_left

  apt_get install -y "$old_deb"
  printf 'edited\n' >>/opt/tesvani/sales.csv
  check "an upgrade from 1.2.0 with an edited example and the default menu succeeds" apt_get install -y "$deb"
  check "the edited example stays in /opt/tesvani under its name" equal "$(regular_files /opt/tesvani)" \
    sales.csv
  check "the unedited 1.2.0 menu gives way to the default" same "$menu" /usr/share/tesvani/tesvani.ini
  rm /opt/tesvani/sales.csv
  check "purge then leaves no /opt/tesvani" bash -c \
    'apt-get purge -y -q tesvani >/dev/null 2>&1 && [[ ! -e /opt/tesvani ]]'
  check "purged: nothing is left" nothing_left
fi

# --- installed, started, upgraded, reinstalled, downgraded, purged ------------
check "the package installs with apt" apt_get install -y "$deb"
check "installed: dpkg has it configured" equal "$(package_state)" "install ok installed $package_version"
check "installed: the site's menu is made from the default" same "$menu" /usr/share/tesvani/tesvani.ini
check "installed: the site's menu is no package file" bash -c '! dpkg -S "$0" >/dev/null 2>&1' "$menu"
check "installed: /usr/bin/tesvani leads to the program" equal "$(readlink -f /usr/bin/tesvani)" \
  /usr/lib/tesvani/tesvani
check "installed: the settings file beside the program leads to the site's menu" \
  equal "$(readlink -f /usr/lib/tesvani/tesvani.ini)" "$menu"
# No program of Debian 12 can show control-flow protection: its C start
# files carry no CET note, so the linker never marks a program with one.
check "installed: hardening-check passes (PIE, stack protector, fortify, RELRO, BIND_NOW)" \
  log_on_failure "$work/hardening.log" hardening-check --nocfprotection /usr/lib/tesvani/tesvani
check "installed: desktop-file-validate passes" equal "$(desktop-file-validate "$entry" 2>&1)" ""
check "installed: appstreamcli validate passes" log_on_failure "$work/appstream-installed.log" \
  appstreamcli validate --no-net --pedantic "/usr/share/metainfo/$app_id.metainfo.xml"
mkdir -p "$work/elsewhere"
if check "installed: /usr/bin/tesvani started in another folder shows its window" \
  start bash -c 'cd "$0" && exec /usr/bin/tesvani' "$work/elsewhere"; then
  check "installed: the window's class is the menu entry's StartupWMClass" \
    equal "$(xprop -id "$window" WM_CLASS | sed 's/.*= //')" "\"tesvani\", \"$app_id\""
  check "installed: the window is the installed program" equal "$(readlink "/proc/$launcher/exe")" \
    /usr/lib/tesvani/tesvani
  check "installed: button 1 of the installed menu opens the example's sales.csv" \
    equal "$(press 1)" /usr/share/tesvani/examples/sales.csv
fi

# A user's own menu: the program copied under another name into a folder of
# theirs, with a settings file of that name beside it.
user_folder=$work/home/メニュー
mkdir -p "$user_folder" "$work/docs"
cp /usr/bin/tesvani "$user_folder/経理"
printf '[Form]\r\nTitle=経理\r\n[DBName]\r\n1=月次決算\r\n[DBFile]\r\n1=%s\r\n2=Non\r\n' "$work/docs/月次決算.csv" |
  iconv -f UTF-8 -t CP932 >"$user_folder/経理.ini"
: >"$work/docs/月次決算.csv"
if check "a user's copy 経理 shows its window" start "$user_folder/経理"; then
  check "a user's copy: button 1 of 経理.ini opens its file" equal "$(press 1)" "$work/docs/月次決算.csv"
fi

# The administrator edits the site's menu and closes its folder to others;
# nothing of the package touches either again.
site_file=$work/docs/総務.csv
: >"$site_file"
printf '[Form]\r\nTitle=総務部\r\n[DBName]\r\n1=総務\r\n[DBFile]\r\n1=%s\r\n2=Non\r\n' "$site_file" |
  iconv -f UTF-8 -t CP932 >"$menu"
cp "$menu" "$work/site-menu"
chmod 0750 /etc/tesvani
chgrp adm /etc/tesvani
check "the upgrade to the newer package succeeds with stdin closed" apt_get install -y "$newer_deb"
check "upgraded: dpkg has the newer version configured" equal "$(package_state)" \
  "install ok installed $newer_version"
check "upgraded: the site's edited menu is kept byte for byte" same "$menu" "$work/site-menu"
check "upgraded: /etc/tesvani keeps the mode and group the administrator gave it" \
  equal "$(stat -c '%a %U:%G' /etc/tesvani)" "750 root:adm"
check "upgraded: the changed default is installed" grep -qx 'Title=新しい業務メニュー' /usr/share/tesvani/tesvani.ini
check "upgraded: no .dpkg-* files" equal "$(dpkg_leftovers)" ""
if start /usr/bin/tesvani; then
  check "upgraded: button 1 opens the site's file" equal "$(press 1)" "$site_file"
fi
check "a reinstall succeeds" apt_get install -y --reinstall "$newer_deb"
check "reinstalled: the site's menu is kept byte for byte" same "$menu" "$work/site-menu"
check "a downgrade succeeds" apt_get install -y --allow-downgrades "$deb"
check "downgraded: the site's menu is kept byte for byte" same "$menu" "$work/site-menu"
check "downgraded: no .dpkg-* files" equal "$(dpkg_leftovers)" ""
# A link is the site's menu even where it leads nowhere yet.
ln -sfn /srv/menus/tesvani.ini "$menu"
check "a reinstall over a menu that links elsewhere succeeds" apt_get install -y --reinstall "$deb"
check "reinstalled: the menu still links where it did" equal "$(readlink "$menu")" /srv/menus/tesvani.ini
rm "$menu"
check "a reinstall with no menu succeeds" apt_get install -y --reinstall "$deb"
check "reinstalled: the missing menu is made from the default" same "$menu" /usr/share/tesvani/tesvani.ini
cp "$work/site-menu" "$menu"
check "remove succeeds" apt_get remove -y tesvani
check "removed: the site's menu stays" same "$menu" "$work/site-menu"
check "removed: the program is gone" absent /usr/lib/tesvani/tesvani
check "purge succeeds" apt_get purge -y tesvani
check "purged: nothing of the package or its menu is left" nothing_left

# --- purge over whatever sits at the menu's name ---------------------------------
for kind in folder fifo "dangling link" "link to a folder"; do
  apt_get install -y "$deb"
  rm "$menu"
  case $kind in
    folder) mkdir -p "$menu/sub" && : >"$menu/sub/file" ;;
    fifo) mkfifo "$menu" ;;
    "dangling link") ln -s /srv/nowhere/tesvani.ini "$menu" ;;
    "link to a folder") mkdir -p /srv/kept && ln -s /srv/kept "$menu" ;;
  esac
  check "purge with a $kind at the menu's name succeeds" apt_get purge -y tesvani
  check "purged over a $kind: nothing is left" nothing_left
done
check "purge leaves what a link at the menu's name led to" test -d /srv/kept

# --- a first configure cut short, then purged ------------------------------------
# cp copies half the default menu and the configure dies with it.
mkdir -p "$work/cut"
cat >"$work/cut/cp" <<'CUT'
#!/bin/sh
head -c 100 "$1" >"$2"
kill -KILL "$PPID"
CUT
chmod +x "$work/cut/cp"
apt_get install -y --no-download "$deb"
apt_get purge -y tesvani
dpkg --unpack "$deb" >>"$work/apt.log" 2>&1
check "a first configure cut short fails" bash -c '! PATH=$0:$PATH dpkg --configure tesvani' "$work/cut" \
  >>"$work/apt.log" 2>&1
check "cut short: no half menu is taken for the site's menu" absent "$menu"
check "purge after a configure cut short succeeds" apt_get purge -y tesvani
check "purged after a configure cut short: nothing is left" nothing_left

report "package installs"
