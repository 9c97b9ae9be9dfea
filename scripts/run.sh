#!/usr/bin/env bash
# Installs what is missing, builds the launcher and starts it with its example
# menu (build-run/tesvani beside build-run/tesvani.ini). Its build folder is
# its own, so that it never reconfigures the one scripts/test.sh builds in.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-run -DBUILD_TESTING=OFF
cmake --build build-run --target tesvani -j "$(nproc)"
# The example's files are named relative to the working folder.
cd build-run
exec ./tesvani
