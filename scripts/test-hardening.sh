#!/usr/bin/env bash
# The Linux build under Debian's clang, hardened:
#   1. every test but the packages' (whose package holds the plain build) built with
#      AddressSanitizer and UndefinedBehaviorSanitizer in build-asan, any
#      finding fatal, run with ctest;
#   2. the libFuzzer targets of tests/fuzz built in build-fuzz, each run for
#      FUZZ_SECONDS (60) from its seed corpus in tests/fuzz/corpus/; a crash,
#      a sanitizer finding or a value that differs from the model fails it.
# New inputs the fuzzers find go to a temporary folder, the seed corpus stays
# as it is; an input that fails is kept as build-fuzz/<target>-crash-*.
# Installs what is missing first (scripts/install-deps.sh --tests). Ends with
# "N passed, M failed" and fails when anything did.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
bash scripts/install-deps.sh --tests || exit 1
seconds=${FUZZ_SECONDS:-60}
sanitizers="address,undefined"
strict="-fno-sanitize-recover=all -fno-omit-frame-pointer"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source tests/support/checks.sh

configure() {  # configure FOLDER FLAGS [CMAKE ARGUMENTS...]
  local folder=$1 flags=$2
  shift 2
  CC=clang CXX=clang++ cmake -S . -B "$folder" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >"$work/configure-${folder##*/}.log" 2>&1 ||
    { cat "$work/configure-${folder##*/}.log"; return 1; }
}

# The tests and the program the end-to-end test starts; not the benchmarks,
# whose statically linked probe AddressSanitizer can't take.
build_sanitized() {
  configure build-asan "-fsanitize=$sanitizers $strict" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" &&
    cmake --build build-asan -j "$(nproc)" --target tesvani >/dev/null &&
    make -C build-asan/tests -j "$(nproc)" all >/dev/null
}

run_sanitized() {
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -LE packages >"$work/ctest.log" 2>&1
  local status=$?
  grep -E 'tests passed|tests failed|FAILED|Failed|Not Run|ERROR: .*Sanitizer|runtime error' "$work/ctest.log"
  return $status
}

build_fuzzers() {
  configure build-fuzz "-fsanitize=fuzzer-no-link,$sanitizers $strict" -DTESVANI_FUZZ=ON &&
    cmake --build build-fuzz -j "$(nproc)" --target reader_fuzzer settings_path_fuzzer >/dev/null
}

fuzz() {  # fuzz TARGET: runs it from its seeds, prints how many inputs it ran
  local target=$1
  mkdir -p "$work/$target"
  "build-fuzz/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/$target-" "$work/$target" "tests/fuzz/corpus/$target" \
      >"$work/$target.log" 2>&1
  local status=$?
  grep -E '^stat::number_of_executed_units' "$work/$target.log" |
    sed "s/^stat::number_of_executed_units: */$target: runs: /"
  if ((status != 0)); then
    grep -E -A12 '_fuzzer: |ERROR: ' "$work/$target.log" | head -40
  fi
  return $status
}

check "the tests build with AddressSanitizer and UndefinedBehaviorSanitizer" build_sanitized &&
  check "the sanitized tests pass" run_sanitized
if check "the fuzz targets build" build_fuzzers; then
  check "reader_fuzzer runs ${seconds}s clean" fuzz reader
  check "settings_path_fuzzer runs ${seconds}s clean" fuzz settings_path
fi

report
