# shellcheck shell=bash
# Version 1.2.0 of the package, as the package tests upgrade from:
# old_package FOLDER PROGRAM DEB builds it in FOLDER. It kept the launcher
# folder in /opt/tesvani, PROGRAM with the example menu and the example's
# files beside it, all of these conffiles, and started it there from its menu
# entry (Path=/opt/tesvani).
source tests/support/app_id.sh
old_package() {
  local folder=$1 program=$2 deb=$3 app_id
  app_id=$(app_id)
  rm -rf "$folder"
  mkdir -p "$folder/DEBIAN" "$folder/opt/tesvani" "$folder/usr/share/applications"
  install -m 0755 "$program" "$folder/opt/tesvani/tesvani"
  # The examples 1.2.0 shipped; files added to resources/examples since were not among them.
  cp resources/tesvani.ini "$folder/opt/tesvani/"
  cp resources/examples/{sales.csv,stock.csv,customers.csv,howto.txt} "$folder/opt/tesvani/"
  (cd "$folder" && find opt -type f -name '*.*' -printf '/%p\n' | LC_ALL=C sort) >"$folder/DEBIAN/conffiles"
  printf '[Desktop Entry]\nType=Application\nName=Tesvani\nExec=/opt/tesvani/tesvani\nPath=/opt/tesvani\n' \
    >"$folder/usr/share/applications/$app_id.desktop"
  printf 'StartupWMClass=%s\n' "$app_id" >>"$folder/usr/share/applications/$app_id.desktop"
  printf 'Package: tesvani\nVersion: 1.2.0\nArchitecture: %s\nMaintainer: %s\nDescription: %s\n' \
    "$(dpkg --print-architecture)" "Tesvani maintainers <maintainers@users.noreply.c-seed-8ebcf779.example>" \
    "launcher with a Japanese user interface" >"$folder/DEBIAN/control"
  dpkg-deb --root-owner-group --build "$folder" "$deb"
}
