#!/usr/bin/env bash
# Builds the Debian package and the Windows zip and checks them as a Debian
# maintainer and a user would meet them: the CTest tests labelled "packages"
# of the Linux and the Windows build (tests/packages/). Those that install
# the package do so in a throwaway root, so this machine keeps its state,
# with or without a tesvani package of its own. Runs as root (or with sudo).
# Installs what is missing first (scripts/install-deps.sh --tests).
# Usage: test-packages.sh [LINUX_BUILD [WINDOWS_BUILD]] (build, build-win32);
# a build folder that is not configured yet is configured here.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build=${1:-build}
windows_build=${2:-build-win32}
sudo=()
[[ "$(id -u)" -eq 0 ]] || sudo=(sudo --preserve-env)
bash scripts/install-deps.sh --tests

[[ -f "$linux_build/CMakeCache.txt" ]] || cmake -S . -B "$linux_build" -DBUILD_TESTING=ON
[[ -f "$windows_build/CMakeCache.txt" ]] ||
  cmake -S . -B "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/i686-w64-mingw32.cmake" -DBUILD_TESTING=ON
cmake --build "$linux_build" -j "$(nproc)"
cmake --build "$windows_build" -j "$(nproc)"
status=0
"${sudo[@]}" ctest --test-dir "$linux_build" -L packages --output-on-failure -j "$(nproc)" || status=$?
ctest --test-dir "$windows_build" -L packages --output-on-failure || status=$?
exit "$status"
