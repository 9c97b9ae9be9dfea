#!/usr/bin/env bash
# The launcher with Orca, Debian's screen reader, as a blind user meets it,
# in the locale the test runs under: the real program on a private X server
# with openbox, a session bus and the accessibility bus of this test's own,
# and Orca speaking through a speech-dispatcher whose one module writes each
# utterance, a line each, to WORK/spoken. Checks what Orca says as the window
# opens, and that Orca's flat-review double-click on the heading opens the
# settings file once. A test association writes down each file the desktop
# is asked to open.
set -u
program=$1
work=$(mktemp -d)
pids=()

source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/xserver.sh"
source "$(dirname "$0")/../support/desktop.sh"
source "$(dirname "$0")/../support/accessibility_bus.sh"

speech_dispatcher_pid() { cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null; }
# Orca first, while the buses it says goodbye on are still there; it is
# given five seconds to end.
cleanup() {
  local speechd
  if [[ -n "${orca_pid:-}" ]]; then
    kill "$orca_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$orca_pid" 2>/dev/null
  fi
  speechd=$(speech_dispatcher_pid)
  for pid in "${pids[@]}" $speechd; do kill "$pid" 2>/dev/null; done
  wait "${pids[@]}" 2>/dev/null
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

start_xserver || exit 1
private_desktop "$work" text/plain
export HOME=$work/home
mkdir -p "$HOME" "$work/app" "$work/cwd"
# No sound card: ALSA is told to play to nothing.
printf 'pcm.!default { type null }\nctl.!default { type null }\n' >"$HOME/.asoundrc"

# speech-dispatcher with one module, which writes down what it is asked to say.
spoken=$work/spoken
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
DefaultModule capture
AddModule "capture" "sd_generic" "capture.conf"
DefaultLanguage "ja"
AudioOutputMethod "alsa"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf" <<CONF
GenericExecuteSynth "printf %s \'\\\$DATA\' >> $spoken; echo >> $spoken"
GenericLanguage "ja" "ja" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ja" "MALE1" "ja"
AddVoice "en" "MALE1" "en"
CONF
: >"$spoken"

# The session and accessibility buses, a window manager that gives windows
# the focus, and Orca.
start_accessibility_bus || exit 1
openbox >/dev/null 2>&1 &
pids+=($!)
orca -u "$work/orca" >"$work/orca.log" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")

# wait_for SECONDS COMMAND...: until COMMAND succeeds, or SECONDS have passed.
wait_for() {
  local tries=$(($1 * 10))
  shift
  until "$@"; do
    ((--tries > 0)) || return 1
    sleep 0.1
  done
}
said() { grep -qF -- "$1" "$spoken"; }
check "Orca starts and speaks" wait_for 30 test -s "$spoken"
sleep 2

menu='[Form]\r\nTitle=経理メニュー\r\n[DBName]\r\n1=売上台帳\r\n[DBFile]\r\n1=sales.csv\r\n'
printf "$menu" | iconv -f UTF-8 -t CP932 >"$work/app/tesvani.ini"
cp "$program" "$work/app/tesvani"
: >"$spoken"
(cd "$work/cwd" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb exec "$work/app/tesvani") \
  >/dev/null 2>&1 &
launcher_pid=$!
pids+=("$launcher_pid")
check "on opening Orca says the focused button" wait_for 20 said "売上台帳"
sleep 1
echo "--- spoken on opening:"
cat "$spoken"
echo "---"
check "on opening Orca says the heading" said "経理メニュー"

# Flat review from the focused button, up one line to the heading, and
# Orca's left click on it twice, a double-click.
: >"$spoken"
xdotool key KP_Subtract
sleep 1
xdotool key KP_Home
wait_for 5 said "経理メニュー"
xdotool key --delay 150 KP_Divide KP_Divide
sleep 3
echo "--- spoken in flat review:"
cat "$spoken"
echo "---"
check "Orca's double-click on the heading opens the settings file once" \
  test "$(cat "$work/opened" 2>/dev/null)" = "$work/app/tesvani.ini"
check "and the launcher stays" kill -0 "$launcher_pid"
report "screen reader"
