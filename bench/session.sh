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
# NAME adds to the session's own: "machine" (this machine's fonts), "fonts"
# (the desktop-sized font set; unpack_desktop_fonts first) or "gnome" (a GNOME
# session's environment, where Qt loads its GTK platform theme).
# shellcheck disable=SC2034 # the callers read settings
environment_settings() {
  case $1 in
    machine) settings=() ;;
    fonts) settings=("FONTCONFIG_FILE=$font_config") ;;
    gnome) settings=(XDG_CURRENT_DESKTOP=GNOME) ;;
  esac
}

# start_session BUILD: a private Xvfb without a window manager, a session bus
# and XDG folders of their own in the temporary folder work, where every file
# the launcher hands off goes to BUILD/bench/handoff_probe, which tells the
# timer through work/probe.fifo when it started. Ends them all at exit.
start_session() {
  local build=$1
  work=$(mktemp -d)
  bus=
  source tests/support/xserver.sh
  trap end_session EXIT
  start_xserver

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
Exec=$build/bench/handoff_probe $work/probe.fifo %f
MimeType=text/plain;text/csv;
NoDisplay=true
DESKTOP
  cat >"$XDG_CONFIG_HOME/mimeapps.list" <<MIMEAPPS
[Default Applications]
text/plain=tesvani-bench-probe.desktop
text/csv=tesvani-bench-probe.desktop
MIMEAPPS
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
