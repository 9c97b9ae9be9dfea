#!/usr/bin/env bash
# Takes the pictures in docs/screenshots of the real programs with their
# example menu, under the users' locale, ja_JP.UTF-8: the Linux build on a
# private X server and the Windows build under Wine with a prefix of its own,
# each as it starts and after a press on a vacant button; the Linux window
# under ja_JP.UTF-8 beside the same under C.UTF-8; and the Linux build's
# password dialog. Installs what is missing and builds both first (build,
# build-win32).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
output=$root/docs/screenshots
work=$(mktemp -d)
pids=()

source tests/support/xserver.sh
source tests/support/locale.sh
source tests/support/wine.sh
source tests/support/app_id.sh
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_wine
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

bash scripts/install-deps.sh --tests
[[ -f build/CMakeCache.txt ]] || cmake -S . -B build -DBUILD_TESTING=ON
cmake --build build -j "$(nproc)" --target tesvani tesvani_password_dialog_sample
[[ -f build-win32/CMakeCache.txt ]] ||
  cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake -DBUILD_TESTING=ON
cmake --build build-win32 -j "$(nproc)" --target tesvani tesvani_window_probe
mkdir -p "$output"

start_xserver 1024x768x24
# The example menu's sixth button is vacant; a press shows the message.
vacant_row=242

# picture NAME RECT...: the part of the screen that holds each rectangle
# ("x,y,width,height"), as NAME.png
picture() {
  local name=$1 x y w h left=100000 top=100000 right=0 bottom=0
  shift
  for rect in "$@"; do
    IFS=, read -r x y w h <<<"$rect"
    ((x < left)) && left=$x
    ((y < top)) && top=$y
    ((x + w > right)) && right=$((x + w))
    ((y + h > bottom)) && bottom=$((y + h))
  done
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$output/$name.png"
  echo "wrote docs/screenshots/$name.png"
}

# --- Linux -----------------------------------------------------------------------
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
japanese_locale "$work"
# The window's own area: with no window manager, no one draws the frames.
x_rect() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$X,$Y,$WIDTH,$HEIGHT"; }
# start_linux LOCALE: the launcher under LOCALE, its window in $window.
start_linux() {
  (cd build && LANG=$1 LC_ALL=$1 exec ./tesvani) >/dev/null 2>&1 &
  pids+=($!)
  window=$(timeout 20 xdotool search --sync --onlyvisible --class "$(app_id_pattern)" | \
    head -n 1)
  # With no window manager to do it, the window is given the input focus, as a
  # desktop gives it to the window it opens, and the pointer kept off it.
  xdotool mousemove 0 0 windowfocus --sync "$window"
  sleep 1
}
start_linux C.UTF-8
import -window root -crop "$(x_rect "$window" | awk -F, '{ print $3 "x" $4 "+" $1 "+" $2 }')" +repage \
  "$work/linux-menu-c.png"
kill "${pids[-1]}"
sleep 1
start_linux ja_JP.UTF-8
picture linux-menu "$(x_rect "$window")"
# The same window under both locales, ja_JP.UTF-8 on the left.
# Without time chunks, so that the same picture taken again is the same file.
convert "$output/linux-menu.png" -size 12x1 xc:white "$work/linux-menu-c.png" +append +repage \
  -define png:exclude-chunks=date,time "$output/linux-menu-ja-and-c.png"
echo "wrote docs/screenshots/linux-menu-ja-and-c.png"
xdotool mousemove --window "$window" 148 "$vacant_row" click 1
sleep 1
box=$(xdotool search --onlyvisible --name '^Tesvani$' | grep -vx "$window" | head -n 1)
picture linux-vacant "$(x_rect "$window")" "$(x_rect "$box")"
kill "${pids[-1]}"
sleep 1
# Without the heading's rounded face, which the package only recommends: the
# heading falls back to the next face of its list.
cat >"$work/no-motoya.conf" <<'FONTS'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>/usr/share/fonts/truetype/motoya-l-maruberi/*</glob></rejectfont></selectfont>
</fontconfig>
FONTS
FONTCONFIG_FILE=$work/no-motoya.conf start_linux ja_JP.UTF-8
picture linux-menu-without-motoya "$(x_rect "$window")"
kill "${pids[-1]}"

# The password dialog a share asks through, over the window.
(cd build && LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 exec tests/ui_qt/tesvani_password_dialog_sample \
  "$PWD/tesvani") >/dev/null 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --class "$(app_id_pattern)" |
  head -n 1)
for _ in $(seq 40); do
  dialog=$(xdotool search --onlyvisible --name '^Tesvani$' | grep -vx "$window" | head -n 1 || true)
  [[ -n "$dialog" ]] && break
  sleep 0.25
done
xdotool mousemove 0 0 windowfocus --sync "$dialog"
sleep 1
picture linux-password "$(x_rect "$window")" "$(x_rect "$dialog")"
kill "${pids[-1]}"

# --- Windows, under Wine -------------------------------------------------------------
start_wine "$work/wine"
(cd build-win32 && exec wine tesvani.exe) >/dev/null 2>&1 &
pids+=($!)
probe() { window_probe build-win32/tests/win32/tesvani_window_probe.exe "$work/probe.txt"; }
window_of_class() { sed -n "s/^\(window[0-9]*\)\.class=$1\$/\1/p" "$work/probe.txt" | head -n 1; }
rect() { sed -n "s/^$1=//p" "$work/probe.txt" | head -n 1; }
for _ in $(seq 60); do
  probe
  [[ -n "$(window_of_class TesvaniForm)" ]] && break
  sleep 0.5
done
form=$(window_of_class TesvaniForm)
xdotool mousemove 0 0  # off the buttons, which light up under it
sleep 2
# Client areas: with no window manager, no one draws the frames.
picture windows-menu "$(rect "$form.client")"
IFS=, read -r x y w h <<<"$(rect "$form.child6.rect")"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
sleep 2
probe
form=$(window_of_class TesvaniForm)
picture windows-vacant "$(rect "$form.client")" "$(rect "$(window_of_class '#32770').client")"
