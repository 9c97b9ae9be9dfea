#!/usr/bin/env bash
# Times the Windows launcher's start-up under Wine against its floor, a bare
# Win32 window with the same heading, ten push buttons, fonts and client size
# (bench/bare_win32.cpp): from exec to the window mapped on a private Xvfb
# and to its last paint, CPU time and peak resident memory, medians of an
# interleaved run in one Wine prefix (code page 932, its wineserver kept
# running, as on a desktop where Wine is already up). Each launcher runs
# stripped, as the zip ships it, in a folder of its own beside the example
# menu.
#   bash bench/run-win32.sh                    the working tree's launcher
#   bash bench/run-win32.sh REVISION...        earlier launchers too, newest
#                                              first, side by side, with what
#                                              each saves on the next
# RUNS (at least 15, default 21) sets the rounds. Builds in build-bench-win32
# (the Windows build as shipped) and build-bench (the Linux timer).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-21}
if ((runs < 15)); then
  echo "RUNS must be at least 15" >&2
  exit 2
fi

bash scripts/install-deps.sh --bench
linux_build=$PWD/build-bench
cmake -S . -B "$linux_build" -DTESVANI_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$linux_build" -j "$(nproc)" --target launch_timer >/dev/null
build=$PWD/build-bench-win32
windows_build() {  # windows_build SOURCE BUILD TARGET...
  cmake -S "$1" -B "$2" -DTESVANI_BENCHMARKS=ON -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/i686-w64-mingw32.cmake" \
    -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$2" -j "$(nproc)" --target "${@:3}" >/dev/null
}
windows_build . "$build" tesvani bare_win32

# The launchers measured: label and the folder whose tesvani.exe runs.
labels=("tesvani (working tree)")
folders=("$build")
for revision in "$@"; do
  commit=$(git rev-parse --verify "$revision^{commit}")
  tree=$build/revisions/$commit
  if [[ ! -f $tree/build/tesvani.exe ]]; then
    echo "Building $(git log -1 --format='%h %s' "$commit") ..." >&2
    rm -rf "$tree"
    mkdir -p "$tree/source"
    git archive "$commit" | tar -x -C "$tree/source"
    windows_build "$tree/source" "$tree/build" tesvani
  fi
  labels+=("tesvani $(git log -1 --format='%h' "$commit")")
  folders+=("$tree/build")
done

work=$(mktemp -d /tmp/tesvani-bench-win32.XXXXXX)
source tests/support/xserver.sh
source tests/support/wine.sh
source bench/session.sh
end() {
  stop_wine
  stop_xserver
  rm -rf "$work"
}
trap end EXIT
start_xserver
start_wine "$work"
wineserver -p

for i in "${!folders[@]}"; do
  mkdir -p "$work/launcher$i"
  i686-w64-mingw32-strip -o "$work/launcher$i/tesvani.exe" "${folders[$i]}/tesvani.exe"
  cp "${folders[$i]}/tesvani.ini" "$work/launcher$i/"
done
i686-w64-mingw32-strip -o "$work/bare_win32.exe" "$build/bench/bare_win32.exe"

timer=$linux_build/bench/launch_timer
wine=$(command -v wine)
measure() {  # measure INDEX: one run, appended to $work/INDEX; floor for the floor
  if [[ $1 == floor ]]; then
    "$timer" startup "$wine" "$work/bare_win32.exe"
  else
    (cd "$work/launcher$1" && "$timer" startup "$wine" tesvani.exe)
  fi >>"$work/$1" 2>>"$work/log"
}
kinds=(floor)
for i in "${!folders[@]}"; do kinds+=("$i"); done
echo -n "Start-up under $(wine --version): " >&2
run_interleaved "$runs" "${kinds[@]}"

echo
cpu=$(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)
echo "Start-up under $(wine --version), medians of $runs runs ($(nproc) CPUs, $cpu)"
echo "ratios against the bare Win32 window with a heading and ten buttons"
printf '%-36s %9s %7s %11s %7s %7s %7s %12s %7s\n' program "to map/ms" ratio "to paint/ms" ratio \
  "CPU/ms" ratio "peak RSS/MiB" ratio
row() {  # row LABEL FILE
  awk -v l="$1" -v map="$(median "$2" map_ns)" -v paint="$(median "$2" paint_ns)" \
    -v cpu="$(median "$2" cpu_ns)" -v kib="$(median "$2" maxrss_kib)" \
    -v fmap="$(median "$work/floor" map_ns)" \
    -v fpaint="$(median "$work/floor" paint_ns)" -v fcpu="$(median "$work/floor" cpu_ns)" \
    -v fkib="$(median "$work/floor" maxrss_kib)" 'BEGIN {
    printf "%-36s %9.1f %6.2fx %11.1f %6.2fx %7.1f %6.2fx %12.1f %6.2fx\n", l, map / 1e6, map / fmap,
      paint / 1e6, paint / fpaint, cpu / 1e6, cpu / fcpu, kib / 1024, kib / fkib }'
}
for i in "${!folders[@]}"; do row "${labels[$i]}" "$work/$i"; done
row "bare Win32 window (floor)" "$work/floor"

if (($# > 0)); then
  echo
  echo "What each launcher saves against the one listed before it (to paint, peak RSS)"
  for ((i = 1; i < ${#folders[@]}; i++)); do
    awk -v l="${labels[$((i - 1))]} against ${labels[$i]}" \
      -v paint="$(median "$work/$((i - 1))" paint_ns)" -v before_paint="$(median "$work/$i" paint_ns)" \
      -v kib="$(median "$work/$((i - 1))" maxrss_kib)" \
      -v before_kib="$(median "$work/$i" maxrss_kib)" 'BEGIN {
      printf "%-52s %7.1f ms %7.2f MiB\n", l, (before_paint - paint) / 1e6, (before_kib - kib) / 1024 }'
  done
fi

echo
echo "Targets"
ratio() { awk -v a="$(median "$1" "$3")" -v b="$(median "$2" "$3")" 'BEGIN { print a / b }'; }
for measure in "paint_ns to paint" "maxrss_kib peak RSS"; do
  awk -v d="${measure#* }, the working tree against the floor" \
    -v v="$(ratio "$work/0" "$work/floor" "${measure%% *}")" \
    'BEGIN { printf "%-62s %6.2fx (at most 1.05x) %s\n", d, v, (v <= 1.05) ? "met" : "NOT MET" }'
done
