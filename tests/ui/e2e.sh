#!/usr/bin/env bash
# End to end on a real X server: starts tavolix under Xvfb, drags a road with
# the mouse, checks the road's pixels in a screenshot, then enlarges the board
# with Ctrl+U and checks it again.
# Usage: e2e.sh path/to/tavolix
set -euo pipefail

program=$(realpath "$1")
for tool in xvfb-run xdotool import convert awk; do
    if ! command -v "$tool" >/dev/null; then
        echo "e2e: $tool is missing; bash scripts/install-deps.sh installs it" >&2
        exit 1
    fi
done

if [ "${2:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$program" --inside
fi

work=$(mktemp -d)
"$program" >"$work/program.log" 2>&1 &
pid=$!
cleanup() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "e2e: FAILED: $*" >&2
    cat "$work/program.log" >&2
    exit 1
}

wid=
for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Tavolix$' 2>/dev/null | awk 'NR == 1' || true)
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || fail "no window titled Tavolix appeared"
xdotool windowfocus --sync "$wid" || xdotool windowfocus "$wid"
sleep 0.5

shoot() { import -window "$wid" "$work/$1.png"; }

# Counts the dark pixels (red + green + blue below 384) of a rectangle of a screenshot.
dark_pixels() { # shot width height left top
    convert "$work/$1.png" -crop "$2x$3+$4+$5" +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 { if ($4 + $5 + $6 < 384) n++ } END { print n + 0 }'
}
# The colour of one pixel as #RRGGBB.
pixel() { # shot x y
    convert "$work/$1.png" -crop "1x1+$2+$3" +repage -depth 8 txt:- | awk 'NR == 2 { print $3 }'
}

# The board's top edge: the first white row of column 5 below the menu bar.
shoot start
top=$(convert "$work/start.png" -crop 1x120+5+0 +repage -depth 8 txt:- |
    awk -F'[,:]' 'NR > 1 && /#FFFFFF/ && !found { print $2; found = 1 }')
[ -n "$top" ] || fail "no white board found at the top-left of the window"
[ "$(dark_pixels start 201 201 0 "$top")" = 0 ] || fail "the board is not blank at start"
[ "$(pixel start 205 $((top + 100)))" != "#FFFFFF" ] || fail "the board is wider than 201 pixels at start"

# A left drag along row 10 from cell 5 to cell 60 (2 pixels a cell, 1 of border).
y=$((top + 21))
xdotool mousemove --window "$wid" 11 "$y" mousedown 1
for x in 21 41 61 81 101 121; do
    xdotool mousemove --window "$wid" "$x" "$y"
    sleep 0.05
done
xdotool mouseup 1
sleep 0.5
shoot drawn
# Pixels 11..121 of picture row 21 are the road; nothing else on the board is dark.
[ "$(dark_pixels drawn 111 1 11 "$y")" = 111 ] || fail "the road's pixels are not all dark"
[ "$(dark_pixels drawn 201 201 0 "$top")" = 111 ] ||
    fail "dark pixels outside the road: $(dark_pixels drawn 201 201 0 "$top") of 201x201 are dark"

# Ctrl+U: 3 pixels a cell, a 301 x 301 board with the road on picture rows 31 and 32.
xdotool key --window "$wid" ctrl+u
sleep 0.5
shoot larger
[ "$(pixel larger 300 $((top + 300)))" = "#FFFFFF" ] || fail "the board did not grow to 301 x 301"
[ "$(pixel larger 301 $((top + 100)))" != "#FFFFFF" ] || fail "the board is wider than 301 pixels"
[ "$(dark_pixels larger 167 2 16 $((top + 31)))" = 334 ] || fail "the road is not redrawn at 3 pixels a cell"
[ "$(dark_pixels larger 301 301 0 "$top")" = 334 ] || fail "dark pixels outside the road after Ctrl+U"

echo "e2e: passed (board top at window row $top)"
