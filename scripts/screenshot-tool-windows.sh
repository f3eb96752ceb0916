#!/usr/bin/env bash
# Redraws docs/editor-tool-windows.png: the editor on a virtual display with the
# sample map, a copy of its rooms far off and a few mistakes; the Overview shown
# and clicked on the far rooms, the Problems list shown and one problem
# activated, so that its cell is outlined. Needs xvfb, xauth, xdotool and
# imagemagick (Debian packages) and a Release build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/screenshot-common.sh
# The rooms again at (28, 30), the bounding box over both, and three mistakes:
# an unknown object and an exit with no floor in the far rooms, a stray entry
# outside the bounding box.
python3 - "$work/sample.map" "$work/far.map" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
def at(x, y, layer): return 14 + 2 * (x + 51 * y + 51 * 51 * layer)
def get(x, y, layer): return struct.unpack_from('<h', data, at(x, y, layer))[0]
def put(x, y, layer, value): struct.pack_into('<h', data, at(x, y, layer), value)
for layer in range(11):
    for y in range(0, 12):
        for x in range(0, 18):
            put(28 + x, 30 + y, layer, get(x, y, layer))
struct.pack_into('<4h', data, 6, 1, 45, 1, 41)   # min x, max x, min y, max y
put(33, 33, 2, 7)                                 # an object code the editor does not know
put(40, 39, 6, 15)                                # a Marine exit with no floor beside it
put(47, 46, 6, 1)                                 # a Stealer entry off the bounding box
open(sys.argv[2], 'wb').write(data)
PY

cat > "$work/drive.sh" <<SH
set -eu
build/zeziviv &
editor=\$!
main=""
for _ in \$(seq 50); do
  main=\$(xdotool search --onlyvisible --name 'Rararizu' | head -1 || true)
  [ -n "\$main" ] && break
  sleep 0.2
done
xdotool windowfocus --sync "\$main"
xdotool key alt+f; sleep 0.3; xdotool key o; sleep 1
xdotool type --delay 20 "$work/far.map"; xdotool key Return; sleep 1
xdotool windowfocus --sync "\$main"
xdotool key ctrl+m; sleep 0.5
xdotool windowfocus --sync "\$main"
xdotool key ctrl+p; sleep 0.5
# The docks stand where a 1920 x 1200 screen puts them: the Overview at the
# right, Problems below. The far rooms in the Overview, then the first problem
# (the unknown object in them) double-clicked, so that its cell is outlined.
xdotool mousemove --window "\$main" 1096 356 click 1; sleep 0.5
xdotool mousemove --window "\$main" 200 639 click --repeat 2 1; sleep 0.5
xdotool mousemove 5 5; sleep 0.3
import -window root "$work/screen.png"
xdotool getwindowgeometry --shell "\$main" | tr '\\n' ' ' > "$work/geometry.txt"
kill \$editor
SH
xvfb-run -a -s "-screen 0 1920x1200x24" bash "$work/drive.sh"
# The main window, with a margin.
read -r left top right bottom < <(
  awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
         l = v["X"]; t = v["Y"]; r = l + v["WIDTH"]; b = t + v["HEIGHT"]
         if (NR == 1 || l < L) L = l; if (NR == 1 || t < T) T = t
         if (NR == 1 || r > R) R = r; if (NR == 1 || b > B) B = b }
       END { print L - 4, T - 4, R + 4, B + 4 }' "$work/geometry.txt")
[ "$top" -lt 0 ] && top=0
[ "$left" -lt 0 ] && left=0
convert "$work/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
  docs/editor-tool-windows.png
echo "wrote docs/editor-tool-windows.png"
