#!/usr/bin/env bash
# zeziviv-map on a 3 GiB map under a limit on its address space: dump, undump and
# diff read and write it a piece at a time. The map is a sparse file (its tail is
# a hole), so it costs no disk; undump writes the tail's zeros as a hole too.
#   big_map.sh PROGRAM SAMPLE.txt
set -euo pipefail
program=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$((3 * 1024 * 1024 * 1024))

"$program" undump "$sample" -o "$work/big.map"
truncate -s "$size" "$work/big.map"

# 400 MB of address space: Qt and the C library need some; a map read whole
# would need 3 GiB.
ulimit -v 400000
# Resident memory of each run in KB, when GNU time is there: peak NAME COMMAND...
peak() {
    local name=$1
    shift
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f %M -o "$work/$name.peak" "$@"
    else
        "$@"
    fi
}
check_peak() {
    if [ -s "$work/$1.peak" ]; then
        echo "$1: $(cat "$work/$1.peak") KB at most"
        [ "$(cat "$work/$1.peak")" -lt 50000 ] || { echo "$1 used more than 50 MB" >&2; exit 1; }
    fi
}

# The 9 GB of text go through a pipe, never to the disk.
peak dump "$program" dump "$work/big.map" | peak undump "$program" undump - -o "$work/back.map"
check_peak dump
check_peak undump
[ "$(stat -c %s "$work/back.map")" = "$size" ]

peak diff "$program" diff "$work/big.map" "$work/back.map" >"$work/diff.txt"
check_peak diff
grep -qx 'the maps are the same' "$work/diff.txt"

# The last byte changed: diff reads to the end and finds it, also from a pipe.
printf '\001' | dd of="$work/back.map" bs=1 seek=$((size - 1)) conv=notrunc status=none
status=0
"$program" diff "$work/big.map" - <"$work/back.map" >"$work/diff.txt" || status=$?
[ "$status" = 1 ]
grep -q '^tail: .* -> .* other bytes$' "$work/diff.txt"

# A text that is no dump is refused at its first line, however long the rest:
# this input never ends.
status=0
yes 'not a dump' | "$program" undump - -o "$work/never.map" 2>"$work/err.txt" || status=$?
[ "$status" != 0 ]
grep -q 'line 1: expected "zeziviv-map dump 1"' "$work/err.txt"
[ ! -e "$work/never.map" ]
echo "all passed"
