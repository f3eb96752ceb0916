#!/usr/bin/env python3
"""Writes the map reader's seed corpus: hand-made map images of each kind the
reader must handle (version 1, version 2, odd version words, a long tail, short
and empty files). Run from the repository root; the files are committed."""
import os
import random
import struct

folder = os.path.join(os.path.dirname(__file__), "corpus")
random.seed(7)


def cells(value=lambda i: 0):
    return b"".join(struct.pack("<h", value(i)) for i in range(51 * 51 * 11))


def room(i):
    """A 7 x 5 floor of FloorC walled in by WallA, a door east, an entry north."""
    layer, rest = divmod(i, 2601)
    y, x = divmod(rest, 51)
    if layer == 0 and 2 <= x <= 8 and 2 <= y <= 6:
        return 3
    if layer == 1 and (x in (1, 9) or y in (1, 7)) and 1 <= x <= 9 and 1 <= y <= 7:
        return 1
    if layer == 5:
        return 1 if (x, y) == (9, 4) else -1
    if layer == 6 and (x, y) == (5, 2):
        return 1
    return 0


v2 = struct.pack("<7h", 2, 3, 7, 1, 9, 1, 7) + cells(room)
files = {
    "version2-room.map": v2,
    "version1.map": struct.pack("<5h", 1, 2, 8, 2, 6) + cells(room),
    "version2-long-tail.map": v2 + bytes(range(256)) * 4,
    "version7-odd-values.map": struct.pack("<7h", 7, -1, 32767, 50, 0, 50, 0)
    + cells(lambda i: random.randint(-32768, 32767)),
    "version-negative.map": struct.pack("<h", -5) + v2[2:57232],
    "short-version2.map": v2[:57235],
    "short-header.map": v2[:12],
    "one-byte.map": b"\x02",
    "empty.map": b"",
}
os.makedirs(folder, exist_ok=True)
for name, data in files.items():
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
