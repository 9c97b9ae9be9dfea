#!/usr/bin/env bash
# The same commit built again from a copy of the source in another folder,
# into another build folder, gives the same bytes: the Debian package or the
# Windows zip. Usage: reproducible.sh deb DEB | zip ZIP
set -u
kind=$1
built=$(realpath "$2")
cd "$(dirname "$0")/../.." || exit 1
source tests/support/checks.sh
work=$(mktemp -d "$(dirname "$built")/reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

copy=$work/another/source
mkdir -p "$copy"
tar -c --exclude='./build*' --exclude=./.git . | tar -x -C "$copy"
case $kind in
  deb) rebuild() { bash "$copy/scripts/build-deb.sh" "$work/elsewhere"; } ;;
  zip) rebuild() {
    cmake -S "$copy" -B "$work/elsewhere" -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/i686-w64-mingw32.cmake" \
      -DBUILD_TESTING=OFF && cmake --build "$work/elsewhere" -j "$(nproc)" --target package
  } ;;
esac
check "the $kind builds again in another folder" log_on_failure "$work/build.log" rebuild
check "the two builds' $kind files are the same bytes" cmp "$built" "$work/elsewhere/$(basename "$built")"
report "reproducible $kind"
