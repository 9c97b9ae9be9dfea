#!/usr/bin/env bash
# Times the launcher as each of the given revisions builds it, side by side in
# one interleaved run, in the three environments of bench/run.sh, and prints
# what each revision saves against the one before it: to map, to paint and in
# peak resident memory, and on the press on button 1.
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
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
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
# As in bench/run.sh: the launcher starts in its build folder, beside its
# example menu, and button 1 (its centre at 148,56) opens sales.csv.
measure() {  # measure INDEX ENVIRONMENT KIND: one run, appended to $work/INDEX.ENVIRONMENT.KIND
  local launcher=$build/revisions/${commits[$1]}/build
  environment_settings "$2"
  case $3 in
    startup) (cd "$launcher" && env "${settings[@]}" "$timer" startup "$launcher/tesvani") ;;
    press) (cd "$launcher" && env "${settings[@]}" "$timer" press 148 56 "$work/probe.fifo" \
      "$launcher/tesvani") ;;
  esac >>"$work/$1.$2.$3" 2>>"$work/log"
}

environments=(machine fonts gnome)
runs_of_a_round=()
for ((index = 0; index < ${#commits[@]}; index++)); do
  for place in "${environments[@]}"; do
    runs_of_a_round+=("$index $place startup" "$index $place press")
  done
done
echo -n "${#commits[@]} revisions: " >&2
run_interleaved "$runs" "${runs_of_a_round[@]}"

echo
echo "Medians of $runs runs ($(nproc) CPUs, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1))"
echo "environments: machine = this machine's fonts ($(fc-list | wc -l) faces); fonts = desktop-sized font set"
echo "($(FONTCONFIG_FILE=$font_config fc-list | wc -l) faces);" \
  "gnome = XDG_CURRENT_DESKTOP=GNOME with this machine's fonts"
printf '%-48s %-8s %9s %11s %12s %10s\n' revision env "to map/ms" "to paint/ms" "peak RSS/MiB" "press/ms"
for ((index = 0; index < ${#commits[@]}; index++)); do
  subject=$(git log -1 --format='%h %s' "${commits[index]}")
  for place in "${environments[@]}"; do
    startup=$work/$index.$place.startup
    awk -v r="${subject:0:48}" -v e="$place" -v map="$(median "$startup" map_ns)" \
      -v paint="$(median "$startup" paint_ns)" -v kib="$(median "$startup" maxrss_kib)" \
      -v press="$(median "$work/$index.$place.press" started_ns)" 'BEGIN {
      printf "%-48s %-8s %9.1f %11.1f %12.1f %10.2f\n", r, e, map / 1e6, paint / 1e6, kib / 1024,
        press / 1e6 }'
    subject=
  done
done

echo
echo "Saved against the revision before: to map / to paint in ms, peak RSS in MiB, press in ms"
printf '%-48s %-8s %9s %11s %12s %10s\n' revision env "to map" "to paint" "peak RSS" "press"
for ((index = 1; index < ${#commits[@]}; index++)); do
  subject=$(git log -1 --format='%h %s' "${commits[index]}")
  for place in "${environments[@]}"; do
    before=$work/$((index - 1)).$place
    after=$work/$index.$place
    awk -v r="${subject:0:48}" -v e="$place" \
      -v map="$(median "$before.startup" map_ns) $(median "$after.startup" map_ns)" \
      -v paint="$(median "$before.startup" paint_ns) $(median "$after.startup" paint_ns)" \
      -v kib="$(median "$before.startup" maxrss_kib) $(median "$after.startup" maxrss_kib)" \
      -v press="$(median "$before.press" started_ns) $(median "$after.press" started_ns)" 'BEGIN {
      split(map, m); split(paint, p); split(kib, k); split(press, s)
      printf "%-48s %-8s %9.1f %11.1f %12.2f %10.2f\n", r, e, (m[1] - m[2]) / 1e6, (p[1] - p[2]) / 1e6,
        (k[1] - k[2]) / 1024, (s[1] - s[2]) / 1e6 }'
    subject=
  done
done
