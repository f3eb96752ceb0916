#!/usr/bin/env bash
# Redraws docs/editor-window.png: the editor on a virtual display with the
# sample map open, CAT found and chosen through the palette's search, and the pointer
# over the closed door at (9, 4), so that the status bar names that cell. Needs
# xvfb, xauth, xdotool and imagemagick (Debian packages) and a Release build in
# build/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/screenshot-common.sh

cat > "$work/drive.sh" <<SH
set -eu
build/zeziviv "$work/sample.map" &
editor=\$!
main=""
for _ in \$(seq 50); do
  main=\$(xdotool search --onlyvisible --name 'Rararizu' | head -1 || true)
  [ -n "\$main" ] && break
  sleep 0.2
done
sleep 0.5
xdotool windowfocus --sync "\$main"
# Where the tile grid and the palette stand: below the menu bar and the tool bar.
eval \$(xdotool getwindowgeometry --shell "\$main")
echo "\$X \$Y \$WIDTH \$HEIGHT" > "$work/geometry.txt"
top=\$((HEIGHT - 550 - 21))
# CAT chosen through the palette's search, which leaves the search showing.
xdotool key ctrl+f; sleep 0.3
xdotool type --delay 40 "cat"; sleep 0.3
xdotool key Return; sleep 0.3
# The pointer over the closed door at (9, 4).
xdotool mousemove --window "\$main" \$((8 + 9 * 32 + 16)) \$((top + 8 + 4 * 32 + 16)); sleep 0.5
import -window root "$work/screen.png"
kill \$editor
SH
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/drive.sh"
read -r x y width height < "$work/geometry.txt"
convert "$work/screen.png" -crop "${width}x${height}+${x}+${y}" +repage docs/editor-window.png
echo "wrote docs/editor-window.png"
