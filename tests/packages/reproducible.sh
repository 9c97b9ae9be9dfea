#!/usr/bin/env bash
# The same commit built again under other build settings gives the same
# bytes: the Debian package and its -dbgsym package (from the .changes), or
# the Windows zip. The second build runs from a copy of the source in another
# folder, into another build folder, with another umask, time zone, locale,
# number of jobs and user, and a clock a year and a month ahead. Where the
# files differ, diffoscope's report is in the test's output.
# Usage: reproducible.sh deb CHANGES ROOTS | zip ZIP (as root)
set -u
kind=$1
built=$(realpath "$2")
cd "$(dirname "$0")/../.." || exit 1
source tests/support/checks.sh
# The package's build root is large: it is unpacked beside the package. The
# zip is built by another user, who may not reach into the checkout's folder.
if [[ $kind == deb ]]; then
  work=$(mktemp -d "$(dirname "$built")/reproducible.XXXXXX")
else
  work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT

umask 0002
copy=$work/another/source
mkdir -p "$copy"
tar -c --exclude='./build*' --exclude=./.git . | tar -x -C "$copy"
export TZ=Asia/Tokyo LANG=C.UTF-8 LC_ALL=C.UTF-8
later=398
case $kind in
  deb)
    roots=$(realpath "$3")
    version=$(sed -n 's/^Version: //p' "$built")
    architecture=$(dpkg --print-architecture)
    files=("tesvani_${version}_$architecture.deb" "tesvani-dbgsym_${version}_$architecture.deb")
    rebuild() {
      DEB_BUILD_OPTIONS=parallel=1 bash "$copy/scripts/build-deb.sh" --roots "$roots" --user rebuilder \
        --folder /build/elsewhere/deeper/tesvani --later "$later" "$work/elsewhere"
    } ;;
  zip)
    files=("$(basename "$built")")
    # Built by an unprivileged user of its own, where the tests run as root.
    as_other_user=()
    if [[ "$(id -u)" -eq 0 ]]; then
      chown -R nobody:nogroup "$work"
      as_other_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$work")
    fi
    rebuild() {
      "${as_other_user[@]}" faketime -f "+${later}d" bash -c '
        cmake -S "$0" -B "$1" -DCMAKE_TOOLCHAIN_FILE="$0/cmake/i686-w64-mingw32.cmake" -DBUILD_TESTING=OFF &&
          cmake --build "$1" -j 1 --target package' "$copy" "$work/elsewhere"
    } ;;
esac
check "the $kind builds again: elsewhere, another user, umask 0002, TZ=$TZ, $LC_ALL, 1 job, $later days on" \
  log_on_failure "$work/build.log" rebuild
for file in "${files[@]}"; do
  if ! check "the two builds' $file are the same bytes" \
    cmp "$(dirname "$built")/$file" "$work/elsewhere/$file" &&
    command -v diffoscope >/dev/null; then
    diffoscope --no-progress "$(dirname "$built")/$file" "$work/elsewhere/$file" | head -n 200
  fi
done
report "reproducible $kind"
