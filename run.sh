#!/usr/bin/env bash
# Installs what is missing, builds the editor and zeziviv-map (Release) and starts the editor.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zeziviv zeziviv-map

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found (DISPLAY is not set). Start the editor from a desktop session," >&2
    echo "or under a virtual display: xvfb-run -a ./build/zeziviv" >&2
    exit 1
fi
exec ./build/zeziviv "$@"
