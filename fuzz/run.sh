#!/usr/bin/env bash
# Fuzzes for a while: ./fuzz/run.sh [seconds] [target]   (default 600 seconds, map_reader)
# Targets: map_reader (the map reader), map_text (zeziviv-map's text form),
# map_save (saving a map over an existing file). Builds with clang in build-fuzz/
# and works on a copy of the target's seed corpus, so the committed corpus only
# changes by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
target=${2:-map_reader}
case "$target" in
    map_reader) corpus=tests/fuzz/corpus; max_len=60000 ;;
    map_text) corpus=tests/fuzz/corpus-text; max_len=200000 ;;
    map_save) corpus=tests/fuzz/corpus-save; max_len=70000 ;;
    *) echo "unknown target $target (map_reader, map_text or map_save)" >&2; exit 2 ;;
esac

./scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEZIVIV_BUILD_FUZZERS=ON -DZEZIVIV_SANITIZE=ON -DZEZIVIV_BUILD_TESTS=OFF \
    -DZEZIVIV_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz --target "${target}_fuzzer"

work=build-fuzz/corpus-$target
mkdir -p "$work"
cp -n "$corpus"/* "$work"/
./build-fuzz/fuzz/"${target}_fuzzer" "$work" -max_total_time="$seconds" -max_len="$max_len" \
    -timeout=5 -print_final_stats=1
