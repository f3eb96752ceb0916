#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user of the
# installed programs meets: both programs run from any folder and print the
# same version, zeziviv-map reads and draws the sample map with the installed
# pictures, and the desktop entry, AppStream metadata, map file type, icons,
# manual pages and bash completion are valid and complete.
#
#   test_install.sh BUILD_DIR SOURCE_DIR VERSION APP_ID MIME_TYPE
set -u
build=$1 source=$2 version=$3 app_id=$4 mime_type=$5

prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
# The editor's settings and data stay in the test's own folders.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$work/runtime"
export LC_ALL=C.UTF-8

passed=0
failed=0
# check NAME COMMAND...: runs the command; its output is shown when it fails.
check() {
    local name=$1 out
    shift
    if out=$("$@" 2>&1); then
        passed=$((passed + 1))
        echo "ok: $name"
    else
        failed=$((failed + 1))
        echo "FAILED: $name"
        printf '%s\n' "$out" | sed 's/^/    /'
    fi
}
# same EXPECTED ACTUAL
same() {
    [ "$1" = "$2" ] || { printf 'expected: %s\nactual:   %s\n' "$1" "$2"; return 1; }
}

if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "0 passed, 1 failed"
    exit 1
fi
share=$prefix/share
map_tool=$prefix/bin/zeziviv-map
cd "$work"

# --- The programs, run from a folder that is neither the build's nor the prefix's.
check "zeziviv-map --version" same "zeziviv-map $version" "$("$map_tool" --version)"
check "zeziviv --version (offscreen)" same "zeziviv $version" "$("$prefix/bin/zeziviv" --version)"

sample_info() {
    "$map_tool" undump "$source/tools/map/sample-map.txt" -o sample.map || return 1
    "$map_tool" info sample.map > info.txt || return 1
    same "sample.map" "$(sed -n 1p info.txt)" &&
        same "  version 2, 57,236 bytes" "$(sed -n 2p info.txt)" &&
        same "  campaign 1, mission 1" "$(sed -n 3p info.txt)" &&
        same "  bounding box x 1..17, y 1..11" "$(sed -n 4p info.txt)"
}
check "zeziviv-map undump and info on the sample map" sample_info

# render finds the pictures in <prefix>/share/zeziviv/bmp, as the editor does,
# and draws what the build's zeziviv-map draws.
installed_render() {
    "$map_tool" render sample.map -o installed.png || return 1
    "$build/zeziviv-map" render sample.map -o built.png || return 1
    cmp installed.png built.png
}
check "zeziviv-map render with the installed pictures" installed_render

# --- The pictures: all 87, in the data folder only.
bitmaps() {
    same 87 "$(find "$share/zeziviv/bmp" -name '*.bmp' | wc -l)" &&
        same "" "$(find "$prefix/bin" -name '*.bmp')"
}
check "87 pictures in share/zeziviv/bmp" bitmaps

# --- Icons: a PNG of each size, for the program and for its map files.
png_size() { # the width and height in a PNG's header
    od -An -j16 -N8 -tu1 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'
}
icons() {
    local size icon
    for size in 16 32 48 64 128 256; do
        for icon in "apps/$app_id" "mimetypes/${mime_type/\//-}"; do
            same "${size}x$size" "$(png_size "$share/icons/hicolor/${size}x$size/$icon.png")" ||
                return 1
        done
    done
}
check "icons at 16 to 256 pixels" icons

# --- The desktop entry, the AppStream metadata and the map file type.
desktop=$share/applications/$app_id.desktop
check "desktop-file-validate" desktop-file-validate "$desktop"
desktop_entry() {
    same "Name=Rararizu Map Editor" "$(grep '^Name=' "$desktop")" &&
        same "Exec=zeziviv %f" "$(grep '^Exec=' "$desktop")" &&
        same "Icon=$app_id" "$(grep '^Icon=' "$desktop")" &&
        same "MimeType=$mime_type;" "$(grep '^MimeType=' "$desktop")" &&
        grep -q '^Categories=.*Graphics;' "$desktop"
}
check "desktop entry names the editor, its file type and icon" desktop_entry
check "appstreamcli validate --no-net" \
    appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"

mime_type_known() {
    mkdir -p mime/packages && cp "$share/mime/packages/$app_id.xml" mime/packages/ &&
        update-mime-database "$work/mime" &&
        grep -qx "[0-9]*:$mime_type:\*\.map" mime/globs2 &&
        grep -q '<comment>Rararizu map</comment>' "mime/${mime_type}.xml"
}
check "map files are their own type (*.map, \"Rararizu map\")" mime_type_known

# --- Manual pages: they render without a warning and hold every option and
# command that --help lists.
man_text() {
    MANWIDTH=200 man -E ascii -l "$1" 2> /dev/null | col -bx
}
for page in zeziviv zeziviv-map; do
    file=$share/man/man1/$page.1.gz
    check "man -l $page.1 without warnings" \
        bash -c 'warnings=$(MANROFFSEQ= MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 > /dev/null) &&
                 [ -z "$warnings" ] || { echo "$warnings"; exit 1; }' _ "$file"
done
options_documented() {
    local page=$1 text option missing=""
    shift
    text=$(man_text "$share/man/man1/$page.1.gz")
    for option in $("$@" | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
        grep -qe "$option" <<< "$text" || missing+=" $option"
    done
    for word in "EXIT STATUS" "EXAMPLES"; do
        grep -q "^$word" <<< "$text" || missing+=" section:$word"
    done
    [ -z "$missing" ] || { echo "not in $page.1:$missing"; return 1; }
}
check "zeziviv.1 holds every option" options_documented zeziviv "$prefix/bin/zeziviv" --help-all
commands=$("$map_tool" --help | sed -n '/^Commands:/,/^$/p' | awk '/^  [a-z]/ {print $1}')
for command in $commands; do
    check "zeziviv-map.1 holds $command and its options" \
        options_documented zeziviv-map bash -c 'echo " --version"; "$1" "$2" --help' _ "$map_tool" "$command"
done

# --- Bash completion: the commands as --help lists them, and each command's
# options.
complete_words() { # complete_words WORD...: what completing the last word offers
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _zeziviv_map
             printf "%s\n" "${COMPREPLY[@]}"' _ \
        "$share/bash-completion/completions/zeziviv-map" zeziviv-map "$@"
}
completion() {
    local offered
    offered=$(complete_words "" | grep -v '^-' | grep -vx help | sort | tr '\n' ' ')
    same "$(sort <<< "$commands" | tr '\n' ' ')" "$offered" &&
        same "render" "$(complete_words re)" &&
        same "--scale" "$(complete_words render a.map --s)" &&
        same "--json" "$(complete_words check --j)" &&
        same "2" "$(complete_words render a.map --scale 2)"
}
check "bash completion of commands and options" completion

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
