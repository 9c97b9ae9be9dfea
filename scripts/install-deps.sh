#!/usr/bin/env bash
# Installs the Debian packages that are missing: those to build and run the
# launcher, and with --tests also those to test and measure it (Xvfb, xdotool,
# GoogleTest, Google Benchmark, clang's sanitizers and libFuzzer, the Windows
# cross toolchain and Wine, the accessibility bus and pyatspi, weston and Qt's
# Wayland platform).
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev libglib2.0-dev fonts-ipafont-gothic fonts-motoya-l-maruberi)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick python3
             libx11-dev libxft-dev libxtst-dev clang libclang-rt-14-dev desktop-file-utils
             g++-mingw-w64-i686 wine wine32:i386 locales
             dbus-daemon at-spi2-core python3-pyatspi weston qt6-wayland)
fi

sudo=()
[[ "$(id -u)" -eq 0 ]] || sudo=(sudo)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"
