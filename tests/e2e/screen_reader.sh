#!/usr/bin/env bash
# The launcher with Orca, Debian's screen reader, as a blind user meets it,
# in the locale the test runs under: the real program on a private X server
# with openbox, a session bus and the accessibility bus of this test's own,
# and Orca speaking through a speech-dispatcher whose one module writes each
# utterance, a line each, to WORK/spoken. Checks what Orca says as the window
# opens, the application name Orca logs, that Orca tells vacant buttons apart
# by their numbers, also once a box has closed, and that Orca's flat-review
# double-click on the heading, reached from any button, opens the settings
# file once. A test association writes down each file the desktop is asked
# to open.
#
# Orca will not start while a process named orca of the same user runs
# anywhere on the machine, so the test's desktop runs under a user of its
# own, known only inside mount and process namespaces of the test's own:
# started as root, the script runs itself again there as that user, and
# every process it starts ends with the namespaces.
set -u
listener=orca-listener
listener_id=60998

if [[ -z "${TESVANI_LISTENER_WORK:-}" ]]; then
  if [[ "$(id -u)" -ne 0 ]]; then
    echo "SKIP: Orca runs under a user of its own, which only root can make"
    exit 77
  fi
  if ! unshare --mount --pid --fork true 2>/dev/null; then
    echo "SKIP: this machine gives no private mount and process namespaces (unshare)"
    exit 77
  fi
  if [[ -z "${TESVANI_LISTENER_ROOT:-}" ]]; then
    TESVANI_LISTENER_ROOT=1 exec unshare --mount --propagation private --pid --fork --kill-child \
      --mount-proc bash "$0" "$@"
  fi
  # As root in the namespaces: the user, and copies of what it runs and reads
  # in a folder of its own (the source and build trees may be closed to it).
  work=$(mktemp -d)
  cp /etc/passwd /etc/group "$work"
  echo "$listener:x:$listener_id:$listener_id::$work/session/home:/usr/sbin/nologin" >>"$work/passwd"
  echo "$listener:x:$listener_id:" >>"$work/group"
  mount --bind "$work/passwd" /etc/passwd
  mount --bind "$work/group" /etc/group
  mkdir -p "$work/test/e2e"
  cp -r "$(dirname "$0")/../support" "$work/test"
  cp "$0" "$work/test/e2e"
  cp "$1" "$work/tesvani"
  if [[ -n "${LOCPATH:-}" ]]; then
    cp -r "$LOCPATH" "$work/locale"
    export LOCPATH=$work/locale
  fi
  mkdir "$work/session"
  chmod a+rx "$work"
  chown -R "$listener_id:$listener_id" "$work/session"
  chmod -R a+rX "$work/test" "$work/tesvani" ${LOCPATH:+"$LOCPATH"}
  TESVANI_LISTENER_WORK=$work/session USER=$listener LOGNAME=$listener \
    setpriv --reuid="$listener_id" --regid="$listener_id" --clear-groups \
    bash "$work/test/e2e/screen_reader.sh" "$work/tesvani"
  status=$?
  rm -rf "$work"
  exit "$status"
fi

program=$1
work=$TESVANI_LISTENER_WORK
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
# Orca's log of what it does, written line by line as it happens, names
# the application it reads.
mkdir -p "$work/orca"
printf 'from orca import debug\ndebug.debugFile.reconfigure(line_buffering=True)\n' \
  >"$work/orca/orca-customizations.py"
orca -u "$work/orca" --debug-file "$work/orca.debug" >"$work/orca.log" 2>&1 &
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

# Five buttons in use and five vacant ones, as a new menu has them.
{
  printf '[Form]\r\nTitle=経理メニュー\r\n[DBName]\r\n1=売上台帳\r\n2=仕入台帳\r\n3=経費精算\r\n'
  printf '4=勤怠表\r\n5=会議室予約\r\n'
  for entry in 6 7 8 9 10; do printf '%s=(未設定)\r\n' "$entry"; done
  printf '[DBFile]\r\n1=sales.csv\r\n2=purchases.csv\r\n3=expenses.csv\r\n4=attendance.csv\r\n'
  printf '5=rooms.csv\r\n'
  for entry in 6 7 8 9 10; do printf '%s=Non\r\n' "$entry"; done
} | iconv -f UTF-8 -t CP932 >"$work/app/tesvani.ini"
printf '日付,金額\r\n' >"$work/cwd/sales.csv"
cp "$program" "$work/app/tesvani"
: >"$spoken"
# Under the sanitizers the launcher ends with status 0 only when Qt's own
# leak at exit is left out of the report.
(cd "$work/cwd" && LSAN_OPTIONS="suppressions=$(dirname "$0")/../support/accessibility-leaks.supp" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb exec "$work/app/tesvani") >/dev/null 2>&1 &
launcher_pid=$!
pids+=("$launcher_pid")
# The heading is said before the button that has the focus.
check "on opening Orca says the focused button" wait_for 30 said "売上台帳"
echo "--- spoken on opening:"
cat "$spoken"
echo "---"
check "on opening Orca says the heading" said "経理メニュー"
# The application of the window Orca reads as it opens.
activated_applications() {
  grep -a -A1 "OBJECT EVENT: window:activate" "$work/orca.debug" | grep -ao "app.name='[^']*'" | sort -u
}
echo "--- Orca's application name and braille lines on opening:"
activated_applications
grep -a "BRAILLE LINE:" "$work/orca.debug"
echo "---"
check "Orca names the application Tesvani" equal "$(activated_applications)" "app.name='Tesvani'"

# The buttons told apart by ear: Tab to button 6, the first vacant one,
# press it, and close its box; then on to button 8.
: >"$spoken"
xdotool key --delay 200 Tab Tab Tab Tab Tab
check "Tab to button 6: Orca says its number after its caption" wait_for 30 said "ボタン 6"
xdotool key space
# Orca passes the box's half-width kana on as full-width ones.
check "Space on it: Orca says the vacant button's box" wait_for 30 said "ファイルが指定されていません"
: >"$spoken"
xdotool key Return
wait_for 30 said "(未設定)"
echo "--- spoken after the box closes on button 6:"
cat "$spoken"
echo "---"
check "after the box Orca says which button has the focus" said "ボタン 6"
: >"$spoken"
xdotool key --delay 200 Tab Tab
wait_for 30 said "ボタン 8"
echo "--- spoken on Tab to button 7 and button 8:"
cat "$spoken"
echo "---"
check "and the next vacant ones each with its own number" equal "$(grep -ac "ボタン [78]" "$spoken")" 2

# Flat review from the focused button, up to the top line, the heading, and
# Orca's left click on it twice, a double-click. The launcher stays: back on
# button 1, Space then opens its file, written down after whatever the
# double-click opened, and the launcher closes.
opened_lines() { [[ $(wc -l <"$work/opened" 2>/dev/null) -ge $1 ]]; }
: >"$spoken"
xdotool key KP_Subtract
wait_for 30 said "(未設定)"
xdotool key Insert+KP_Home
wait_for 30 said "経理メニュー"
xdotool key --delay 150 KP_Divide KP_Divide
wait_for 30 opened_lines 1
echo "--- spoken in flat review:"
cat "$spoken"
echo "---"
xdotool key KP_Subtract
xdotool key --delay 200 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
wait_for 30 said "売上台帳"
xdotool key space
wait_for 30 opened_lines 2
check "Orca's double-click on the heading opens the settings file once, and the launcher stays" \
  equal "$(cat "$work/opened" 2>/dev/null)" "$work/app/tesvani.ini"$'\n'"$work/cwd/sales.csv"
wait_for 10 eval '! kill -0 "$launcher_pid" 2>/dev/null'
wait "$launcher_pid"
check "the launcher closes after the press, with status 0" equal "$?" 0
report "screen reader" || { echo "--- Orca's output:"; cat "$work/orca.log"; echo "---"; false; }
