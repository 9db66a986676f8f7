#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A shaped maze made by hand on a real X server, under openbox:
#  1. S chooses the shape tool; two left drags cut a T of cells out of the
#     top-left of the 100 x 100 grid (one part still: the cells left of the T's
#     bar go round it), the second undone and drawn again;
#  2. E chooses the entrance tool and a click puts the entrance in the middle;
#  3. F2 grows the maze over the cells left inside;
#  4. Alt+F, I exports the maze picture through the save dialog;
# then the picture is read: no wall inside the cut cells, walls round them,
# and the inner entrance's mark in its cell; the roads saved with Ctrl+S load
# back with the same outside cells.
# Usage: e2e_shape.sh path/to/tavolix
set -euo pipefail

program=$(realpath "$1")

source "$(dirname "$(realpath "$0")")/realx.sh"
source "$(dirname "$(realpath "$0")")/realx_windows.sh"
realx_need xvfb-run xdotool timeout import convert identify awk openbox
realx_under_xvfb "$@"
realx_workspace
start_under_openbox "$program"

# Cell (x, y) of the board at 2 pixels a cell, as a window pixel.
cell_x() { echo $((1 + 2 * $1)); }
cell_y() { echo $((top + 1 + 2 * $1)); }
# A left drag through cells, given as x,y pairs.
drag_cells() {
    local first=$1
    shift
    xdotool mousemove --window "$wid" "$(cell_x "${first%,*}")" "$(cell_y "${first#*,}")" mousedown 1
    for c in "$@"; do
        xdotool mousemove --window "$wid" "$(cell_x "${c%,*}")" "$(cell_y "${c#*,}")"
        sleep 0.05
    done
    xdotool mouseup 1
}
slate() { [ "$(pixel "$1" "$(cell_x "$2")" "$(cell_y "$3")")" = "#788696" ]; }

# ---- 1. The shape tool cuts cells out --------------------------------------
press s
drag_cells 5,20 10,20 20,20 30,20 39,20
drag_cells 20,0 20,10 20,19
cut_drawn() { shoot cut && slate cut 5 20 && slate cut 20 5; }
wait_until 5 "the cut cells to turn slate on the board" cut_drawn
press ctrl+z
undone() { shoot undone && ! slate undone 20 5 && slate undone 5 20; }
wait_until 5 "Ctrl+Z to take back the second cut alone" undone
drag_cells 20,0 20,10 20,19

# ---- 2. The entrance in the middle ------------------------------------------
press e
xdotool mousemove --window "$wid" "$(cell_x 60)" "$(cell_y 60)" click 1
entrance_drawn() { shoot entrance && [ "$(pixel entrance "$(cell_x 60)" "$(cell_y 60)")" = "#00AA00" ]; }
wait_until 5 "the entrance to show green on the board" entrance_drawn

# ---- 3. F2 -------------------------------------------------------------------
press F2
# A finished maze has its frame in black; while editing it is white.
finished() { shoot finished && [ "$(pixel finished 100 "$top")" = "#000000" ]; }
wait_until 20 "the finished maze on the board" finished
slate finished 5 20 || fail "the cut cells are not slate on the finished board"

# ---- 4. Export the maze, save the roads ---------------------------------------
file_menu_item i "the save dialog for the picture"
dialog=$found
xdotool key ctrl+a
xdotool type --delay 30 shaped
xdotool key Return
picture="$work/files/shaped.bmp"
file_written() { [ -s "$1" ]; }
wait_until 10 "the save dialog to write files/shaped.bmp" file_written "$picture"
wait_until 5 "the save dialog to close" window_gone "$dialog"

# The picture: 5 pixels a cell and one of frame. Inside the cut row (cells
# 6..17 of row 20, away from its ends and the T's crossing) no pixel is dark;
# along its top and bottom edges every pixel is.
convert "$picture" -depth 8 txt:- | awk -F'[,: ()]+' '
    NR > 1 {
        x = $1; y = $2; dark = ($4 + $5 + $6 < 384)
        if (x >= 5 * 6 + 1 && x <= 5 * 18 && y > 100 && y < 105 && dark) inside++
        if (x >= 5 * 6 && x <= 5 * 18 && (y == 100 || y == 105) && !dark) gaps++
        if (x >= 5 * 60 + 2 && x <= 5 * 60 + 3 && y >= 5 * 60 + 2 && y <= 5 * 60 + 3 && dark) mark++
    }
    END { print inside + 0, gaps + 0, mark + 0 }' >"$work/picture.txt"
[ "$(cat "$work/picture.txt")" = "0 0 4" ] ||
    fail "shaped.bmp: dark pixels inside the cut, gaps in its walls, entrance mark pixels: $(cat "$work/picture.txt"), not 0 0 4"

before=$(visible_windows)
press ctrl+s
new_window "the save dialog for the roads" '' "$before"
dialog=$found
xdotool type --delay 30 roads
xdotool key Return
roads="$work/files/roads.bmp"
wait_until 10 "the save dialog to write files/roads.bmp" file_written "$roads"
wait_until 5 "the save dialog to close" window_gone "$dialog"
# Outside cells are all four pixels magenta; the entrance cell's top-left pixel cyan.
[ "$(convert "$roads" -crop 2x2+10+40 +repage -depth 8 txt:- | grep -c '#FF00FF')" = 4 ] ||
    fail "roads.bmp: cell (5, 20) is not marked outside"
[ "$(convert "$roads" -crop 1x1+120+120 +repage -depth 8 txt:- | awk 'NR == 2 { print substr($3, 1, 7) }')" = "#00FFFF" ] ||
    fail "roads.bmp: cell (60, 60) is not marked as the entrance"

echo "e2e_shape: passed"
