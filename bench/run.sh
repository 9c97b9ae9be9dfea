#!/usr/bin/env bash
# Builds the benchmarks (in build-bench, Release) and prints the figures of the
# Performance report (docs/performance.md):
#   start-up  exec to the window mapped on a private Xvfb (no window manager,
#             no reset between programs, the pointer parked in a corner) and
#             to its last paint, CPU time and peak resident memory, for the
#             launcher with its example settings file and for three floors: a
#             bare Qt Widgets window holding a label and ten buttons where the
#             launcher has them, in its faces, an empty Qt window, and a bare
#             Xlib+Xft window drawing one Japanese line;
#   press     from a click on a button to the start of the program the
#             file, desktop entry or web address is associated with, and to
#             the launcher's exit, against a fresh gio open or gio launch of
#             the same from its exec;
#   reader    ReadIniString on a typical settings file and on large ones;
#   size      of build-win32/tesvani.exe, where that has been built, as built
#             and stripped.
# Start-up and press are measured in four environments: this machine's
# fonts under C.UTF-8 and under ja_JP.UTF-8; a desktop-sized font set (about
# 2,400 faces, unpacked from Debian's font packages into build-bench and kept
# there for later runs, never installed) under ja_JP.UTF-8; and a GNOME
# session's environment, where Qt loads its GTK platform theme. All of them
# run interleaved in one loop, in an order that turns each round, and are
# reported as medians. RUNS (at least 15) sets the rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-21}
if ((runs < 15)); then
  echo "RUNS must be at least 15" >&2
  exit 2
fi

bash scripts/install-deps.sh --bench
build=$PWD/build-bench
cmake -S . -B "$build" -DTESVANI_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tesvani bare_qt bare_qt_buttons bare_xft launch_timer \
  handoff_probe read_ini_string reader_memory startup_read >/dev/null

source bench/session.sh
unpack_desktop_fonts "$build/desktop-fonts"
start_session "$build"

timer=$build/bench/launch_timer
menu=$work/menu
menu_folder "$build/tesvani" "$menu"
# The launcher starts in its menu folder (bench/session.sh); the presses are on
# button 1 (a local file), button 2 (a desktop entry) and button 4 (a web
# address), against a fresh gio open or gio launch of the same.
in_menu() { (cd "$menu" && env "${settings[@]}" "$timer" "$@"); }  # in_menu TIMER_ARGUMENT...
measure() {  # measure ENVIRONMENT KIND: one run, appended to $work/ENVIRONMENT.KIND
  environment_settings "$1"
  case $2 in
    xft) env "${settings[@]}" "$timer" startup "$build/bench/bare_xft" ;;
    qt) env "${settings[@]}" "$timer" startup "$build/bench/bare_qt" ;;
    buttons) env "${settings[@]}" "$timer" startup "$build/bench/bare_qt_buttons" ;;
    tesvani) in_menu startup "$menu/tesvani" ;;
    press-file) in_menu press 148 56 "$work/probe.fifo" "$menu/tesvani" ;;
    press-entry) in_menu press 148 93 "$work/probe.fifo" "$menu/tesvani" ;;
    press-url) in_menu press 148 168 "$work/probe.fifo" "$menu/tesvani" ;;
    gio-file) in_menu handoff "$work/probe.fifo" "$gio" open sales.csv ;;
    gio-entry) in_menu handoff "$work/probe.fifo" "$gio" launch ledger.desktop ;;
    gio-url) in_menu handoff "$work/probe.fifo" "$gio" open https://bench.invalid/ ;;
  esac >>"$work/$1.$2" 2>>"$work/log"
}
gio=$(command -v gio)

environments=(machine ja fonts gnome)
kinds=(xft qt buttons tesvani press-file gio-file press-entry gio-entry press-url gio-url)
runs_of_a_round=()
for place in "${environments[@]}"; do
  for kind in "${kinds[@]}"; do
    runs_of_a_round+=("$place $kind")
  done
done
echo -n "Start-up and press: " >&2
run_interleaved "$runs" "${runs_of_a_round[@]}"

echo
cpu=$(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)
echo "Start-up, medians of $runs runs ($(nproc) CPUs, $cpu; load average $(cut -d ' ' -f 1-3 /proc/loadavg))"
echo "ratios against the bare Qt window with a label and ten buttons in the same environment"
for place in "${environments[@]}"; do
  case $place in
    machine) title="this machine's fonts ($(fc-list | wc -l) faces), C.UTF-8" ;;
    ja) title="this machine's fonts, ja_JP.UTF-8" ;;
    fonts) title="desktop-sized font set ($(FONTCONFIG_FILE=$font_config fc-list | wc -l) faces), ja_JP" ;;
    gnome) title="GNOME session's environment (XDG_CURRENT_DESKTOP=GNOME), this machine's fonts" ;;
  esac
  echo
  echo "$title"
  printf '%-36s %9s %7s %11s %7s %7s %7s %12s %7s\n' program "to map/ms" ratio "to paint/ms" ratio \
    "CPU/ms" ratio \
    "peak RSS/MiB" ratio
  floor=$work/$place.buttons
  for kind in tesvani buttons qt xft; do
    case $kind in
      tesvani) label="tesvani (example tesvani.ini)" ;;
      buttons) label="bare Qt window, label and 10 buttons" ;;
      qt) label="bare Qt window, empty" ;;
      xft) label="bare Xlib+Xft window" ;;
    esac
    measured=$work/$place.$kind
    awk -v l="$label" -v map="$(median "$measured" map_ns)" -v paint="$(median "$measured" paint_ns)" \
      -v cpu="$(median "$measured" cpu_ns)" -v kib="$(median "$measured" maxrss_kib)" \
      -v fmap="$(median "$floor" map_ns)" \
      -v fpaint="$(median "$floor" paint_ns)" -v fcpu="$(median "$floor" cpu_ns)" \
      -v fkib="$(median "$floor" maxrss_kib)" 'BEGIN {
      printf "%-36s %9.1f %6.2fx %11.1f %6.2fx %7.1f %6.2fx %12.1f %6.2fx\n", l, map / 1e6, map / fmap,
        paint / 1e6, paint / fpaint, cpu / 1e6, cpu / fcpu, kib / 1024, kib / fkib }'
  done
  printf '%-36s %12s %12s %7s %12s\n' "press, to the program's start" tesvani "fresh gio" ratio \
    "tesvani exit"
  for what in file entry url; do
    case $what in
      file) label="local file (gio open)" ;;
      entry) label="desktop entry (gio launch)" ;;
      url) label="web address (gio open)" ;;
    esac
    awk -v l="$label" -v s="$(median "$work/$place.press-$what" started_ns)" \
      -v f="$(median "$work/$place.gio-$what" started_ns)" \
      -v e="$(median "$work/$place.press-$what" exit_ns)" 'BEGIN {
      printf "%-36s %9.2f ms %9.2f ms %6.2fx %9.2f ms\n", l, s / 1e6, f / 1e6, s / f, e / 1e6 }'
  done
done

echo
echo "Targets"
target() {  # target DESCRIPTION VALUE LIMIT
  awk -v d="$1" -v v="$2" -v limit="$3" 'BEGIN {
    printf "%-66s %6.2fx (at most %.2fx) %s\n", d, v, limit, (v <= limit) ? "met" : "NOT MET" }'
}
ratio() { awk -v a="$(median "$1" "$3")" -v b="$(median "$2" "$3")" 'BEGIN { print a / b }'; }
for place in machine ja fonts; do
  target "to paint, $place, against the buttons window" \
    "$(ratio "$work/$place.tesvani" "$work/$place.buttons" paint_ns)" 1.00
  target "CPU time, $place, against the buttons window" \
    "$(ratio "$work/$place.tesvani" "$work/$place.buttons" cpu_ns)" 1.00
  target "peak RSS, $place, against the buttons window" \
    "$(ratio "$work/$place.tesvani" "$work/$place.buttons" maxrss_kib)" 1.00
done
target "to paint, GNOME environment, against the launcher without it" \
  "$(ratio "$work/gnome.tesvani" "$work/machine.tesvani" paint_ns)" 1.02
for place in machine ja; do
  for what in file entry url; do
    case $what in
      file) label="a local file" ;;
      entry) label="a desktop entry" ;;
      url) label="a web address" ;;
    esac
    target "press on $label to the program's start, $place, against fresh gio" \
      "$(ratio "$work/$place.press-$what" "$work/$place.gio-$what" started_ns)" 1.00
  done
done

echo
echo "ReadIniString (Google Benchmark)"
"$build/bench/read_ini_string" --benchmark_format=console 2>/dev/null | sed -n '/^Benchmark/,$p'

echo
echo "Start-up read of the heading and the ten captions: eleven reads against one pass"
"$build/bench/startup_read"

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
