#!/usr/bin/env bash
# Checks the built tesvani.exe itself: a 32-bit GUI program that imports only
# system DLLs, with its version record, icon and manifest as Windows reads them.
#
# Usage: exe_check.sh TESVANI_EXE OBJDUMP RESOURCE_PROBE_EXE TESVANI_SVG (under Wine)
set -uo pipefail
exe=$1
objdump=$2
probe=$3
svg=$4

source "$(dirname "$0")/../support/checks.sh"
has_line() { grep -qxF -- "$2" <<<"$1" || { echo "  no line [$2]" >&2; return 1; }; }
matches() { grep -qE -- "$2" <<<"$1" || { echo "  nothing matches [$2]" >&2; return 1; }; }
equals() { [[ "$1" == "$2" ]] || { printf '  expected [%s]\n  got      [%s]\n' "$2" "$1" >&2; return 1; }; }

headers=$("$objdump" -p "$exe")
check "a PE32 program" matches "$headers" $'^Magic\t+010b\t\\(PE32\\)'
check "for the GUI subsystem (no console)" matches "$headers" $'^Subsystem\t+00000002\t\\(Windows GUI\\)'
imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)
echo "  imports: $(paste -sd' ' <<<"$imports")"
# DLLs every Windows has; msvcrt.dll is the system's C library that
# mingw-w64's static run-time calls into.
system_dlls="kernel32.dll user32.dll gdi32.dll shell32.dll comctl32.dll ole32.dll uxtheme.dll msvcrt.dll"
system_dlls+=" advapi32.dll"
foreign=$(grep -vxF -f <(tr ' ' '\n' <<<"$system_dlls") <<<"$imports")
check "imports only system DLLs" test -z "$foreign"
[[ -n "$foreign" ]] && echo "  not a system DLL: $foreign"
# Loading either at start-up slowed the first paint; the shell is loaded at
# the first open.
check "start-up loads neither the common controls nor the shell" \
  test -z "$(grep -E '^(comctl32|shell32)\.dll$' <<<"$imports")"

resources=$(wine "$probe" "$(winepath -w "$exe" 2>/dev/null)" 2>/dev/null | tr -d '\r')
check "numeric file version 1.2.0.0" has_line "$resources" "fixed.file=1.2.0.0"
check "numeric product version 1.2.0.0" has_line "$resources" "fixed.product=1.2.0.0"
check "an application" has_line "$resources" "fixed.type=1"
check "Japanese, code page 932" has_line "$resources" "translation=041103a4"
check "file version text 1.2.0.0" has_line "$resources" "string.FileVersion=1.2.0.0"
check "product version text 1.2.0, the release's" has_line "$resources" "string.ProductVersion=1.2.0"
check "CompanyName" has_line "$resources" "string.CompanyName=The Tesvani maintainers"
check "LegalCopyright" has_line "$resources" \
  "string.LegalCopyright=Copyright (C) 2026 The Tesvani maintainers"
icons=$(grep '^icon\.' <<<"$resources")
check "the icon holds 16 to 256 pixels in 32-bit colour" equals "$icons" "icon.images=8
icon.0=16x16,DIB,32 bits
icon.1=20x20,DIB,32 bits
icon.2=24x24,DIB,32 bits
icon.3=32x32,DIB,32 bits
icon.4=40x40,DIB,32 bits
icon.5=48x48,DIB,32 bits
icon.6=64x64,DIB,32 bits
icon.7=256x256,PNG,32 bits"

# Each image read back out of the program is the picture drawn at its size.
pictures=$(mktemp -d /tmp/tesvani-icon.XXXXXX)
trap 'rm -rf "$pictures"' EXIT
wrestool -x --type=14 -o "$pictures/tesvani.ico" "$exe" && icotool -x -o "$pictures" "$pictures/tesvani.ico"
same_as_svg() {
  local size=$1 image=("$pictures"/tesvani_*_"$1x$1"x32.png) differing
  rsvg-convert --width="$size" --height="$size" --output="$pictures/svg-$size.png" "$svg" || return 1
  differing=$(compare -metric AE "${image[0]}" "$pictures/svg-$size.png" null: 2>&1)
  [[ "$differing" == 0 ]] || { echo "  $size px: $differing pixels differ from tesvani.svg" >&2; return 1; }
}
for size in 16 20 24 32 40 48 64 256; do
  check "the $size px image is tesvani.svg drawn at $size px" same_as_svg "$size"
done
manifest=$(sed -n 's/^manifest=//p' <<<"$resources")
common_controls='name="Microsoft.Windows.Common-Controls" version="6\.0\.0\.0"'
check "the message boxes' manifest asks for common controls 6" \
  matches "$(sed -n 's/^manifest\.boxes=//p' <<<"$resources")" "$common_controls"
check "the program's own manifest leaves them out" \
  bash -c '! grep -qE -- "$1" <<<"$0"' "$manifest" "$common_controls"
check "the manifest makes it per-monitor DPI aware" matches "$manifest" '<dpiAwareness[^>]*>PerMonitorV2'
check "the manifest runs it as the invoker" matches "$manifest" 'level="asInvoker"'
supported=$(grep -oE '<supportedOS Id="[^"]*"' <<<"$manifest" | sed 's/.*Id=//' | paste -sd' ')
check "the manifest supports Windows 7, 8, 8.1 and 10/11" equals "$supported" \
  '"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}" "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"'\
' "{1f676c76-80e1-4239-95bb-83d0f6d0da78}" "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"'

report "exe check"
