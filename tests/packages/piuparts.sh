#!/usr/bin/env bash
# piuparts, Debian's own install and upgrade tester, on the package in a
# clean Debian root of its own: install and purge, and the upgrade from
# version 1.2.0 served from a local folder repository. The root, Debian's
# minimal system with the package's dependencies, is made once with mmdebstrap
# from the mirror this machine's apt uses, and kept in CACHE.
# Usage: piuparts.sh DEB CACHE (as root)
set -u
deb=$(realpath "$1")
cache=$(realpath -m "$2")
cd "$(dirname "$0")/../.." || exit 1
source tests/support/checks.sh
source tests/support/old_package.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mirror=$(bash scripts/debian-mirror.sh) || exit 1
suite=bookworm

# The dependencies without versions, for mmdebstrap to include.
depends=$(dpkg-deb -f "$deb" Depends | sed 's/ *([^)]*)//g; s/ *|[^,]*//g; s/, */,/g')
base=$cache/$suite-$(md5sum <<<"$depends" | cut -c1-12).tar.gz
make_base() {
  mkdir -p "$cache"
  mmdebstrap --variant=minbase --include="$depends" "$suite" "$cache/making.tar.gz" "$mirror" &&
    mv "$cache/making.tar.gz" "$base"
}
[[ -s "$base" ]] || check "a $suite root with the package's dependencies is made" \
  log_on_failure "$work/mmdebstrap.log" make_base

repository=$work/repository
mkdir -p "$repository"
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" ./usr/lib/tesvani/tesvani
check "a package of version 1.2.0's layout builds" log_on_failure "$work/old.log" \
  old_package "$work/old" "$work/usr/lib/tesvani/tesvani" "$repository/tesvani_1.2.0.deb"
(cd "$repository" && dpkg-scanpackages . >Packages 2>/dev/null)

piuparts_run() {
  piuparts --basetgz="$base" --distribution="$suite" --mirror="$mirror" --warn-on-debsums-errors \
    --extra-repo="deb [trusted=yes] file://$repository ./" --bindmount="$repository" "$@" "$deb"
}
check "piuparts passes" log_on_failure "$work/piuparts.log" piuparts_run
for test in "Installation and purging test" "Installation, upgrade and purging tests"; do
  check "piuparts: $test passed" grep -q "INFO: PASS: $test\.$" "$work/piuparts.log"
done
check "piuparts: the upgrade started from 1.2.0" grep -q "Unpacking tesvani (1.2.0)" "$work/piuparts.log"
report "piuparts"
