#!/usr/bin/env bash
# Fuzzes the map reader for a while: ./fuzz/run.sh [seconds]   (default 600)
# Builds with clang in build-fuzz/ and works on a copy of the seed corpus, so the
# committed corpus only changes by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}

./scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEZIVIV_BUILD_FUZZERS=ON -DZEZIVIV_SANITIZE=ON -DZEZIVIV_BUILD_TESTS=OFF \
    -DZEZIVIV_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz --target map_reader_fuzzer

work=build-fuzz/corpus
mkdir -p "$work"
cp -n tests/fuzz/corpus/* "$work"/
./build-fuzz/fuzz/map_reader_fuzzer "$work" -max_total_time="$seconds" -max_len=60000 \
    -timeout=5 -print_final_stats=1
