#!/usr/bin/env bash
# Builds bench/encoding_corpus (in build-bench, Release) and prints how many
# menus it misreads, saved as code page 932 and as UTF-8 without a mark, now
# and under the rule before (UTF-8 wherever all of a file is well-formed
# UTF-8): on 100,000 menus as offices write them, and on 100,000 menus that
# are all well-formed UTF-8 in code page 932 as well (--hard in
# bench/encoding_corpus.py). The README's "Encodings" quotes the figures.
# MENUS sets the count of each corpus; the seeds are fixed, so a run gives
# the same corpora each time.
set -euo pipefail
cd "$(dirname "$0")/.."
menus=${MENUS:-100000}

bash scripts/install-deps.sh --bench
build=$PWD/build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target encoding_corpus >/dev/null

work=$(mktemp -d /tmp/tesvani-corpus.XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 bench/encoding_corpus.py "$menus" 22 "$work/menus" &
plain=$!
python3 bench/encoding_corpus.py "$menus" 7 "$work/hard-menus" --hard &
hard=$!
wait "$plain"
wait "$hard"
"$build/bench/encoding_corpus" "$work/menus"
"$build/bench/encoding_corpus" "$work/hard-menus"
