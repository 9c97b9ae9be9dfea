#!/usr/bin/env bash
# Checks the built tesvani.exe itself: a 32-bit GUI program that imports only
# system DLLs, with its version record, icon and manifest as Windows reads them.
#
# Usage: exe_check.sh TESVANI_EXE OBJDUMP RESOURCE_PROBE_EXE (under Wine)
set -uo pipefail
exe=$1
objdump=$2
probe=$3

source "$(dirname "$0")/../support/checks.sh"
has_line() { grep -qxF -- "$2" <<<"$1" || { echo "  no line [$2]" >&2; return 1; }; }
matches() { grep -qE -- "$2" <<<"$1" || { echo "  nothing matches [$2]" >&2; return 1; }; }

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

resources=$(wine "$probe" "$(winepath -w "$exe" 2>/dev/null)" 2>/dev/null | tr -d '\r')
check "numeric file version 1.2.0.0" has_line "$resources" "fixed.file=1.2.0.0"
check "numeric product version 1.2.0.0" has_line "$resources" "fixed.product=1.2.0.0"
check "an application" has_line "$resources" "fixed.type=1"
check "Japanese, code page 932" has_line "$resources" "translation=041103a4"
check "file version text 1.2.0.0" has_line "$resources" "string.FileVersion=1.2.0.0"
check "product version text 1.0.0.0" has_line "$resources" "string.ProductVersion=1.0.0.0"
check "one icon of 32x32 in 256 colours" \
  bash -c 'grep -qx "icon.images=1" <<<"$0" && grep -qx "icon.0=32x32,8 bits" <<<"$0"' "$resources"
manifest=$(sed -n 's/^manifest=//p' <<<"$resources")
check "the manifest asks for common controls 6" matches "$manifest" \
  'name="Microsoft.Windows.Common-Controls" version="6\.0\.0\.0"'
check "the manifest makes it per-monitor DPI aware" matches "$manifest" '<dpiAwareness[^>]*>PerMonitorV2'
check "the manifest runs it as the invoker" matches "$manifest" 'level="asInvoker"'

report "exe check"
