#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A circular or hexagonal maze made by hand on a real X server, under openbox:
#  1. 迷路 → 迷路サイズ chooses the kind (円 with 12 rings, or 六角 30 x 20),
#     and Ctrl+0 fits the board to the window;
#  2. a left drag across the board's middle lays a road (dark pixels along it);
#  3. F2 grows the maze: the answer shows in red;
#  4. PDFで保存 writes a PDF through the paper dialog and the save dialog,
#     グラフで保存 the graph, Ctrl+S the maze document;
#  5. 新規作成 (Yes to the finished-maze question) clears the board, and
#     Ctrl+O opens the document again: the finished maze is back, answer and all.
# Usage: e2e_grid.sh path/to/tavolix circle|hex
set -euo pipefail

program=$(realpath "$1")
kind=$2

source "$(dirname "$(realpath "$0")")/realx.sh"
source "$(dirname "$(realpath "$0")")/realx_windows.sh"
realx_need xvfb-run xdotool timeout import convert awk openbox python3
realx_under_xvfb "$@"
realx_workspace
start_under_openbox "$program"

# ---- 1. The kind and the fit ---------------------------------------------------
before=$(visible_windows)
press alt+m
wait_until 5 "the maze menu to open" window_appears '' "$before"
xdotool key s
new_window "the size dialog" 'サイズ設定' "$before $found"
dialog=$found
xdotool key alt+k
if [ "$kind" = circle ]; then
    xdotool key End alt+r ctrl+a
    xdotool type --delay 30 12
else
    xdotool key Home Down alt+w ctrl+a
    xdotool type --delay 30 30
    xdotool key alt+h ctrl+a
    xdotool type --delay 30 20
fi
xdotool key Return
wait_until 5 "the size dialog to close" window_gone "$dialog"
press ctrl+0

# The board: the white picture's box in the window, read from a screenshot.
left= right= bottom=
board_box() {
    shoot box
    read -r left right bottom < <(convert "$work/box.png" -depth 8 txt:- |
        awk -F'[,:]' -v top="$top" '
            /#FFFFFF/ && $2 == top + 3 { if (l == "" || $1 < l) l = $1; if ($1 > r) r = $1 }
            /#FFFFFF/ && $1 == 8 && $2 > b { b = $2 }
            END { print l, r, b }')
    [ -n "$left" ] && [ $((right - left)) -gt 300 ]
}
wait_until 5 "the fitted board wider than 300 pixels" board_box
middle=$(((top + bottom) / 2))

# Dark pixels in a band of rows around the board's middle.
band_dark() { dark_pixels "$1" $((right - left)) 9 "$left" $((middle - 4)); }
shoot before_road
dark_before=$(band_dark before_road)

# ---- 2. A road with the mouse ------------------------------------------------------
xs=()
for i in $(seq 2 2 18); do xs+=($((left + (right - left) * i / 20))); done
drag "$middle" "${xs[@]}"
laid() { shoot road && [ "$(band_dark road)" -gt $((dark_before + (right - left) / 3)) ]; }
wait_until 5 "the road to show along the board's middle" laid

# ---- 3. F2 ---------------------------------------------------------------------------
red_pixels() {
    convert "$work/$1.png" -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 < 60 && $5 < 60 { n++ } END { print n + 0 }'
}
press F2
finished() { shoot finished && [ "$(red_pixels finished)" -gt 50 ]; }
wait_until 20 "the answer in red on the finished board" finished

# ---- 4. PDF, graph, document ----------------------------------------------------------
file_written() { [ -s "$1" ]; }
save_as() { # name file
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
    wait_until 10 "the save dialog to write files/$2" file_written "$work/files/$2"
    wait_until 5 "the save dialog to close" window_gone "$dialog"
}
file_menu_item d "the paper dialog"
paper=$found
before=$(visible_windows)
xdotool key Return
wait_until 5 "the paper dialog to close" window_gone "$paper"
new_window "the save dialog for the PDF" '' "$before"
dialog=$found
save_as "$kind" "$kind.pdf"
[ "$(head -c 5 "$work/files/$kind.pdf")" = "%PDF-" ] || fail "files/$kind.pdf is no PDF"

file_menu_item g "the save dialog for the graph"
dialog=$found
save_as "$kind-graph" "$kind-graph.json"

before=$(visible_windows)
press ctrl+s
new_window "the save dialog for the document" '' "$before"
dialog=$found
save_as "$kind-maze" "$kind-maze.json"

python3 - "$work/files/$kind-graph.json" "$work/files/$kind-maze.json" "$kind" <<'PY' || fail "the graph or the document is wrong"
import json, sys
graph, document, kind = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), sys.argv[3]
assert graph["format"] == "tavolix-graph" and graph["grid"]["kind"] == kind, graph["grid"]
cells = graph["cells"]
assert len(graph["passages"]) == cells - len(graph["outside"]) - 1, "the passages are no tree"
assert graph["answer"][0] == graph["entrance"] and graph["answer"][-1] == graph["exit"]
assert len(graph["roads"]) >= 5, "the road drawn with the mouse is missing"
assert document["format"] == "tavolix-maze", document.get("format")
PY

# ---- 5. New, then the document opened again ---------------------------------------------
before=$(visible_windows)
press ctrl+n
question_box "the finished-maze question of 新規作成" "$before"
xdotool key Return # はい
wait_until 5 "the question to close" window_gone "$found"
cleared() { shoot cleared && [ "$(red_pixels cleared)" = 0 ]; }
wait_until 5 "新規作成 to clear the board" cleared

before=$(visible_windows)
press ctrl+o
new_window "the open dialog" '' "$before"
dialog=$found
xdotool type --delay 30 "$work/files/$kind-maze.json"
xdotool key Return
wait_until 5 "the open dialog to close" window_gone "$dialog"
reopened() { shoot reopened && [ "$(red_pixels reopened)" = "$(red_pixels finished)" ]; }
wait_until 10 "the reopened document to show the same finished maze" reopened

echo "$realx_name ($kind): passed"
