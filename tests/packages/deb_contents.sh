#!/usr/bin/env bash
# The Debian package as built from its source package, as a maintainer
# reviews an upload: lintian at its strictest on the .changes (source, binary
# and -dbgsym packages), the control data, the files, the menu entry and the
# metainfo. Usage: deb_contents.sh CHANGES APP_ID VERSION
set -u
changes=$(realpath "$1")
app_id=$2
version=$3
cd "$(dirname "$0")/../.." || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tests/support/checks.sh
source tests/support/desktop_files.sh

architecture=$(dpkg --print-architecture)
examples=(sales.csv stock.csv customers.csv howto.txt)
package_version=$(sed -n 's/^Version: //p' "$changes")
built=$(dirname "$changes")
deb=$built/tesvani_${package_version}_$architecture.deb
dbgsym=$built/tesvani-dbgsym_${package_version}_$architecture.deb
check "the upload holds the source package, the package and its -dbgsym package" \
  equal "$(sed -n '/^Files:/,/^[^ ]/s/^ .* //p' "$changes" | grep -v '\.buildinfo$' | LC_ALL=C sort)" \
  "$(sorted_lines "tesvani_$package_version.debian.tar.xz" "tesvani_$package_version.dsc" \
    "$(basename "$deb")" \
    "$(basename "$dbgsym")")"
check "package: the version is the project's, with a Debian revision" \
  bash -c '[[ $0 =~ ^$1-[1-9][0-9]*$ ]]' "$package_version" "${version//./\\.}"
check "package: the package is the upload's version" equal "$(dpkg-deb -f "$deb" Version)" "$package_version"
mkdir -p "$work/deb"
check "the package unpacks" dpkg-deb -R "$deb" "$work/deb"
# Each override the package carries says why beside it.
lintian_output=$(lintian --pedantic --display-experimental --display-info "$changes" 2>&1 | grep -v \
  '^running with root privileges')
check "lintian --pedantic --display-experimental --display-info on the upload reports nothing" \
  equal "$lintian_output" ""
unexplained() { awk '/^tesvani( source)?:/ && previous !~ /^#/ { print } { previous = $0 }' "$1"; }
for overrides in "$work/deb/usr/share/lintian/overrides/tesvani" debian/source/lintian-overrides; do
  check "lintian: every override in ${overrides#"$work/deb"} has its reason above it" \
    equal "$(unexplained "$overrides")" ""
done
check "dpkg-buildpackage made the source package from an upstream tarball" \
  test -s "$built/tesvani_${package_version%-*}.orig.tar.gz"
build_id=$(readelf -n "$work/deb/usr/lib/tesvani/tesvani" | sed -n 's/.*Build ID: //p')
check "the -dbgsym package holds the program's debugging symbols" \
  bash -c 'dpkg-deb -c "$0" | grep "/usr/lib/debug/.build-id/${1:0:2}/${1:2}\.debug$" >/dev/null' \
  "$dbgsym" "$build_id"
for field in "Package tesvani" "Architecture $architecture" "Section utils" "Priority optional" \
  "Recommends fonts-motoya-l-maruberi, qt6-wayland, gvfs-backends"; do
  check "package: ${field%% *} is ${field#* }" equal "$(dpkg-deb -f "$deb" "${field%% *}")" "${field#* }"
done
depends=$(dpkg-deb -f "$deb" Depends | sed 's/, */\n/g')
check "package: Depends has the C library's version from dpkg-shlibdeps" \
  grep -qE '^libc6 \(>= 2\.[0-9]+\)$' <<<"$depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libglib2.0-0 shared-mime-info fonts-ipafont-gothic; do
  check "package: depends on $package" grep -qE "^$package( \(>= [0-9.]+\))?$" <<<"$depends"
done
check "package: the heading's font is no dependency" bash -c '! grep -q motoya <<<"$0"' "$depends"
for library in $(readelf -d "$work/deb/usr/lib/tesvani/tesvani" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owner=$(dpkg -S "*/$library" 2>/dev/null | sed -n "s/^\([^:]*\)\(:$architecture\)\?: .*/\1/p" | head -n 1)
  check "package: $library comes with a dependency with a version (${owner:-none})" \
    grep -qE "^$(sed 's/[+.]/\\&/g' <<<"${owner:-none}") \(>= [^)]+\)$" <<<"$depends"
done
check "package: no conffiles" absent "$work/deb/DEBIAN/conffiles"
doc=$work/deb/usr/share/doc/tesvani
zcat "$doc/changelog.Debian.gz" >"$work/changelog"
check "package: the changelog's newest entry is the package's version" \
  equal "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" "$package_version"
check "package: the changelog is the source's" same "$work/changelog" debian/changelog
check "package: NEWS.Debian is the source's" same <(zcat "$doc/NEWS.Debian.gz") debian/NEWS
check "package: NEWS.Debian tells what moved out of /opt/tesvani" grep -q '/opt/tesvani/FILE' debian/NEWS
check "package: the upstream changelog is CHANGELOG.md" same <(zcat "$doc/changelog.gz") CHANGELOG.md
check "package: the upstream changelog's newest entry is the version" \
  grep -qx "## ${version//./\\.} (.*)" <(sed -n '/^## /{p;q}' CHANGELOG.md)
check "package: the copyright file says MIT (Expat)" grep -qx 'License: Expat' "$doc/copyright"
for page in man1 ja/man1; do
  check "package: the manual page ($page) names the version" \
    grep -q "^\.TH TESVANI 1 .*\"Tesvani $version\"" <(zcat "$work/deb/usr/share/man/$page/tesvani.1.gz")
done

mapfile -t icons < <(icon_files)
package_files=(usr/lib/tesvani/tesvani usr/share/tesvani/tesvani.ini \
  "${examples[@]/#/usr/share/tesvani/examples/}"
  "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    "${icons[@]/#/usr/share/}"
  usr/share/man/man1/tesvani.1.gz usr/share/man/ja/man1/tesvani.1.gz
  usr/share/doc/tesvani/copyright usr/share/doc/tesvani/changelog.Debian.gz usr/share/doc/tesvani/changelog.gz
  usr/share/doc/tesvani/NEWS.Debian.gz usr/share/lintian/overrides/tesvani)
check "package: holds exactly its files" \
  equal "$(cd "$work/deb" && find usr -type f | LC_ALL=C sort)" "$(sorted_lines "${package_files[@]}")"
links() { (cd "$1" && find usr -type l -printf '%p -> %l\n' | LC_ALL=C sort); }
check "package: /usr/bin/tesvani and the settings file beside the program are links" \
  equal "$(links "$work/deb")" "$(sorted_lines "usr/bin/tesvani -> ../lib/tesvani/tesvani" \
    "usr/lib/tesvani/tesvani.ini -> /etc/tesvani/tesvani.ini")"
for example in "${examples[@]}"; do
  check "package: $example is the example's file" \
    same "$work/deb/usr/share/tesvani/examples/$example" "resources/examples/$example"
done
default_menu=$work/deb/usr/share/tesvani/tesvani.ini
check "package: the default menu is UTF-8 text with LF" \
  bash -c 'iconv -f UTF-8 -t UTF-8 "$0" >/dev/null && ! grep -q $'"'\r'"' "$0"' "$default_menu"
check "package: the default menu is the example's, in UTF-8" \
  equal "$(sed 's|=/usr/share/tesvani/examples/|=|' "$default_menu")" \
  "$(iconv -f CP932 -t UTF-8 resources/tesvani.ini | tr -d '\r')"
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
よく使うファイルを 10 個のボタンから開くメニュー"
check "metainfo: the description has Japanese paragraphs" \
  test "$(xml "description/p[@{http://www.w3.org/XML/1998/namespace}lang='ja']" . | wc -l)" -ge 1
check "metainfo: a content rating" equal "$(xml content_rating type)" oars-1.1
check "metainfo: the newest release is the project's version" \
  equal "$(xml releases/release version | head -n 1)" "$version"
screenshots=$(xml screenshots/screenshot/image . | sed 's|.*/||')
check "metainfo: screenshots of the menu and of a vacant button" \
  equal "$screenshots" $'linux-menu.png\nlinux-vacant.png'
for picture in $screenshots; do
  check "metainfo: $picture is committed under docs/screenshots" test -s "docs/screenshots/$picture"
done

report "package contents"
