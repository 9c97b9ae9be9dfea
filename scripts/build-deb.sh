#!/usr/bin/env bash
# Builds the Debian package in build-deb (or the folder given) with Debian's
# build flags, hardening and link-time optimisation on:
# build-deb/tesvani_<version>-<revision>_<arch>.deb.
# The same commit gives the same bytes wherever it is built: times come from
# the changelog's newest entry and the source and build folders are mapped
# out of the program.
# Needs dpkg-dev and file (scripts/install-deps.sh --tests installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-deb}
mkdir -p "$folder"
folder=$(realpath "$folder")
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l resources/debian/changelog -S Timestamp)
export SOURCE_DATE_EPOCH
# Link-time optimisation lets the compiler see the sizes of the buffers the
# program hands to the C library, so that those calls are fortified.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all optimize=+lto"
flags() { dpkg-buildflags --get "$1"; }
path_maps="-ffile-prefix-map=$PWD=. -ffile-prefix-map=$folder=build"
# CMake reads no CPPFLAGS: they go with the compiler's flags, as debhelper
# passes them. The build type None adds no flags of its own.
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS) $path_maps" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS) $path_maps"
cmake --build "$folder" -j "$(nproc)" --target package
