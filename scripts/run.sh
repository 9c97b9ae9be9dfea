#!/usr/bin/env bash
# Installs what is missing, builds the launcher and starts it with its example
# menu (build/tesvani beside build/tesvani.ini).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DBUILD_TESTING=OFF
cmake --build build --target tesvani -j "$(nproc)"
# The example's files are named relative to the working folder.
cd build
exec ./tesvani
