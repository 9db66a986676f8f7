#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The recovery copy on a real X server (Xvfb): roads drawn and not saved
# survive a kill -9, in every running program.
#  1. The program opens a blank maze file; a road is dragged; once the
#     recovery copy holds it, the program is killed. Started again, it asks
#     whether to restore; Enter (はい) brings the road back, unsaved and with
#     the file's name, so Ctrl+S writes it into that file, and the copy goes.
#  2. Two programs at once, each with a road of its own, both killed: the
#     next start asks once for each copy. Esc (後で) keeps the first for the
#     next start, Enter brings back the second; killed again, the next start
#     asks for both again, and N (いいえ) removes both.
#  3. A lock file that cannot be checked (empty) in the first place: the
#     program keeps its copy in the next place, and after a kill the road
#     comes back from there; the first place is never offered.
# Usage: kill_restore.sh path/to/tavolix path/to/tavolix-batch
set -euo pipefail

program=$(realpath "$1")
batch=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$here/realx.sh"
# shoot, board_top and dark_pixels; main_window is this script's own, below.
source "$here/realx_windows.sh"
realx_need xvfb-run xdotool import convert awk timeout
realx_under_xvfb "$@"
realx_workspace
mkdir -p "$work/files"
kept=$XDG_STATE_HOME/tavolix

start() { # [file]
    (cd "$work/files" && exec "$program" "$@") >>"$work/program.log" 2>&1 &
    pid=$!
}
kill_hard() {
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

# The main window and the question box are both titled Tavolix; the box is
# the smaller. Only the windows of the program last started count. Sets wid
# (the main window) and box (empty when there is none).
wid= box=
find_windows() {
    local sized geometry
    sized=$(for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^Tavolix$' 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
        eval "$geometry"
        echo "$((WIDTH * HEIGHT)) $w"
    done | sort -n)
    wid=$(awk 'END { print $2 }' <<<"$sized")
    box=$(awk 'NR == 1 && NR != n { print $2 }' n="$(wc -l <<<"$sized")" <<<"$sized")
}
main_window() { find_windows && [ -n "$wid" ]; }
question_open() { find_windows && [ -n "$box" ]; }
question_gone() { find_windows && [ -n "$wid" ] && [ -z "$box" ]; }
# A question other than the one answered last.
next_question() { find_windows && [ -n "$box" ] && [ "$box" != "$1" ]; }

# Answers the question that is open with a key and waits for the next one,
# or for none when it was the last. The rest of the screen is not looked at.
answer() { # key next|last
    local asked=$box
    focus "$box"
    xdotool key "$1"
    if [ "$2" = next ]; then
        wait_until 5 "the next question after $1" next_question "$asked"
    else
        wait_until 5 "the question to close after $1" question_gone
    fi
}

road_shown() { shoot drawn && [ "$(dark_pixels drawn 201 181 0 $((top + 10)))" = 111 ]; }
# The road of cell row r from cell 5 to 60 is on board pixels 11..121 of row 2r + 1.
draw_road() { # cell-row
    focus "$wid"
    drag $((top + 2 * $1 + 1)) 11 31 51 71 91 111 121
    wait_until 5 "the road's 111 pixels to turn dark" road_shown
}
# In a maze file (200 x 200 pixels) the same road is pixels 10..120 of
# picture row 2r, the only black ones: "black off-road other-colours".
file_roads() { # file cell-row
    convert "$1" -depth 8 txt:- | awk -v row=$((2 * $2)) 'NR > 1 {
        split($1, p, /[,:]/)
        c = substr($3, 1, 7)
        if (c == "#000000") { n++; if (p[2] != row || p[1] < 10 || p[1] > 120) off++ }
        else if (c != "#FFFFFF") other++
    } END { print n + 0, off + 0, other + 0 }'
}
# The recovery copy holds the whole road (a drag may span a first write).
kept_road() { # copy cell-row
    [ -s "$kept/$1" ] && [ "$(file_roads "$kept/$1" "$2")" = "111 0 0" ]
}
# The board shows exactly the road of the row.
board_road() { # cell-row
    shoot restored && [ "$(dark_pixels restored 201 181 0 $((top + 10)))" = 111 ] &&
        [ "$(dark_pixels restored 111 1 11 $((top + 2 * $1 + 1)))" = 111 ]
}

# Starts the program and waits for its board; with a recovery copy left, for
# the question over it too.
start_and_wait() { # question|none [file]
    local expect=$1
    shift
    start "$@"
    if [ "$expect" = question ]; then
        wait_until 10 "the restore question" question_open
    else
        wait_until 10 "a window titled Tavolix" main_window
    fi
    wait_until 10 "a white board at the top-left of the window" board_top
}

# ---- 1. Kill, restart, Yes ---------------------------------------------------

"$batch" --size 100x100 --seed 1 --save-roads "$work/files/blank.bmp" >/dev/null
start_and_wait none blank.bmp
[ "$(dark_pixels start 201 181 0 $((top + 10)))" = 0 ] || fail "the blank file's board is not blank"
draw_road 10
wait_until 10 "the recovery copy to hold the road" kept_road recovery.bmp 10
[ -s "$kept/recovery.ini" ] || fail "no recovery.ini beside recovery.bmp"
[ "$(stat -c %a "$kept")" = 700 ] || fail "the state folder's mode is $(stat -c %a "$kept"), not 700"
kill_hard
[ "$(file_roads "$work/files/blank.bmp" 10)" = "0 0 0" ] || fail "blank.bmp changed before any save"

start_and_wait question
answer Return last
wait_until 5 "the restored road on the board" board_road 10
# Restored as unsaved roads of blank.bmp: Ctrl+S writes them there, and the
# recovery copy goes.
focus "$wid"
xdotool key ctrl+s
saved_back() { [ "$(file_roads "$work/files/blank.bmp" 10)" = "111 0 0" ]; }
wait_until 10 "Ctrl+S to write the restored road into blank.bmp" saved_back
recovery_gone() { [ ! -e "$kept/recovery.bmp" ] && [ ! -e "$kept/recovery.ini" ]; }
wait_until 5 "the recovery copy to go after the save" recovery_gone
kill_hard

# ---- 2. Two programs at once -------------------------------------------------

start_and_wait none
first=$pid
draw_road 30
wait_until 10 "the first program's copy" kept_road recovery.bmp 30
start_and_wait none
second=$pid
draw_road 40
wait_until 10 "the second program's copy in the next place" kept_road recovery-2.bmp 40
kept_road recovery.bmp 30 || fail "the second program touched the first one's copy"
pid=$first
kill_hard
pid=$second
kill_hard

start_and_wait question
answer Escape next
answer Return last
wait_until 5 "the second program's road on the board" board_road 40
kept_road recovery.bmp 30 || fail "Esc (後で) did not keep the first program's copy"
kill_hard

start_and_wait question
answer n next
answer n last
copies_gone() { [ -z "$(find "$kept" -name 'recovery*.bmp' -o -name 'recovery*.ini')" ]; }
wait_until 5 "N (いいえ) to remove both copies" copies_gone
shoot refused
[ "$(dark_pixels refused 201 181 0 $((top + 10)))" = 0 ] || fail "N to the questions left roads on the board"
alive || fail "the program ended after N"
kill_hard

# ---- 3. A lock that cannot be checked ----------------------------------------

: >"$kept/recovery.lock"
start_and_wait none
draw_road 20
wait_until 10 "the copy in the place after the damaged lock" kept_road recovery-2.bmp 20
kill_hard
start_and_wait question
answer Return last
wait_until 5 "the road back from the next place" board_road 20
[ -f "$kept/recovery.lock" ] && [ ! -s "$kept/recovery.lock" ] || fail "the damaged lock was taken over"
echo "kill_restore: the roads of every program came back after kill -9; Esc kept a copy, N removed it"
