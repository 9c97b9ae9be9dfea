#!/usr/bin/env bash
# Times the launcher as each of the given revisions builds it, side by side in
# one interleaved run, in the four environments of bench/run.sh, and prints
# what each revision saves against the one before it: to map, to paint and in
# peak resident memory, and on the presses on a local file, a desktop entry
# and a web address.
#   bash bench/compare.sh REVISION REVISION...    (RUNS=N rounds, default 21)
# Each revision is built once (Release) in build-bench/revisions/COMMIT.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-21}
if ((runs < 15)); then
  echo "RUNS must be at least 15" >&2
  exit 2
fi
if (($# < 2)); then
  echo "usage: bash bench/compare.sh REVISION REVISION..." >&2
  exit 2
fi

bash scripts/install-deps.sh --bench
build=$PWD/build-bench
cmake -S . -B "$build" -DTESVANI_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target launch_timer handoff_probe >/dev/null

commits=()
for revision in "$@"; do
  commit=$(git rev-parse --verify "$revision^{commit}")
  tree=$build/revisions/$commit
  if [[ ! -x $tree/build/tesvani ]]; then
    echo "Building $(git log -1 --format='%h %s' "$commit") ..." >&2
    rm -rf "$tree"
    mkdir -p "$tree/source"
    git archive "$commit" | tar -x -C "$tree/source"
    cmake -S "$tree/source" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$tree/build" -j "$(nproc)" --target tesvani >/dev/null
  fi
  commits+=("$commit")
done

source bench/session.sh
unpack_desktop_fonts "$build/desktop-fonts"
start_session "$build"

timer=$build/bench/launch_timer
# As in bench/run.sh: each launcher starts in a menu folder of its own
# (bench/session.sh), and the presses are on button 1 (a local file), button
# 2 (a desktop entry) and button 4 (a web address).
for ((index = 0; index < ${#commits[@]}; index++)); do
  menu_folder "$build/revisions/${commits[index]}/build/tesvani" "$work/menu$index"
done
measure() {  # measure INDEX ENVIRONMENT KIND: one run, appended to $work/INDEX.ENVIRONMENT.KIND
  local menu=$work/menu$1 how
  environment_settings "$2"
  case $3 in
    startup) how=(startup) ;;
    file) how=(press 148 56 "$work/probe.fifo") ;;
    entry) how=(press 148 93 "$work/probe.fifo") ;;
    url) how=(press 148 168 "$work/probe.fifo") ;;
  esac
  (cd "$menu" && env "${settings[@]}" "$timer" "${how[@]}" "$menu/tesvani") >>"$work/$1.$2.$3" 2>>"$work/log"
}

environments=(machine ja fonts gnome)
kinds=(startup file entry url)
runs_of_a_round=()
for ((index = 0; index < ${#commits[@]}; index++)); do
  for place in "${environments[@]}"; do
    for kind in "${kinds[@]}"; do runs_of_a_round+=("$index $place $kind"); done
  done
done
echo -n "${#commits[@]} revisions: " >&2
run_interleaved "$runs" "${runs_of_a_round[@]}"

echo
echo "Medians of $runs runs ($(nproc) CPUs, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1);" \
  "load average $(cut -d ' ' -f 1-3 /proc/loadavg))"
echo "environments: machine = this machine's fonts ($(fc-list | wc -l) faces), C.UTF-8; ja = the same," \
  "ja_JP.UTF-8;"
echo "fonts = desktop-sized font set ($(FONTCONFIG_FILE=$font_config fc-list | wc -l) faces), ja_JP.UTF-8;" \
  "gnome = XDG_CURRENT_DESKTOP=GNOME, machine's fonts, C.UTF-8"
echo "presses to the program's start, in ms: on a local file, a desktop entry, a web address"
printf '%-44s %-8s %9s %11s %12s %7s %7s %7s\n' revision env "to map/ms" "to paint/ms" "peak RSS/MiB" \
  file entry url
for ((index = 0; index < ${#commits[@]}; index++)); do
  subject=$(git log -1 --format='%h %s' "${commits[index]}")
  for place in "${environments[@]}"; do
    at=$work/$index.$place
    awk -v r="${subject:0:44}" -v e="$place" -v map="$(median "$at.startup" map_ns)" \
      -v paint="$(median "$at.startup" paint_ns)" -v kib="$(median "$at.startup" maxrss_kib)" \
      -v file="$(median "$at.file" started_ns)" -v entry="$(median "$at.entry" started_ns)" \
      -v url="$(median "$at.url" started_ns)" 'BEGIN {
      printf "%-44s %-8s %9.1f %11.1f %12.1f %7.2f %7.2f %7.2f\n", r, e, map / 1e6, paint / 1e6, kib / 1024,
        file / 1e6, entry / 1e6, url / 1e6 }'
    subject=
  done
done

echo
echo "Saved against the revision before: to map / to paint and presses in ms, peak RSS in MiB"
printf '%-44s %-8s %9s %11s %12s %7s %7s %7s\n' revision env "to map" "to paint" "peak RSS" file entry url
for ((index = 1; index < ${#commits[@]}; index++)); do
  subject=$(git log -1 --format='%h %s' "${commits[index]}")
  for place in "${environments[@]}"; do
    before=$work/$((index - 1)).$place
    after=$work/$index.$place
    awk -v r="${subject:0:44}" -v e="$place" \
      -v map="$(median "$before.startup" map_ns) $(median "$after.startup" map_ns)" \
      -v paint="$(median "$before.startup" paint_ns) $(median "$after.startup" paint_ns)" \
      -v kib="$(median "$before.startup" maxrss_kib) $(median "$after.startup" maxrss_kib)" \
      -v file="$(median "$before.file" started_ns) $(median "$after.file" started_ns)" \
      -v entry="$(median "$before.entry" started_ns) $(median "$after.entry" started_ns)" \
      -v url="$(median "$before.url" started_ns) $(median "$after.url" started_ns)" 'BEGIN {
      split(map, m); split(paint, p); split(kib, k); split(file, f); split(entry, n); split(url, u)
      printf "%-44s %-8s %9.1f %11.1f %12.2f %7.2f %7.2f %7.2f\n", r, e, (m[1] - m[2]) / 1e6,
        (p[1] - p[2]) / 1e6, (k[1] - k[2]) / 1024, (f[1] - f[2]) / 1e6, (n[1] - n[2]) / 1e6,
        (u[1] - u[2]) / 1e6 }'
    subject=
  done
done
