# shellcheck shell=bash
# What the start-up and press benchmarks share, sourced by bench/run.sh and
# bench/compare.sh from the top of the source tree.

# unpack_desktop_fonts FOLDER: a desktop-sized font set (Noto, Noto CJK,
# DejaVu, Liberation and Japanese families, with the two the launcher's
# package depends on; about 2,400 faces), unpacked from Debian's packages into
# FOLDER once and kept there. Only its own fonts.conf names it, so nothing
# outside FOLDER sees it; sets font_config to that file.
unpack_desktop_fonts() {
  local folder=$1 deb
  font_config=$folder/fonts.conf
  [[ -f $font_config ]] && return
  echo "Unpacking the desktop-sized font set into $folder ..." >&2
  rm -rf "$folder"
  mkdir -p "$folder/debs"
  # Fetched as the user who runs this, into a folder apt's own user may not reach.
  (cd "$folder/debs" && apt-get download -q -o APT::Sandbox::User="$(id -un)" fonts-noto-core \
    fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-noto-cjk fonts-dejavu-core \
    fonts-dejavu-extra fonts-liberation2 fonts-takao-gothic fonts-vlgothic fonts-ipaexfont-gothic \
    fonts-ipafont-gothic fonts-motoya-l-maruberi >/dev/null)
  for deb in "$folder"/debs/*.deb; do
    dpkg-deb -x "$deb" "$folder/root"
  done
  rm -rf "$folder/debs"
  cat >"$font_config.new" <<FONTS
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$folder/root/usr/share/fonts</dir>
  <cachedir>$folder/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
FONTS
  FONTCONFIG_FILE=$font_config.new fc-cache -f
  mv "$font_config.new" "$font_config"
}

# environment_settings NAME: sets the array settings to what the environment
# NAME adds to the session's own: "machine" (this machine's fonts under
# C.UTF-8), "ja" (the same under ja_JP.UTF-8, where fontconfig names the
# Japanese faces in Japanese), "fonts" (the desktop-sized font set under
# ja_JP.UTF-8; unpack_desktop_fonts first) or "gnome" (a GNOME session's
# environment under C.UTF-8, where Qt loads its GTK platform theme).
# shellcheck disable=SC2034 # the callers read settings
environment_settings() {
  local c=(LANG=C.UTF-8 LC_ALL=C.UTF-8)
  local ja=(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 ${japanese_locales:+"LOCPATH=$japanese_locales"})
  case $1 in
    machine) settings=("${c[@]}") ;;
    ja) settings=("${ja[@]}") ;;
    fonts) settings=("${ja[@]}" "FONTCONFIG_FILE=$font_config") ;;
    gnome) settings=("${c[@]}" XDG_CURRENT_DESKTOP=GNOME) ;;
  esac
}

# start_session BUILD: a private Xvfb without a window manager, a session bus
# and XDG folders of their own in the temporary folder work, where every file
# and web address the launcher hands off goes to BUILD/bench/handoff_probe,
# which tells the timer through work/probe.fifo when it started. Ends them
# all at exit. The X server never resets between the programs timed: a reset
# puts the pointer at the screen's centre, inside the centred window, where
# the window would paint a button as hovered.
start_session() {
  local build=$1
  work=$(mktemp -d)
  bus=
  source tests/support/xserver.sh
  source tests/support/locale.sh
  trap end_session EXIT
  # Where the system lacks ja_JP.UTF-8, the "ja" and "fonts" environments
  # name the folder it was made in.
  japanese_locale "$work"
  japanese_locales=${LOCPATH:-}
  unset LOCPATH
  start_xserver 1024x768x24 -noreset
  probe=$build/bench/handoff_probe

  # A desktop session has a session bus, which GIO announces each launch on;
  # without one, GLib would try to start one at every press.
  if command -v dbus-daemon >/dev/null; then
    read -r DBUS_SESSION_BUS_ADDRESS bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | \
      paste -s -d ' ')
    export DBUS_SESSION_BUS_ADDRESS
  fi

  export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config \
    XDG_CACHE_HOME=$work/cache
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
  mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
  mkfifo "$work/probe.fifo"
  cat >"$XDG_DATA_HOME/applications/tesvani-bench-probe.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Probe
Exec=$probe $work/probe.fifo %f
MimeType=text/plain;text/csv;
NoDisplay=true
DESKTOP
  cat >"$XDG_DATA_HOME/applications/tesvani-bench-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Browser probe
Exec=$probe $work/probe.fifo %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;
NoDisplay=true
DESKTOP
  cat >"$XDG_CONFIG_HOME/mimeapps.list" <<MIMEAPPS
[Default Applications]
text/plain=tesvani-bench-probe.desktop
text/csv=tesvani-bench-probe.desktop
x-scheme-handler/http=tesvani-bench-browser.desktop
x-scheme-handler/https=tesvani-bench-browser.desktop
MIMEAPPS
}

# menu_folder LAUNCHER FOLDER: FOLDER with a copy of the program LAUNCHER and
# the example menu beside it, whose button 1 opens sales.csv there (its
# centre at 148,56 in the window), button 2 the desktop entry ledger.desktop
# there, which starts the probe (148,93), and button 4 a web address (148,168).
# start_session first.
menu_folder() {
  local launcher=$1 folder=$2
  mkdir -p "$folder"
  cp "$launcher" "$folder/tesvani"
  sed -e 's/^2=stock\.csv/2=ledger.desktop/' -e 's|^4=https://[^\r]*|4=https://bench.invalid/|' \
    "$(dirname "$launcher")/tesvani.ini" >"$folder/tesvani.ini"
  cp "$(dirname "$launcher")/sales.csv" "$folder/"
  cat >"$folder/ledger.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Ledger
Exec=$probe $work/probe.fifo
DESKTOP
  # A desktop entry starts its application only when it may run, as a file
  # manager has it.
  chmod 755 "$folder/ledger.desktop"
}

end_session() {
  [[ -n "$bus" ]] && kill "$bus" 2>/dev/null
  stop_xserver
  rm -rf "$work"
}

# run_interleaved ROUNDS RUN...: ROUNDS rounds of every RUN, each RUN the
# words of one call of the caller's measure function; each round starts one
# RUN further on, so that no run always follows the same one.
run_interleaved() {
  local rounds=$1 round i
  shift
  local -a each=("$@")
  echo "$rounds interleaved rounds of ${#each[@]} runs on Xvfb $DISPLAY ..." >&2
  for ((round = 0; round < rounds; round++)); do
    for ((i = 0; i < ${#each[@]}; i++)); do
      # shellcheck disable=SC2086 # the words of one run
      measure ${each[(round + i) % ${#each[@]}]}
    done
  done
}

median() {  # median FILE FIELD: the median of FIELD's values in FILE
  sed -n "s/.*\b$2=\([0-9-]*\).*/\1/p" "$1" | sort -n | awk '{ v[NR] = $1 } END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
