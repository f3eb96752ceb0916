# What both screenshot scripts start with, sourced from the project's top
# folder: the tools they drive, a build of the editor, a scratch folder ($work,
# removed on exit) holding the sample map as sample.map, and settings kept in
# that folder instead of the user's.
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xauth xdotool imagemagick)" >&2; exit 1; }
done
cmake --build build --target zeziviv zeziviv-map pictures

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
build/zeziviv-map undump tools/map/sample-map.txt -o "$work/sample.map"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" HOME="$work"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
