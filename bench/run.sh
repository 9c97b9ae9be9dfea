#!/usr/bin/env bash
# Builds the benchmarks (in build-bench, Release) and prints the figures of the
# README's Performance section:
#   start-up  exec to the window mapped on a private Xvfb (no window manager)
#             and peak resident memory, for the launcher with its example
#             settings file and for two floors: a bare Qt Widgets window and a
#             bare Xlib+Xft window drawing one Japanese line;
#   press     from a click on the first button to the start of the program
#             the file is associated with, and to the launcher's exit;
#   reader    ReadIniString on a typical settings file and on large ones;
#   size      of build-win32/tesvani.exe, where that has been built, as built
#             and stripped.
# Start-up and press runs are interleaved in one loop, in an order that turns
# each round, and reported as medians. RUNS (at least 15) sets the rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-21}
if ((runs < 15)); then
  echo "RUNS must be at least 15" >&2
  exit 2
fi

build=$PWD/build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tesvani bare_qt bare_xft launch_timer handoff_probe \
  read_ini_string reader_memory >/dev/null

work=$(mktemp -d)
bus=
source tests/support/xserver.sh
cleanup() {
  [[ -n "$bus" ]] && kill "$bus" 2>/dev/null
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT
start_xserver

# A desktop session has a session bus, which GIO announces each launch on;
# without one, GLib would try to start one at every press.
if command -v dbus-daemon >/dev/null; then
  read -r DBUS_SESSION_BUS_ADDRESS bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
  export DBUS_SESSION_BUS_ADDRESS
fi

# Every file the launcher hands off goes to the probe, which tells the timer
# when it started.
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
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

timer=$build/bench/launch_timer
# The launcher starts in its build folder, where the example menu's relative
# files are; button 1 (its centre at 148,56) opens sales.csv.
measure() {  # measure NAME: one run, appended to $work/NAME as name=value pairs
  case $1 in
    xft) "$timer" startup "$build/bench/bare_xft" ;;
    qt) "$timer" startup "$build/bench/bare_qt" ;;
    tesvani) (cd "$build" && "$timer" startup "$build/tesvani") ;;
    press) (cd "$build" && "$timer" press 148 56 "$work/probe.fifo" "$build/tesvani") ;;
  esac >>"$work/$1" 2>>"$work/log"
}

kinds=(xft qt tesvani press)
echo "Start-up and press: $runs interleaved rounds on Xvfb $DISPLAY ..." >&2
for ((round = 0; round < runs; round++)); do
  for ((i = 0; i < ${#kinds[@]}; i++)); do
    measure "${kinds[(round + i) % ${#kinds[@]}]}"
  done
done

median() {  # median FILE FIELD: the median of FIELD's values in FILE
  sed -n "s/.*\b$2=\([0-9-]*\).*/\1/p" "$1" | sort -n | awk '{ v[NR] = $1 } END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

qt_ns=$(median "$work/qt" map_ns)
qt_kib=$(median "$work/qt" maxrss_kib)
echo
echo "Start-up, medians of $runs runs ($(nproc) CPUs, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1))"
printf '%-34s %10s %8s %12s %8s\n' program "to map/ms" ratio "peak RSS/MiB" ratio
for kind in tesvani qt xft; do
  case $kind in
    tesvani) label="tesvani (example tesvani.ini)" ;;
    qt) label="bare Qt 6 Widgets window" ;;
    xft) label="bare Xlib+Xft window" ;;
  esac
  ns=$(median "$work/$kind" map_ns)
  kib=$(median "$work/$kind" maxrss_kib)
  awk -v l="$label" -v ns="$ns" -v kib="$kib" -v qns="$qt_ns" -v qkib="$qt_kib" 'BEGIN {
    printf "%-34s %10.1f %7.2fx %12.1f %7.2fx\n", l, ns / 1e6, ns / qns, kib / 1024, kib / qkib }'
done

echo
echo "Press on button 1 (sales.csv), medians of $runs runs, from the click"
awk -v s="$(median "$work/press" started_ns)" -v e="$(median "$work/press" exit_ns)" 'BEGIN {
  printf "%-34s %10.2f ms\n%-34s %10.2f ms\n", "associated program started", s / 1e6, "launcher exited", e / 1e6 }'

echo
echo "ReadIniString (Google Benchmark)"
"$build/bench/read_ini_string" --benchmark_format=console 2>/dev/null | sed -n '/^Benchmark/,$p'

echo
echo "Peak memory of reading one value, each file in a fresh process"
"$build/bench/reader_memory"

echo
if [[ -f build-win32/tesvani.exe ]]; then
  kib() { awk -v b="$1" 'BEGIN { printf "%d bytes (%.1f KiB)", b, b / 1024 }'; }
  echo "build-win32/tesvani.exe: $(kib "$(stat -c %s build-win32/tesvani.exe)") as built"
  # The package strips it; debug information is most of the built file.
  if command -v i686-w64-mingw32-strip >/dev/null; then
    i686-w64-mingw32-strip -o "$work/tesvani.exe" build-win32/tesvani.exe
    echo "build-win32/tesvani.exe: $(kib "$(stat -c %s "$work/tesvani.exe")") stripped"
  fi
else
  echo "build-win32/tesvani.exe: not built"
fi
