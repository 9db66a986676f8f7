#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end on a real X server: starts tavolix under Xvfb and does a whole
# piece of work with the mouse and the keyboard, as a person would.
#  1. drags a road and checks its pixels; enlarges the board with Ctrl+U;
#  2. F2, then checks the finished maze on the board: walls, passages, the red
#     answer, the road taken in as a corridor;
#  3. Ctrl+S saves the roads through the save dialog (a typed name and Enter);
#  4. Alt+F, J exports the picture with the answer; it must show the same maze;
#     Alt+F, D saves it as a two-page PDF through the paper and save dialogs;
#  5. Alt+M, S: the finished-maze question, then the size dialog, where a right
#     click opens the presets and the postcard size is chosen;
#  6. a new road and F2 again, then Ctrl+Q through the questions: No keeps the
#     maze, Yes and Cancel keep the program and the maze (every question comes
#     before anything changes), Yes and OK end it.
# Usage: e2e.sh path/to/tavolix. With E2E_KEEP set, the screenshots and files
# of a failed run are kept and their folder is named.
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# alive, wait_until and drag; this script keeps its own fail and focus. The
# windows and the screenshots as the other real-X scripts find and read them.
source "$here/realx.sh"
source "$here/realx_windows.sh"
for tool in xvfb-run xdotool import convert identify awk timeout pdfinfo pdftoppm; do
    if ! command -v "$tool" >/dev/null; then
        echo "e2e: $tool is missing; bash scripts/install-deps.sh installs it" >&2
        exit 1
    fi
done

if [ "${2:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$program" --inside
fi

work=$(mktemp -d)
mkdir "$work/files"
# The recovery file, the file dialogs' settings and any cache go to folders of
# the test's own, never the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
# The windows in Japanese, whatever the user prefers: the script looks for their titles.
export LANGUAGE=ja
mkdir "$HOME"
# The file dialogs open in the program's working folder.
(cd "$work/files" && exec "$program") >"$work/program.log" 2>&1 &
pid=$!
cleanup() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -n "${E2E_KEEP:-}" ] && [ -n "${failed:-}" ]; then
        echo "e2e: screenshots and files kept in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

fail() {
    failed=1
    echo "e2e: FAILED: $*" >&2
    cat "$work/program.log" >&2
    exit 1
}

# Without a window manager no window is activated: focus goes by hand.
focus() { timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
# Keys from the keyboard (XTEST) to the main window.

# Checks a finished maze in a picture and writes it as text (see e2e_maze.awk).
check_maze() { # picture-file crop pixels-a-cell width height opening name [road-row from to]
    local crop=() road=()
    [ -z "$2" ] || crop=(-crop "$2" +repage)
    [ $# -lt 8 ] || road=(-v "roadRow=$8" -v "roadFrom=$9" -v "roadTo=${10}")
    convert "$1" "${crop[@]}" -depth 8 txt:- |
        awk -v s="$3" -v W="$4" -v H="$5" -v opening="$6" "${road[@]}" -f "$here/e2e_maze.awk" >"$work/$7.maze"
}

wait_until 10 "a window titled Tavolix" main_window
focus "$wid"

# ---- 1. A road, then Ctrl+U ----------------------------------------------

wait_until 10 "a white board at the top-left of the window" board_top
[ "$(dark_pixels start 201 181 0 $((top + 10)))" = 0 ] || fail "the board is not blank at start"
[ "$(pixel start 205 $((top + 100)))" != "#FFFFFF" ] || fail "the board is wider than 201 pixels at start"

# A left drag along row 10 from cell 5 to cell 60 (2 pixels a cell, 1 of border).
y=$((top + 21))
focus "$wid"
drag "$y" 11 21 41 61 81 101 121
# Pixels 11..121 of picture row 21 are the road; nothing else on the board is dark.
road_drawn() { shoot drawn && [ "$(dark_pixels drawn 111 1 11 "$y")" = 111 ]; }
wait_until 5 "the road's 111 pixels to turn dark" road_drawn
[ "$(dark_pixels drawn 201 181 0 $((top + 10)))" = 111 ] ||
    fail "dark pixels outside the road: $(dark_pixels drawn 201 181 0 $((top + 10))) of 201x181 are dark"

# Ctrl+U: 3 pixels a cell, a 301 x 301 board with the road on picture rows 31 and 32.
press ctrl+u
# The right edge away from the exit's mark in the corner.
board_grown() { shoot larger && [ "$(pixel larger 300 $((top + 150)))" = "#FFFFFF" ]; }
wait_until 5 "the board to grow to 301 x 301" board_grown
[ "$(pixel larger 301 $((top + 100)))" != "#FFFFFF" ] || fail "the board is wider than 301 pixels"
[ "$(dark_pixels larger 167 2 16 $((top + 31)))" = 334 ] || fail "the road is not redrawn at 3 pixels a cell"
[ "$(dark_pixels larger 301 271 0 $((top + 15)))" = 334 ] || fail "dark pixels outside the road after Ctrl+U"

# ---- 2. F2 ----------------------------------------------------------------

# Finished colours: red rooms at both ends of the answer. While growing, the
# rooms are red only on roads, and neither corner cell has one.
finished() { # width height
    shoot finished &&
        [ "$(pixel finished 1 $((top + 1)))" = "#FF0000" ] &&
        [ "$(pixel finished $((3 * $1 - 2)) $((top + 3 * $2 - 2)))" = "#FF0000" ]
}
press F2
wait_until 20 "the board to show the finished 100 x 100 maze" finished 100 100
shoot maze1
check_maze "$work/maze1.png" "301x301+0+$top" 3 100 100 K board1 10 5 60 ||
    fail "the finished board is not a maze with its answer (screenshot maze1.png)"

# ---- 3. Ctrl+S through the save dialog ------------------------------------

roads="$work/files/roads.bmp"
before=$(visible_windows)
press ctrl+s
new_window "the save dialog" '' "$before"
dialog=$found
xdotool type --delay 30 roads
xdotool key Return
file_written() { [ -s "$1" ]; }
wait_until 10 "the save dialog to write files/roads.bmp" file_written "$roads"
wait_until 5 "the save dialog to close" window_gone "$dialog"
[ "$(stat -c %s "$roads")" = 20118 ] || fail "roads.bmp has $(stat -c %s "$roads") bytes, not 20118"
[ "$(identify -format '%w x %h' "$roads")" = "200 x 200" ] ||
    fail "roads.bmp is $(identify -format '%w x %h' "$roads") pixels, not 200 x 200"
# The road of row 10, cells 5 to 60: pixels 10..120 of picture row 20, the only black ones.
road_pixels=$(convert "$roads" -depth 8 txt:- | awk 'NR > 1 {
        split($1, p, /[,:]/)
        c = substr($3, 1, 7)
        if (c == "#000000") { n++; if (p[2] != 20 || p[1] < 10 || p[1] > 120) off++ }
        else if (c != "#FFFFFF") other++
    } END { print n + 0, off + 0, other + 0 }')
[ "$road_pixels" = "111 0 0" ] ||
    fail "roads.bmp: black pixels, black ones off the road, other colours: $road_pixels, not 111 0 0"

# ---- 4. The picture with the answer: Alt+F, J -------------------------------

picture="$work/files/answer.bmp"
file_menu_item j "the save dialog for the picture"
dialog=$found
# The dialog opens on the last name chosen in it; a person selects it and types over it.
xdotool key ctrl+a
xdotool type --delay 30 answer
xdotool key Return
wait_until 10 "the save dialog to write files/answer.bmp" file_written "$picture"
wait_until 5 "the save dialog to close" window_gone "$dialog"
[ "$(identify -format '%m %w x %h' "$picture")" = "BMP3 501 x 501" ] ||
    fail "answer.bmp is $(identify -format '%m %w x %h' "$picture"), not a 501 x 501 BMP"
[ "$(stat -c %s "$picture")" = 126370 ] || fail "answer.bmp has $(stat -c %s "$picture") bytes, not 126370"
entrance=$(convert "$picture" -crop 1x6+0+0 +repage -depth 8 txt:- | awk 'NR > 1 { printf "%s ", substr($3, 1, 7) }')
[ "$entrance" = "#000000 #FF0000 #FF0000 #FF0000 #FF0000 #000000 " ] ||
    fail "the entrance, pixels (0, 0) to (0, 5), reads $entrance"
check_maze "$picture" "" 5 100 100 R picture ||
    fail "the exported picture is not a maze with its answer"
cmp -s "$work/board1.maze" "$work/picture.maze" ||
    fail "the exported picture shows another maze than the board"

# ---- 4b. The same maze as a PDF: Alt+F, D, the paper dialog, the save dialog ---

pdf="$work/files/maze.pdf"
file_menu_item d "the paper dialog" '^PDFで保存$'
paperdialog=$found
before=$(visible_windows)
xdotool key Return # the choices as they are: auto paper, both pages, no title
wait_until 5 "the paper dialog to close" window_gone "$paperdialog"
new_window "the save dialog for the PDF" '' "$before"
dialog=$found
xdotool type --delay 30 maze
xdotool key Return
wait_until 10 "the save dialog to write files/maze.pdf" file_written "$pdf"
wait_until 5 "the save dialog to close" window_gone "$dialog"
pdf_pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
pdf_size=$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')
[ "$pdf_pages" = 2 ] || fail "maze.pdf has $pdf_pages pages, not 2"
[ "$pdf_size" = "595.276 x 841.89 pts (A4)" ] || fail "maze.pdf's page is $pdf_size, not A4 upright"
# The answer in red on the second page only.
pdftoppm -png -r 60 "$pdf" "$work/pdf"
red_pixels() { convert "$1" -depth 8 txt:- | awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 < 120 && $5 < 120 { n++ } END { print n + 0 }'; }
[ "$(red_pixels "$work/pdf-1.png")" = 0 ] || fail "the maze page of maze.pdf shows red"
[ "$(red_pixels "$work/pdf-2.png")" -gt 50 ] || fail "the answer page of maze.pdf shows no red path"

# ---- 5. The size dialog with a preset: Alt+M, S ---------------------------

before=$(visible_windows)
press alt+m
wait_until 5 "the maze menu to open" window_appears '' "$before"
xdotool key s
question_box "the finished-maze question" "$before $found"
box=$found
before=$(visible_windows)
xdotool key Return # Yes: the roads were saved, so no second question
wait_until 5 "the question to close" window_gone "$box"
new_window "the size dialog" '^サイズ設定$' "$before"
sizedialog=$found
# A right click in the width field (at 64, 48, 121 x 20, below the kind) opens the presets;
# from no selection Up chooses the last one, 葉書(128x80).
before=$(visible_windows)
xdotool mousemove --window "$sizedialog" 100 58 click 3
wait_until 5 "the preset menu to open" window_appears '' "$before"
presets=$found
xdotool key Up Return
wait_until 5 "the preset menu to close" window_gone "$presets"
focus "$sizedialog"
xdotool key Return
wait_until 5 "the size dialog to close" window_gone "$sizedialog"
# 128 x 80 cells at 3 pixels a cell: a blank 385 x 241 board (its right and
# bottom edges probed away from the corners, where the ends are marked).
resized() {
    shoot resized && [ "$(pixel resized 384 $((top + 120)))" = "#FFFFFF" ] && [ "$(pixel resized 200 $((top + 240)))" = "#FFFFFF" ] &&
        [ "$(pixel resized 385 $((top + 100)))" != "#FFFFFF" ] &&
        [ "$(pixel resized 100 $((top + 241)))" != "#FFFFFF" ]
}
wait_until 10 "the board to become 128 x 80 cells (385 x 241 pixels)" resized
[ "$(dark_pixels resized 385 211 0 $((top + 15)))" = 0 ] || fail "the resized board is not blank"

# ---- 6. A new road, F2, and Ctrl+Q through the questions --------------------

# Row 5 from cell 2 to cell 20: pixels 7..62 of picture rows 16 and 17.
y=$((top + 16))
focus "$wid"
drag "$y" 7 25 43 61
second_road() { shoot road2 && [ "$(dark_pixels road2 385 211 0 $((top + 15)))" = 112 ]; }
wait_until 5 "the second road's 112 pixels to turn dark" second_road
[ "$(dark_pixels road2 56 2 7 "$y")" = 112 ] || fail "the second road is not on row 5 from cell 2 to 20"

press F2
wait_until 20 "the board to show the finished 128 x 80 maze" finished 128 80
shoot maze2
check_maze "$work/maze2.png" "385x241+0+$top" 3 128 80 K board2 5 2 20 ||
    fail "the finished 128 x 80 board is not a maze with its answer (screenshot maze2.png)"

# Ctrl+Q over a finished maze: its question, and No (Esc) keeps everything.
before=$(visible_windows)
press ctrl+q
question_box "the finished-maze question of Ctrl+Q" "$before"
box=$found
xdotool key Escape
wait_until 5 "the question to close" window_gone "$box"
shoot kept
[ "$(pixel kept 1 $((top + 1)))" = "#FF0000" ] || fail "No to the finished-maze question did not keep the maze"

# Ctrl+Q again: Yes (Enter), then the unsaved-roads question, whose Cancel
# (Esc) keeps the program running and the finished maze on the board: nothing
# changes before the last question.
before=$(visible_windows)
press ctrl+q
question_box "the finished-maze question of Ctrl+Q" "$before"
box=$found
before=$(visible_windows)
xdotool key Return
wait_until 5 "the finished-maze question to close" window_gone "$box"
question_box "the unsaved-roads question" "$before"
box=$found
shoot asking
[ "$(pixel asking 1 $((top + 1)))" = "#FF0000" ] || fail "the maze went before the unsaved-roads question was answered"
xdotool key Escape
wait_until 5 "the unsaved-roads question to close" window_gone "$box"
alive || fail "Cancel to the unsaved-roads question ended the program"
shoot cancelled
[ "$(pixel cancelled 1 $((top + 1)))" = "#FF0000" ] || fail "Cancel to the unsaved-roads question lost the maze"

# Ctrl+Q once more: both questions, and Yes and OK end the program.
before=$(visible_windows)
press ctrl+q
question_box "the finished-maze question of Ctrl+Q" "$before"
box=$found
before=$(visible_windows)
xdotool key Return
wait_until 5 "the finished-maze question to close" window_gone "$box"
question_box "the unsaved-roads question" "$before"
xdotool key Return
tries=100
while alive; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the program did not end after OK to the quit question"
    sleep 0.1
done
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status"

echo "e2e: passed (board top at window row $top)"
