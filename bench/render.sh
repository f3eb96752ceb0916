#!/usr/bin/env bash
# The render figure: `zeziviv-map render` of the dense 50 x 50 map beside a
# general tile-map rasteriser (tmxrasterizer, from Debian's tiled package) drawing
# the same map from the same 87 bitmaps at the same size (1,600 x 1,600), each
# run as a whole process by hyperfine, side by side. Prints the median of each,
# their ratio, and the size of the render's PNG against Qt's default PNG writer.
#
# tiled and hyperfine are installed here when missing; they are needed for this
# figure only, never to build or test the editor.
#
#   bench/render.sh            # ZEZIVIV_BUILD_DIR (default build/), RUNS (default 40)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-missing.sh tiled hyperfine

build_dir=${ZEZIVIV_BUILD_DIR:-build}
runs=${RUNS:-40}
[ -f "$build_dir/CMakeCache.txt" ] ||
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" --target zeziviv-map write_dense_tmx

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
"$build_dir/bench/render/write_dense_tmx" "$work" "$build_dir/bmp"

hyperfine -N --warmup 5 --runs "$runs" --export-json "$work/times.json" \
  -n zeziviv-map "$build_dir/zeziviv-map render $work/dense.map -o $work/zeziviv.png" \
  -n tmxrasterizer "tmxrasterizer $work/dense.tmx $work/tmx.png"

medians=($(grep -o '"median": *[0-9.e+-]*' "$work/times.json" | sed 's/.*: *//'))
ours=$(stat -c %s "$work/zeziviv.png")
qt=$(stat -c %s "$work/qt-png.png")
awk -v a="${medians[0]}" -v b="${medians[1]}" -v s="$ours" -v q="$qt" 'BEGIN {
  printf "median: zeziviv-map render %.1f ms, tmxrasterizer %.1f ms, ratio %.2f (goal <= 0.5)\n",
         a * 1000, b * 1000, a / b
  printf "PNG: %d bytes, Qt default writer %d bytes, ratio %.2f (goal <= 1.25)\n", s, q, s / q
}'
