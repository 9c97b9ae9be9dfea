#!/usr/bin/env bash
# The launcher when its display goes away, as at a logout, a dropped remote
# session or a crashed server: on X11 (Xvfb ended) and on Wayland (weston
# ended), idle and with its box open, it says so in one line on standard
# error and ends with status 1; started with no display at all, the same.
# Each case runs under the users' ja_JP.UTF-8 and under C.UTF-8. On Wayland
# the box is opened through AT-SPI, as no input can be sent there.
#
# Usage: display_loss.sh TESVANI
set -u
program=$1
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"

source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/locale.sh"

no_display="Tesvani: ディスプレイ（X11 または Wayland）に接続できないため、起動できません。\
デスクトップにログインした画面から起動してください。"
display_lost="Tesvani: ディスプレイ（X11 または Wayland）との接続が切れたため、閉じます。"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
japanese_locale "$work" || exit 1
locales=(ja_JP.UTF-8 C.UTF-8)
mkdir -p "$work/メニュー"
cp "$program" "$work/メニュー/tesvani"
# Button 1 is vacant: a press opens the box.
printf '[DBName]\r\n1=\x8b\xf3\x82\xab\r\n[DBFile]\r\n1=Non\r\n' >"$work/メニュー/tesvani.ini"

launcher=
start() {  # start [VARIABLE=VALUE...]: starts the launcher in that environment
  (cd "$work/メニュー" && exec env "$@" ./tesvani) >/dev/null 2>"$work/stderr" &
  launcher=$!
  pids+=("$launcher")
}

# ended_saying LINE: the launcher ends within 20 seconds with status 1,
# having written LINE alone to standard error (Wayland's protocol log aside).
ended_saying() {
  local status
  for _ in $(seq 200); do kill -0 "$launcher" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$launcher" 2>/dev/null; then
    echo "  still running" >&2
    return 1
  fi
  wait "$launcher"
  status=$?
  local said
  said=$(grep -Ev '^\[ *[0-9]+\.[0-9]+\] ' "$work/stderr")
  if [[ $status -ne 1 || "$said" != "$1" ]]; then
    echo "  status $status, standard error:" >&2
    printf '%s\n' "$said" | head -20 | sed 's/^/  | /' >&2
    return 1
  fi
}

# No display at all.
for locale in "${locales[@]}"; do
  start -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=$locale
  check "$locale, no display: saying so in one line" ended_saying "$no_display"
done

# X11.
x_windows() { xdotool search --onlyvisible --name '^Tesvani$' 2>/dev/null | wc -l; }
x_windows_show() { for _ in $(seq 200); do [[ $(x_windows) -eq $1 ]] && return 0; sleep 0.1; done; return 1; }
for case in {ja_JP.UTF-8,C.UTF-8}\ {idle,box}; do
  read -r locale with <<<"$case"
  start_xserver || exit 1
  start -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb LC_ALL=$locale
  what="$locale, X11, idle"
  if check "$what: the window shows" x_windows_show 1 && [[ $with == box ]]; then
    what="$locale, X11, with the box open"
    window=$(xdotool search --onlyvisible --name '^Tesvani$' | head -n 1)
    xdotool mousemove --window "$window" 148 56 click 1
    check "$what: the box shows" x_windows_show 2
  fi
  stop_xserver
  check "$what: saying so in one line" ended_saying "$display_lost"
done

# Wayland, with a session bus and the accessibility bus on it for AT-SPI.
unset DISPLAY
source "$(dirname "$0")/../support/accessibility_bus.sh"
start_accessibility_bus || exit 1
titles() { grep -c -- '-> xdg_toplevel@[0-9]*\.set_title("Tesvani")' "$work/stderr"; }
toplevels_show() { for _ in $(seq 200); do [[ $(titles) -ge $1 ]] && return 0; sleep 0.1; done; return 1; }
press_vacant_button() {  # press_vacant_button PID
  /usr/bin/python3 - "$1" <<'PRESS' 2>/dev/null
import sys, time
import pyatspi
for _ in range(100):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == int(sys.argv[1]):
            for button in pyatspi.findAllDescendants(app, lambda a: a.getRoleName() == "push button"):
                if button.name == "空き":
                    action = button.queryAction()
                    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
                    sys.exit(0)
    time.sleep(0.1)
sys.exit(1)
PRESS
}
for case in {ja_JP.UTF-8,C.UTF-8}\ {idle,box}; do
  read -r locale with <<<"$case"
  socket=tesvani-display-loss
  weston --backend=headless-backend.so --socket=$socket --use-pixman --width=1280 --height=1024 \
    >"$work/weston.log" 2>&1 &
  weston_pid=$!
  pids+=("$weston_pid")
  for _ in $(seq 100); do [[ -S "$XDG_RUNTIME_DIR/$socket" ]] && break; sleep 0.1; done
  start WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    LC_ALL=$locale
  what="$locale, Wayland, idle"
  if check "$what: the window shows" toplevels_show 1 && [[ $with == box ]]; then
    what="$locale, Wayland, with the box open"
    press_vacant_button "$launcher"
    check "$what: the box shows" toplevels_show 2
  fi
  kill "$weston_pid"
  wait "$weston_pid" 2>/dev/null
  check "$what: saying so in one line" ended_saying "$display_lost"
done

report display-loss
