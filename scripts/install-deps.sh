#!/usr/bin/env bash
# Installs the Debian packages that are missing: those to build and run the
# launcher, and with --tests also those to test, measure and package it
# (Xvfb, xdotool, GoogleTest, Google Benchmark, clang's sanitizers and
# libFuzzer, the Windows cross toolchain and Wine, the MIME database that the
# opening tests tell file types by, the accessibility bus and pyatspi, Orca
# with speech-dispatcher and the openbox window manager, weston
# and Qt's Wayland platform, dpkg-dev, lintian, appstream, hardening-check,
# an XSETTINGS manager that stands in for a GTK-based desktop's, mmdebstrap,
# piuparts, faketime and shellcheck for the package and script checks, Samba's server
# and client with gvfs, its FUSE folder, the gio command and ip for the file
# server tests, and icoutils to read the Windows program's icon back out), or
# with
# --deb only those to build the Debian package (scripts/build-deb.sh), or with
# --bench those to build and run the benchmarks, which include Qt's GTK
# platform theme as a GNOME desktop has it, the Windows cross toolchain
# and Wine for the Windows start-up, and skkdic's Japanese word list for the
# encoding corpus.
set -euo pipefail

lean_packages=()
packages=(cmake g++ make pkg-config qt6-base-dev libglib2.0-dev libxcb1-dev librsvg2-bin fonts-ipafont-gothic
          fonts-motoya-l-maruberi)
case "${1:-}" in
  --tests)
    packages+=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick python3
               libx11-dev libxft-dev libxtst-dev libxdamage-dev clang libclang-rt-14-dev desktop-file-utils
               g++-mingw-w64-i686 wine wine32:i386 locales dpkg-dev file lintian appstream shared-mime-info
               dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher openbox weston qt6-wayland
               fonts-dejavu-core xsettingsd mmdebstrap piuparts shellcheck samba smbclient gvfs-backends
               gvfs-daemons gvfs-fuse libglib2.0-bin iproute2 icoutils gdb faketime)
    # hardening-check and diffoscope's report on builds that differ; their
    # recommendations are hundreds of megabytes the tests never use.
    lean_packages+=(devscripts diffoscope-minimal) ;;
  # What scripts/build-deb.sh needs besides: it builds in a root of its own.
  --deb)
    packages=(mmdebstrap dpkg-dev) ;;
  --bench)
    packages+=(libbenchmark-dev xvfb libx11-dev libxft-dev libxtst-dev libxdamage-dev fontconfig
               dbus-daemon qt6-gtk-platformtheme g++-mingw-w64-i686 wine wine32:i386 locales python3
               skkdic) ;;
esac

sudo=()
[[ "$(id -u)" -eq 0 ]] || sudo=(sudo)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
missing_lean=()
for package in "${lean_packages[@]}"; do installed "$package" || missing_lean+=("$package"); done
[[ ${#missing[@]} -eq 0 && ${#missing_lean[@]} -eq 0 ]] && exit 0

if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386
then
  "${sudo[@]}" dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]} ${missing_lean[*]}"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
install() {
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q "$@"
}
[[ ${#missing[@]} -eq 0 ]] || install "${missing[@]}"
[[ ${#missing_lean[@]} -eq 0 ]] || install --no-install-recommends "${missing_lean[@]}"
