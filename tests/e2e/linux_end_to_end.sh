#!/usr/bin/env bash
# The launcher as a user meets it: the real program beside its settings file on
# a private X server, clicked with xdotool. A test association sends every file
# the desktop is asked to open to a recorder, which writes down its arguments.
set -u
program=$1
# shellcheck source=tests/support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"

source "$(dirname "$0")/../support/checks.sh"
start_xserver || exit 1

source "$(dirname "$0")/../support/desktop.sh"
# The recorder writes only once the test looks, so that after a press it
# outlives the launcher.
private_desktop "$work" --when "$work/open-now" text/plain application/vnd.ms-excel application/vnd.ms-access
mkdir -p "$work/app" "$work/docs" "$work/cwd"

cp "$program" "$work/app/tesvani"
document="$work/docs/売上 2026.xls"
# Names a shell or an option parser would take apart, each a file of its own.
# Relative names resolve against the working directory.
shell_words="$work/docs/it's \"a;b\" \$(touch pwned) \`touch pwned\` %f.xls"
option_like="-n --help.xls"
cut_at_line_end="$work/docs/cut.xls"
quoted="$work/docs/quoted name.xls"
# 249 bytes in code page 932, the longest a file value delivers, in folders
# of two-byte characters; the second value runs on past them and is cut.
deep="$work/docs/$(printf '長%.0s' {1..40})/$(printf '長%.0s' {1..40})"
fill=$((249 - ${#work} - 6 - 160 - 2 - 4))
longest="$deep/$(printf 'x%.0s' $(seq $fill)).xls"
cut_longest="$deep/$(printf 'y%.0s' $(seq $fill)).xls"
mkdir -p "$deep"
for file in "$document" "$shell_words" "$work/cwd/$option_like" "$cut_at_line_end" "$quoted" "$longest" \
  "$cut_longest"; do
  : >"$file"
done
settings=$work/app/tesvani.ini
{
  printf '[Form]\r\nTitle=Menu\r\n[DBFile]\r\n'
  printf '1=%s\r\n' "$document"
  printf '2=Non\r\n'
  printf '3=%s\r\n' "$work/docs/missing.xls"
  printf '4=%s\r\n' "$shell_words"
  printf '5=%s\r\n' "$option_like"
  printf '6=%s\r%s\r\n' "$cut_at_line_end" "$work/docs/after the CR.xls"
  printf '7=%s\n%s\r\n' "$cut_at_line_end" "$work/docs/after the LF.xls"
  printf '8=%s\r\n' "$longest"
  printf '9=%s\r\n' "${cut_longest}past the limit.xls"
  printf '10=  "%s"  \r\n' "$quoted"
} | iconv -f UTF-8 -t CP932 >"$settings"
settings_sum=$(sha256sum <"$settings")
settings_mtime=$(stat -c %y "$settings")
# What lies beside the program and in the working directory: the launcher
# adds nothing to either.
listing() { ls -A "$work/app" "$work/cwd"; }
files_before=$(listing)

launcher=
start() {  # start [COMMAND...]: starts the launcher (through COMMAND) and waits for its window
  : >"$work/opened"
  rm -f "$work/open-now"
  (cd "$work/cwd" && exec "$@" "$work/app/tesvani") >"$work/launcher.log" 2>&1 &
  launcher=$!
  pids+=("$launcher")
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tesvani$' | head -n 1)
}

windows() { xdotool search --onlyvisible --name '^Tesvani$' 2>/dev/null | wc -l; }

wait_for_windows() {  # wait_for_windows N: until N windows named Tesvani show
  for _ in $(seq 100); do [[ $(windows) -eq $1 ]] && return 0; sleep 0.1; done
  return 1
}

running() { kill -0 "$launcher" 2>/dev/null; }

exited() {
  for _ in $(seq 100); do running || return 0; sleep 0.1; done
  return 1
}

opened() {  # opened [FILE]: the recorder, let write now, got exactly FILE, or nothing
  : >"$work/open-now"
  for _ in $(seq 30); do [[ -s "$work/opened" || -z "${1:-}" ]] && break; sleep 0.1; done
  [[ "$(cat "$work/opened")" == "${1:-}" ]]
}

click() { xdotool mousemove --window "$window" "$1" "$2" click "${@:3}" 1; }

dismiss_box() {  # presses Enter in the box that shows over the window
  local box
  box=$(xdotool search --onlyvisible --name '^Tesvani$' | grep -vx "$window" | head -n 1)
  xdotool windowfocus --sync "$box" key Return
}

stop() { kill "$launcher" 2>/dev/null; wait "$launcher" 2>/dev/null; }

start
check "the window shows" test -n "$window"
check "the window is centred, 296x419" bash -c \
  "xdotool getwindowgeometry '$window' | grep -q 'Position: 364,174' &&
    xdotool getwindowgeometry '$window' | grep -q 'Geometry: 296x419'"
click 148 56
check "a press ends the launcher" exited
check "a press opens exactly the named file" opened "$document"

start
click 148 93
check "a vacant entry shows a message box" wait_for_windows 2
check "the launcher stays after the message" running
check "a vacant entry opens nothing" opened
dismiss_box
check "the message box closes with Enter" wait_for_windows 1
stop

start
click 62 16 --repeat 2 --delay 80
check "a double-click on the heading opens the settings file" opened "$settings"
check "the launcher stays after the double-click" running
stop

start
click 148 130
check "a missing file brings up an error box" wait_for_windows 2
check "the launcher waits while the error box shows" running
dismiss_box
check "after the error box the launcher ends" exited
check "a missing file reaches no program" opened

# Each press hands on exactly the file named, as one argument that no shell
# and no option parser reads; a value ends at its line's CR or LF.
row_centres=(56 93 130 168 205 242 280 317 354 392)
press() {  # press ENTRY FILE: button ENTRY opens FILE and ends the launcher
  start
  click 148 "${row_centres[$1 - 1]}"
  check "button $1 ends the launcher" exited
  check "button $1 opens exactly ${2##*/}" opened "$2"
}
press 4 "$shell_words"
check "no shell ran the value's commands" test -z "$(find "$work" -name pwned)"
press 5 "$work/cwd/$option_like"
press 6 "$cut_at_line_end"
press 7 "$cut_at_line_end"
press 8 "$longest"
press 9 "$cut_longest"
press 10 "$quoted"

check "the settings file is unchanged" test "$(sha256sum <"$settings")" == "$settings_sum"
check "the settings file's modification time is unchanged" test "$(stat -c %y "$settings")" == \
  "$settings_mtime"
check "no file appears beside the program or in the working directory" test "$(listing)" == "$files_before"

# A program that a press starts runs on by itself: it writes once the launcher
# has ended and it has been handed to another parent, and a hangup sent to the
# launcher's process group, as a closing terminal sends one, does not reach it:
# it writes only after the test has sent it. The launcher leads a process group
# of its own for that (setsid).
cat >"$work/docs/集計" <<PROGRAM
#!/bin/sh
parent=\$PPID
for _ in \$(seq 200); do
  [ "\$(cut -d ' ' -f 4 /proc/\$\$/stat)" = "\$parent" ] || break
  sleep 0.05
done
for _ in \$(seq 200); do [ -e "$work/hangup-sent" ] && break; sleep 0.05; done
printf 'ran in %s with %s arguments\n' "\$(pwd -P)" "\$#" >>"$work/opened"
PROGRAM
chmod +x "$work/docs/集計"
printf '[DBFile]\r\n1=%s\r\n' "$work/docs/集計" | iconv -f UTF-8 -t CP932 >"$settings"
start setsid
click 148 56
check "a press on a program ends the launcher" exited
kill -HUP -- "-$launcher" 2>/dev/null
: >"$work/hangup-sent"
check "the program runs on in the working folder, with no arguments" opened \
  "ran in $(cd "$work/cwd" && pwd -P) with 0 arguments"

# On a GNOME desktop the launcher asks Qt for a theme of its choosing; the
# program a press opens gets the environment the launcher got.
cat >"$work/docs/theme" <<PROGRAM
#!/bin/sh
printf 'theme: %s\n' "\${QT_QPA_PLATFORMTHEME-none}" >>"$work/opened"
PROGRAM
chmod +x "$work/docs/theme"
printf '[DBFile]\r\n1=%s\r\n' "$work/docs/theme" >"$settings"
start env -u QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP=GNOME
click 148 56
check "in a GNOME session a press ends the launcher" exited
check "the program a press opens in a GNOME session is given no Qt theme" opened "theme: none"


# Started with any of descriptors 0 to 2 closed, and with Qt warning on
# stderr at once (no XDG_RUNTIME_DIR), the window shows, and a program the
# launcher starts, directly or as a desktop entry's through GIO, gets 0 to 2
# open: on /dev/null where the launcher had none, else on what it had.
cat >"$work/docs/descriptors" <<PROGRAM
#!/bin/sh
said=
for fd in 0 1 2; do
  case \$(readlink /proc/\$\$/fd/\$fd) in
    /dev/null) said="\$said \$fd=null" ;;
    '') said="\$said \$fd=closed" ;;
    /*) said="\$said \$fd=file" ;;
    *) said="\$said \$fd=other" ;;
  esac
done
printf '%s\n' "\${said# }" >>"$work/opened"
PROGRAM
chmod +x "$work/docs/descriptors"
printf '[Desktop Entry]\nType=Application\nName=Descriptors\nExec=%s\n' "$work/docs/descriptors" \
  >"$work/docs/descriptors.desktop"
chmod +x "$work/docs/descriptors.desktop"
printf '[DBFile]\r\n1=%s\r\n2=%s\r\n' "$work/docs/descriptors" "$work/docs/descriptors.desktop" >"$settings"
start_without() {  # start_without FD...: starts the launcher with FDs closed and waits for its window
  : >"$work/opened"
  (
    for fd; do eval "exec $fd>&-"; done
    cd "$work/cwd" && exec env -u XDG_RUNTIME_DIR "$work/app/tesvani"
  ) </dev/null >"$work/launcher.log" 2>&1 &
  launcher=$!
  pids+=("$launcher")
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tesvani$' | head -n 1)
}
for closed in 0 1 2 "0 1 2"; do
  expected=
  for fd in 0 1 2; do
    if [[ " $closed " == *" $fd "* || $fd == 0 ]]; then expected+=" $fd=null"; else expected+=" $fd=file"; fi
  done
  for entry in 1 2; do
    # shellcheck disable=SC2086 # the descriptors, a word each
    start_without $closed
    check "with $closed closed, the window shows" test -n "$window"
    click 148 "${row_centres[$entry - 1]}"
    check "with $closed closed, button $entry ends the launcher" exited
    check "with $closed closed, what button $entry starts gets${expected}" opened "${expected# }"
    stop
  done
done

# An upgrade replaces the program's file while it runs: the buttons still
# open what the settings file beside it names.
printf '[DBFile]\r\n1=%s\r\n' "$document" | iconv -f UTF-8 -t CP932 >"$settings"
start
cp "$program" "$work/app/tesvani.new"
mv -f "$work/app/tesvani.new" "$work/app/tesvani"
click 148 56
check "replaced while it runs, the launcher still opens the named file" opened "$document"

report
