#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release) and runs them. Each
# figure of the editor is measured beside its baseline in the same run; the table
# at the end gives the medians over the repetitions and their ratio, which holds
# on a busy machine better than either time alone.
#
#   ./bench.sh                                  # everything
#   ./bench.sh --benchmark_filter='read|write'  # some; any Google Benchmark flag
#
# ZEZIVIV_BUILD_DIR picks another build folder (default build/),
# ZEZIVIV_BENCH_REPETITIONS the number of repetitions (default 7).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh

build_dir=${ZEZIVIV_BUILD_DIR:-build}
repetitions=${ZEZIVIV_BENCH_REPETITIONS:-7}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEZIVIV_BUILD_BENCHMARKS=ON
cmake --build "$build_dir" --target bench_editor

export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"
# The window figures start the editor: its settings, recent files and recovery
# files go to the scratch folder, not the user's.
export XDG_CONFIG_HOME="$runtime_dir/config" XDG_DATA_HOME="$runtime_dir/data"

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
"$build_dir/bench/editor/bench_editor" \
    --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    "$@" 2> >(grep -v -e 'propagateSizeHints' -e 'does not support raise' >&2)
