#!/usr/bin/env bash
# Builds the Debian package from the source package (debian/) as a build
# daemon does: `dpkg-buildpackage -us -uc` as an ordinary user in a clean
# bookworm build root (mmdebstrap --variant=buildd with the build
# dependencies), made from the mirror this machine's apt uses. Leaves in
# OUTPUT (default build-deb) the source package (.dsc, .orig.tar.gz,
# .debian.tar.xz), tesvani_<version>_<arch>.deb, its -dbgsym package, the
# .buildinfo and the .changes.
#
# The build root is made once for each set of build dependencies and kept in
# ROOTS (default OUTPUT/roots). The build takes the caller's umask, TZ, LANG,
# LC_ALL and DEB_BUILD_OPTIONS; --user, --folder and --later change who
# builds, in which folder of the root, and how many days after today; the
# package is the same bytes whatever they are (tests/packages/reproducible.sh).
# Usage: build-deb.sh [--roots ROOTS] [--user NAME] [--folder PATH] [--later DAYS] [OUTPUT]
# As root, or through sudo; installs what it needs (mmdebstrap, dpkg-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "$(id -u)" -ne 0 ]]; then exec sudo --preserve-env bash "$PWD/scripts/build-deb.sh" "$@"; fi
roots='' user=builder folder=/build/tesvani later=0
while [[ $# -gt 0 ]]; do
  case $1 in
    --roots) roots=$2; shift 2 ;;
    --user) user=$2; shift 2 ;;
    --folder) folder=$2; shift 2 ;;
    --later) later=$2; shift 2 ;;
    *) break ;;
  esac
done
output=$(realpath -m "${1:-build-deb}")
roots=$(realpath -m "${roots:-$output/roots}")
bash scripts/install-deps.sh --deb
mkdir -p "$output" "$roots"

# The build root, made under a lock: the package tests build at once.
mirror=$(bash scripts/debian-mirror.sh)
root_tar=$roots/buildd-$(cat debian/control <(echo "$mirror") | md5sum | cut -c1-12).tar
(
  flock 9
  [[ -s "$root_tar" ]] && exit
  mkdir -p "$roots/control/debian"
  cp debian/control "$roots/control/debian/"
  # libfaketime for --later.
  mmdebstrap --variant=buildd --include=faketime \
    --customize-hook="copy-in $roots/control /tmp" \
    --customize-hook='chroot "$1" apt-get build-dep -y -q /tmp/control' \
    --customize-hook='rm -rf "$1/tmp/control"' \
    bookworm "$roots/making.tar" "$mirror" >"$roots/mmdebstrap.log" 2>&1 ||
    { cat "$roots/mmdebstrap.log" >&2; exit 1; }
  mv "$roots/making.tar" "$root_tar"
) 9>"$roots/lock"

# The upstream tarball: the tree without debian/, in an order, dates, owners
# and modes that do not depend on the checkout.
source_date=$(dpkg-parsechangelog -S Timestamp)
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
work=$(mktemp -d "$output/.build.XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
pack() {  # pack TAR_ARGUMENT...: a tar of the tree's files, reproducible
  tar -c --sort=name --mtime="@$source_date" --clamp-mtime --owner=0 --group=0 --numeric-owner \
    --mode=go-w --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime "$@"
}
orig=tesvani_$upstream.orig.tar.gz
pack --exclude='./build*' --exclude=./.git --exclude=./debian --transform="s|^\./|tesvani-$upstream/|" . |
  gzip -9n >"$work/$orig"

# Built in a copy of the root, as USER in FOLDER.
mkdir "$work/root"
tar -x -C "$work/root" -f "$root_tar"
parent=$work/root$(dirname "$folder")
mkdir -p "$parent"
cp "$work/$orig" "$parent/"
mkdir "$work/root$folder"
tar -x -C "$work/root$folder" --strip-components=1 -f "$work/$orig"
pack ./debian | tar -x -C "$work/root$folder"
chroot "$work/root" useradd --create-home --user-group "$user"
chroot "$work/root" chown -R "$user:" "$(dirname "$folder")"
jobs=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
build_env=(PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="/home/$user" USER="$user" LOGNAME="$user"
           DEB_BUILD_OPTIONS="$jobs")
for name in TZ LANG LC_ALL; do
  [[ -z "${!name:-}" ]] || build_env+=("$name=${!name}")
done
clock=()
[[ "$later" == 0 ]] || clock=(faketime -f "+${later}d")
unshare --mount --propagation private bash -c '
  root=$1
  shift
  mount --rbind /proc "$root/proc" && mount --rbind /dev "$root/dev" || exit 125
  exec chroot "$root" "$@"
' build-deb "$work/root" setpriv --reuid="$user" --regid="$user" --init-groups \
  env -i "${build_env[@]}" "${clock[@]}" sh -c 'cd "$0" && dpkg-buildpackage -us -uc' "$folder" \
  >"$output/build.log" 2>&1 || { tail -n 40 "$output/build.log" >&2; exit 1; }
# What dpkg-buildpackage made beside the folder, and the upstream tarball.
find "$parent" -maxdepth 1 -type f -exec cp -t "$output" {} +
echo "build-deb.sh: $output/tesvani_${version}_$(dpkg --print-architecture).changes"
