#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# and Qt tests and the end-to-end tests of the Linux build, then the Windows
# build's tests under Wine; then builds the Debian package and the Windows zip
# and checks them; last, the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a minute of fuzzing for each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
cmake -S . -B build -DBUILD_TESTING=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)" -LE packages
bash scripts/test-win32.sh
bash scripts/test-packages.sh
bash scripts/test-hardening.sh
