#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh

build_dir=${ZEZIVIV_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZEZIVIV_WERROR="${ZEZIVIV_WERROR:-OFF}"
cmake --build "$build_dir"

export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
