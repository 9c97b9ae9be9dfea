#!/usr/bin/env bash
# The Windows zip as a user meets it: unpacked into a fresh folder, its files
# and texts checked, then started there under Wine and its first button
# pressed. Usage: windows_zip.sh ZIP VERSION OPEN_RECORDER WINDOW_PROBE
set -u
zip=$(realpath "$1")
version=$2
recorder_exe=$(realpath "$3")
probe_exe=$(realpath "$4")
cd "$(dirname "$0")/../.." || exit 1
source tests/support/checks.sh
source tests/support/xserver.sh
source tests/support/wine.sh
work=$(mktemp -d)
cleanup() {
  stop_wine
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

# Code page 932 text with every line ended by CR LF, and not plain ASCII.
cp932_crlf() {
  iconv -f CP932 -t UTF-8 "$1" >/dev/null && [[ -s "$1" && "$(tail -c 1 "$1")" == "" ]] &&
    [[ $(LC_ALL=C grep -c $'\r$' "$1") -eq $(wc -l <"$1") ]] && LC_ALL=C grep -q $'[\x80-\xff]' "$1"
}
pe_i386_gui() {  # a 32-bit x86 Windows program for the GUI subsystem
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  equal "$(od -An -c -j"$header" -N4 "$1" | tr -d ' ')" 'PE\0\0' &&
    equal "$(od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' ')" 014c &&
    equal "$(od -An -tu2 -j$((header + 92)) -N2 "$1" | tr -d ' ')" 2
}

# Marked terminal-server aware (IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE
# in the optional header's DllCharacteristics), as Remote Desktop servers look for.
pe_terminal_server_aware() {
  local header characteristics
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  characteristics=$(od -An -tu2 -j$((header + 94)) -N2 "$1" | tr -d ' ')
  (( characteristics & 0x8000 )) ||
    { printf '       DllCharacteristics: 0x%04x\n' "$characteristics"; false; }
}

examples=(sales.csv stock.csv customers.csv howto.txt)
checksum_matches() {  # the checksum file beside ZIP, as sha256sum -c reads it
  equal "$(sed 's/.* //' "$1.sha256")" "$(basename "$1")" &&
    (cd "$(dirname "$1")" && sha256sum -c --quiet "$1.sha256")
}
check "the zip's SHA-256 checksum file names it and matches it" checksum_matches "$zip"
mkdir -p "$work/zip"
check "the zip unpacks" cmake -E chdir "$work/zip" cmake -E tar xf "$zip"
top=tesvani-$version-win32
unpacked=$work/zip/$top
zip_files=(tesvani.exe tesvani.ini readme.txt LICENSE.txt "${examples[@]}")
check "zip: holds the program, the example menu and its files, readme.txt and LICENSE.txt in $top" \
  equal "$(regular_files "$work/zip")" "$(sorted_lines "${zip_files[@]/#/$top/}")"
check "zip: tesvani.exe is a 32-bit Windows GUI program" pe_i386_gui "$unpacked/tesvani.exe"
check "zip: tesvani.exe is terminal-server aware" pe_terminal_server_aware "$unpacked/tesvani.exe"
check "zip: LICENSE.txt is the licence with CR LF" same "$unpacked/LICENSE.txt" <(sed 's/$/\r/' LICENSE)
check "zip: tesvani.ini is the example settings file" same "$unpacked/tesvani.ini" resources/tesvani.ini
for text in tesvani.ini readme.txt "${examples[@]}"; do
  check "zip: $text is code page 932 with CR LF" cp932_crlf "$unpacked/$text"
done
for example in "${examples[@]}"; do
  check "zip: $example is the example's file" \
    equal "$(iconv -f CP932 -t UTF-8 "$unpacked/$example" | tr -d '\r')" \
      "$(cat "resources/examples/$example")"
done
readme=$(iconv -f CP932 -t UTF-8 "$unpacked/readme.txt" | tr -d '\r')
check "zip: readme.txt names this version" equal "$(head -n 1 <<<"$readme")" \
  "Tesvani $version（Windows 版）お読みください"
check "zip: readme.txt says how to move to a new version" grep -q '^■ 新しいバージョンに入れ替えるには$' <<<"$readme"
check "zip: readme.txt says to keep one's own tesvani.ini" \
  grep -q 'tesvani.ini と見本のファイルはコピーしないでください' <<<"$readme"
for heading in "ファイルサーバーに置いてみんなで使うには（管理者の方へ）" "使用許諾"; do
  check "zip: readme.txt has the section ■ $heading" grep -qx "■ $heading" <<<"$readme"
done
for point in "［読み取りと実行］だけ" "［作業フォルダー］" "ローカル イントラネット ゾーンに登録します" \
  "［許可する］" "tesvani.exe だけを上書きします" "certutil -hashfile tesvani-$version-win32.zip SHA256"; do
  check "zip: readme.txt's file server section says: $point" \
    grep -q -- "$point" <<<"$(sed -n '/^■ ファイルサーバー/,/^■ 使用許諾/p' <<<"$readme")"
done
check "zip: readme.txt no longer says the example's files are missing" \
  bash -c '! grep -q "入っていません" <<<"$0"' "$readme"

# Under Wine, with a prefix of its own: started in its folder, as Explorer
# starts it, the first button opens the example's sales.csv there through a
# file association that records what it is given.
check "a private X server starts" start_xserver
start_wine "$work/wine"
mkdir -p "$work/windows-recorder"
cp "$recorder_exe" "$work/windows-recorder/open_recorder.exe"
recorder=$(winepath -w "$work/windows-recorder/open_recorder.exe" 2>/dev/null)
recorder=${recorder//\\/\\\\}
printf 'REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.csv]\n@="TesvaniTest.Recorder"\n\n' >"$work/association.reg"
printf '[HKEY_CLASSES_ROOT\\TesvaniTest.Recorder\\shell\\open\\command]\n@="\\"%s\\" \\"%%1\\""\n' \
  "$recorder" >>"$work/association.reg"
wine regedit /S "$(winepath -w "$work/association.reg" 2>/dev/null)"
wineserver -w
(cd "$unpacked" && exec wine tesvani.exe) >/dev/null 2>&1 &
probe_value() { sed -n "s/^$1=//p" "$work/probe.txt" | head -n 1; }
form_name() { sed -n 's/^\(window[0-9]*\)\.class=TesvaniForm$/\1/p' "$work/probe.txt" | head -n 1; }
form_shown() {
  for _ in $(seq 60); do
    window_probe "$probe_exe" "$work/probe.txt"
    [[ -n "$(form_name)" ]] && return 0
    sleep 0.5
  done
  false
}
if check "zip: under Wine the launcher's window shows" form_shown; then
  form=$(form_name)
  check "zip: the window shows the example menu" \
    equal "$(probe_value "$form.child0.text")|$(probe_value "$form.child1.text")" "業務データベース メニュー|売上台帳"
  IFS=, read -r left top_edge width height <<<"$(probe_value "$form.child1.rect")"
  # A click before the window has taken the focus may be lost.
  focus_taken() {
    window_probe "$probe_exe" "$work/probe.txt"
    [[ "$(probe_value "$form.focus")" == 売上台帳 ]]
  }
  for _ in $(seq 60); do focus_taken && break; sleep 0.5; done
  xdotool mousemove $((left + width / 2)) $((top_edge + height / 2)) click 1
  requests=$work/windows-recorder/requests.log
  for _ in $(seq 60); do [[ -s "$requests" ]] && break; sleep 0.5; done
  opened=$(tr -d '\r' <"$requests" 2>/dev/null)
  check "zip: button 1 opens the sales.csv unpacked beside the program" \
    equal "$(winepath -u "$opened" 2>/dev/null)" "$unpacked/sales.csv"
fi

report "windows zip"
