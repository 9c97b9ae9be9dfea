# shellcheck shell=bash disable=SC2034  # what it sets, the scenarios use
# What every scenario of the Windows end-to-end tests shares, sourced by
# tests/win32/end_to_end.sh: the launcher under Wine, worked with xdotool as
# a user would. Each run copies tesvani.exe alone beside a settings file; a
# file association in the Wine prefix hands whatever the shell opens to a
# recording program, and the window probe reports what the system knows of
# the windows.
#
# Sourced with TESVANI_EXE OPEN_RECORDER_EXE WINDOW_PROBE_EXE MSAA_PROBE_EXE
# as its arguments. Needs DISPLAY (an X server of its own), WINEPREFIX (a
# prefix of its own, already booted) and an ANSI code page of 932
# (LANG=ja_JP.UTF-8).

tesvani_exe=$1
recorder_exe=$2
probe_exe=$3
msaa_probe_exe=$4
: "${DISPLAY:?an X server is needed}" "${WINEPREFIX:?a Wine prefix of its own is needed}"
export WINEDEBUG=${WINEDEBUG:--all}

work=$(mktemp -d /tmp/tesvani-e2e.XXXXXX)
launcher_pid=
cleanup() {
  [[ -n "$launcher_pid" ]] && kill "$launcher_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
equals() {
  [[ "$1" == "$2" ]] || { echo "  expected [$2], got [$1]" >&2; return 1; }
}

# Windows path of a file under /, as Wine's drive Z: shows it.
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }
cp932() { iconv -f UTF-8 -t CP932; }

# --- the recording program, associated with .tsvtest and .ini files --------
mkdir -p "$work/recorder"
cp "$recorder_exe" "$work/recorder/open_recorder.exe"
requests=$work/recorder/requests.log
recorder_command=$(windows_path "$work/recorder/open_recorder.exe")
recorder_command=${recorder_command//\\/\\\\}
cat >"$work/association.reg" <<EOF
REGEDIT4

[HKEY_CLASSES_ROOT\\.tsvtest]
@="TesvaniTest.Recorder"

[HKEY_CLASSES_ROOT\\.ini]
@="TesvaniTest.Recorder"

[HKEY_CLASSES_ROOT\\TesvaniTest.Recorder\\shell\\open\\command]
@="\\"$recorder_command\\" \\"%1\\""
EOF
wine regedit /S "$(windows_path "$work/association.reg")"

# Files the menus name; "データ 2" checks that two-byte names reach the shell.
data=$work/data
mkdir -p "$data"
for name in "データ 2" four gamma; do : >"$data/$name.tsvtest"; done

# --- probing the windows -------------------------------------------------------
probe_file=$work/probe.txt
value() { sed -n "s/^$1=//p" "$probe_file" | head -n 1; }
# The probe's name of the first window whose KEY has VALUE, e.g. window0.
window_where() { sed -n "s/^\(window[0-9]*\)\.$1=$2\$/\1/p" "$probe_file" | head -n 1; }
form() { window_where class TesvaniForm; }
box() { window_where class '#32770'; }
rect_field() {  # rect_field "l,t,w,h" INDEX(1-4)
  cut -d, -f"$2" <<<"$1"
}

wait_until() {  # wait_until SECONDS COMMAND...: true once COMMAND is
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.3
  done
}
form_shown() { window_probe "$probe_exe" "$probe_file"; [[ -n "$(form)" ]]; }
box_shown() { window_probe "$probe_exe" "$probe_file"; [[ -n "$(box)" ]]; }
box_gone() { window_probe "$probe_exe" "$probe_file"; [[ -z "$(box)" && -n "$(form)" ]]; }
focus_is() { window_probe "$probe_exe" "$probe_file"; [[ "$(value "$(form).focus")" == "$1" ]]; }
launcher_ended() { ! kill -0 "$launcher_pid" 2>/dev/null; }
launcher_running() { kill -0 "$launcher_pid" 2>/dev/null; }
request_count() { [[ -f "$requests" ]] && wc -l <"$requests" || echo 0; }
requests_are() { [[ -f "$requests" ]] && equals "$(cat "$requests")" "$1"; }
no_requests() { [[ ! -s "$requests" ]]; }
# Whether every recording program this run started has ended: its path, in
# the work folder's unique name, leads its command line, in the Linux or the
# Windows form.
recorders_ended() {
  local cmdline first
  for cmdline in /proc/[0-9]*/cmdline; do
    IFS= read -r -d '' first 2>/dev/null <"$cmdline" && [[ $first == *"${work##*/}"*open_recorder.exe* ]] &&
      return 1
  done
  return 0
}

# The settings text saved as an editor saves it: cp932, utf8 or utf8-bom.
save_as() {
  case $1 in
    cp932) cp932 ;;
    utf8) cat ;;
    utf8-bom) printf '\xEF\xBB\xBF' && cat ;;
  esac
}

# start_launcher NAME [SETTINGS_UTF8 [ENCODING]]: tesvani.exe alone in a
# folder of its own, beside its settings file (written with CRLF, in code
# page 932 unless ENCODING says otherwise).
run_folder=
start_launcher() {
  run_folder=$work/$1
  mkdir -p "$run_folder"
  cp "$tesvani_exe" "$run_folder/tesvani.exe"
  [[ $# -ge 2 ]] && printf '%s' "$2" | sed 's/$/\r/' | save_as "${3:-cp932}" >"$run_folder/tesvani.ini"
  rm -f "$requests"
  (cd "$run_folder" && exec wine tesvani.exe >/dev/null 2>&1) &
  launcher_pid=$!
  wait_until 30 form_shown || { echo "the launcher window did not appear" >&2; return 1; }
  # Let it take the focus before any key is sent.
  wait_until 10 focus_is "$(value "$(form).child1.text")"
}

stop_launcher() {
  launcher_running && kill "$launcher_pid"
  wait "$launcher_pid" 2>/dev/null
  launcher_pid=
}

# Screen centre of the child's rectangle, or of a window's client area.
centre_of() {
  local r
  r=$(value "$1")
  echo $(($(rect_field "$r" 1) + $(rect_field "$r" 3) / 2)) \
    $(($(rect_field "$r" 2) + $(rect_field "$r" 4) / 2))
}
# point_at CHILD: the pointer to the centre of CHILD.
point_at() {
  local x y
  read -r x y <<<"$(centre_of "$1")"
  xdotool mousemove "$x" "$y"
}
click() { point_at "$1" && xdotool click 1; }
double_click() { point_at "$1" && xdotool click --repeat 2 --delay 100 1; }
# The box's child whose text is $2.
child_with_text() { sed -n "s/^\($1\.child[0-9]*\)\.text=$2\$/\1/p" "$probe_file" | head -n 1; }

# Pixels of exactly one colour inside a child's rectangle in the screenshot.
screenshot=$work/screen.png
colour_count() {  # colour_count PROBE_KEY_OF_RECT "#rrggbb"
  local r
  r=$(value "$1")
  convert "$screenshot" -crop \
    "$(rect_field "$r" 3)x$(rect_field "$r" 4)+$(rect_field "$r" 1)+$(rect_field "$r" 2)" \
    +repage -fill white +opaque "$2" -fill black -opaque "$2" -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
}
has_colour() { (($(colour_count "$1" "$2") > 0)); }
# shot_until SECONDS PNG COMMAND...: screenshots into PNG until COMMAND holds,
# as a repaint comes when the system gets to it.
shot_until() {
  local seconds=$1 png=$2
  shift 2
  wait_until "$seconds" shot_then "$png" "$@"
}
shot_then() { import -window root "$1" && "${@:2}"; }

centred_on_screen() {  # the window's rectangle centred on the screen, to a pixel
  local screen r
  screen=$(value screen)
  r=$(value "$1.rect")
  local dx=$((2 * $(rect_field "$r" 1) + $(rect_field "$r" 3) - ${screen%,*}))
  local dy=$((2 * $(rect_field "$r" 2) + $(rect_field "$r" 4) - ${screen#*,}))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) || { echo "  $r on a screen of $screen" >&2; return 1; }
}

# The child's rectangle relative to the form's client area, at 96 DPI.
client_bounds() {
  local client child
  client=$(value "$(form).client")
  child=$(value "$(form).$1.rect")
  echo "$(($(rect_field "$child" 1) - $(rect_field "$client" 1)))," \
    "$(($(rect_field "$child" 2) - $(rect_field "$client" 2)))," \
    "$(rect_field "$child" 3),$(rect_field "$child" 4)" | tr -d ' '

}
style_has() { (((0x$(value "$1") & $2) == $2)); }
style_lacks() { (((0x$(value "$1") & $2) == 0)); }

readonly WS_CAPTION=0x00C00000 WS_SYSMENU=0x00080000 WS_THICKFRAME=0x00040000
readonly WS_MINIMIZEBOX=0x00020000 WS_MAXIMIZEBOX=0x00010000 WS_TABSTOP=0x00010000
readonly WS_EX_DLGMODALFRAME=0x00000001 BS_DEFPUSHBUTTON=0x1 BS_TYPEMASK=0xF

vacant_message=ﾌｧｲﾙが指定されていません
gamma_file=$(windows_path "$data/gamma.tsvtest")
jp_file=$(windows_path "$data/データ 2.tsvtest")
four_file=$(windows_path "$data/four.tsvtest")
missing_file=$(windows_path "$data/missing.tsvtest")
menu="[Form]
Title=業務データベース メニュー・テスト用の長い見出し
[DBName]
1=売上台帳
2=在庫一覧
3=&Gamma
[DBFile]
1=Non
2=$jp_file
3=$gamma_file
4=$four_file
5=$missing_file"
