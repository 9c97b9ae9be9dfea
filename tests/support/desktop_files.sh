# shellcheck shell=bash
# Checks of a menu entry and its icons, sourced by the package tests after
# checks.sh, with app_id set to the launcher's id.
: "${app_id:?}"
icon_sizes=(16 24 32 48 64 128 256)

# icon_files: the icons' names under a share folder.
icon_files() {
  local size
  for size in "${icon_sizes[@]}"; do echo "icons/hicolor/${size}x$size/apps/$app_id.png"; done
  echo "icons/hicolor/scalable/apps/$app_id.svg"
}

desktop_key() { awk -v key="$2=" 'index($0, key) == 1 { print substr($0, length(key) + 1) }' "$1"; }
png_size() {
  local width height
  width=$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')
  height=$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')
  echo "${width}x$height"
}
svg_is_well_formed() {
  python3 -c 'import sys, xml.etree.ElementTree as t
sys.exit(t.parse(sys.argv[1]).getroot().tag != "{http://www.w3.org/2000/svg}svg")' "$1"
}

check_icons() {  # check_icons WHERE SHARE: each size drawn at its size, the scalable one an SVG
  local where=$1 share=$2 size icon ok=true
  for size in "${icon_sizes[@]}"; do
    icon=$share/icons/hicolor/${size}x$size/apps/$app_id.png
    [[ "$(png_size "$icon")" == "${size}x$size" ]] || { echo "       ${size}x$size: $(png_size "$icon")"; \
      ok=false; }
  done
  check "$where: each icon is drawn at its size, 16 to 256" $ok
  icon=$share/icons/hicolor/scalable/apps/$app_id.svg
  check "$where: the scalable icon is the source picture" same "$icon" resources/tesvani.svg
  check "$where: the scalable icon is an SVG document" svg_is_well_formed "$icon"
}

check_entry() {  # check_entry WHERE ENTRY: valid, named and worded as a menu needs
  local where=$1 entry=$2 key
  check "$where: desktop-file-validate finds nothing" equal "$(desktop-file-validate "$entry" 2>&1)" ""
  for key in Type=Application Name=Tesvani "Icon=$app_id" "StartupWMClass=$app_id" Terminal=false \
    "GenericName=File Launcher" "GenericName[ja]=ファイルランチャー" \
    "Comment[ja]=よく使うファイルを 10 個のボタンから開くメニュー" \
    "Keywords=launcher;menu;buttons;files;database;spreadsheet;" \
    "Keywords[ja]=ランチャー;メニュー;ボタン;ファイル;データベース;業務;"; do
    check "$where: the menu entry has $key" equal "$(desktop_key "$entry" "${key%%=*}")" "${key#*=}"
  done
}
