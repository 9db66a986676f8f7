#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's two board windows together on a real X server, with a window
# manager (openbox) or without one, driven by the keyboard and the mouse:
#  1. 拡大図 is a tool window of the main window (transient for it); F2 and
#     Ctrl+U pressed while it has the keyboard work on the maze; the open
#     dialog (Ctrl+O) opened from it, then cancelled, leaves it above the
#     main window and gives it the keyboard back;
#  2. a drag in 拡大図 over the finished maze: the question comes over 拡大図,
#     which stays above the main window after the answer; はい given with the
#     button held, the stroke goes on to where the button is let go;
#  3. a click on the main window takes it up without covering 拡大図;
#     別名で保存 over an existing file: after はい to the overwrite question the
#     main window has the keyboard, and Ctrl+D reaches it untouched;
#  4. Ctrl+O, a typed name opening the completion list, Enter: the file loads,
#     the list is gone, the main window has the keyboard and Ctrl+U works;
#  5. Ctrl+Q ends the program.
# With --lang en the same, in English windows (拡大図 is Magnified View), and
# the menus' English access keys.
# Nothing is focused by hand where the program must do it. Without a window
# manager nothing focuses a new window either: the script does, as a click would.
# Usage: e2e_windows.sh path/to/tavolix [--wm openbox] [--lang ja|en]
set -euo pipefail

program=$(realpath "$1")
wm=
lang=ja
options=("${@:2}")
while [ ${#options[@]} -gt 0 ]; do
    case ${options[0]} in
    --wm) wm=${options[1]:?--wm needs a window manager} ;;
    --lang) lang=${options[1]:?--lang needs a language} ;;
    *) echo "e2e_windows: unknown argument ${options[0]}" >&2 && exit 2 ;;
    esac
    options=("${options[@]:2}")
done
zoom_title=拡大図
[ "$lang" = ja ] || zoom_title="Magnified View"

source "$(dirname "$(realpath "$0")")/realx.sh"
source "$(dirname "$(realpath "$0")")/realx_windows.sh"
realx_need xvfb-run xdotool xprop xwininfo timeout import convert awk ${wm:+"$wm"}
realx_under_xvfb "$@"
realx_workspace
realx_name="$realx_name${wm:+ ($wm)} ($lang)"
mkdir "$work/files"

# Like wait_until, but false when the time is up, for a failure that says what it saw.
within() { # seconds command...
    local tries=$(($1 * 10))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

if [ -n "$wm" ]; then
    "$wm" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    trap 'kill "$wm_pid" 2>/dev/null || true; realx_cleanup' EXIT
    wm_ready() {
        kill -0 "$wm_pid" 2>/dev/null || fail "$wm ended at start: $(cat "$work/wm.log")"
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    within 10 wm_ready || fail "$wm did not start within 10 s"
fi

(cd "$work/files" && exec "$program" --lang "$lang") >"$work/program.log" 2>&1 &
pid=$!

# ---- What the window system says -------------------------------------------

# The window with the keyboard focus, in decimal; under a window manager the
# active one as well, which must be the same.
focused() {
    local window
    window=$(xdotool getwindowfocus 2>/dev/null) || return 1
    if [ -n "$wm" ]; then
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] || return 1
    fi
    echo "$window"
}
has_focus() { [ "$(focused || true)" = "$1" ]; }
name_of() { xdotool getwindowname "$1" 2>/dev/null || echo "(none)"; }
expect_focus() { # window what
    local now
    within 5 has_focus "$1" && return
    now=$(focused || echo none)
    fail "$2: after 5s the keyboard is with $now \"$(name_of "$now")\", not $1 \"$(name_of "$1")\""
}
# A new window gets the keyboard: from the window manager, or by hand without one.
takes_keys() { # window what
    if [ -z "$wm" ]; then focus "$1"; fi
    expect_focus "$1" "$2"
}

# The program's windows from the lowest to the highest, in hex as X names them:
# the window manager's list, or the root's children (top first) without one.
stacking() {
    if [ -n "$wm" ]; then
        xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//' | tr -d ' ' | tr ',' '\n'
    else
        xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }' | tac
    fi
}
hex() { printf '0x%x' "$1"; }
# True when window a lies above window b.
above() { # a b
    stacking | awk -v a="$(hex "$1")" -v b="$(hex "$2")" '$1 == a { at = NR } $1 == b { bt = NR }
        END { exit !(at && bt && at > bt) }'
}

# ---- The main window and its board ----------------------------------------

wait_until 10 "a window titled Tavolix" main_window
main=$wid
takes_keys "$main" "the main window at start"
wait_until 10 "a white board at the top-left of the window" board_top
# The board's width in pixels, 201 at 2 pixels a cell and 301 at 3: where the
# background right of it begins, in any style of the board.
background=$(pixel start 250 $((top + 100)))
board_is() { # pixels shot
    shoot "$2" && [ "$(pixel "$2" $(($1 - 1)) $((top + 100)))" != "$background" ] &&
        [ "$(pixel "$2" "$1" $((top + 100)))" = "$background" ]
}
# Finished: the answer's red on the board, whose top-left corner the entrance's mark covers.
finished() { shoot finished && [ "$(red_pixels finished 201 201 0 "$top")" -gt 0 ]; }

# ---- 1. F2 and Ctrl+U from 拡大図 ---------------------------------------------

# A double-click on cell (50, 50) of the main board opens 拡大図 on it.
xdotool mousemove --window "$main" 101 $((top + 101)) click --repeat 2 --delay 80 1
zoom=
zoom_shown() { zoom=$(xdotool search --onlyvisible --name "^$zoom_title\$" 2>/dev/null | awk 'NR == 1'); [ -n "$zoom" ]; }
wait_until 10 "拡大図 to open" zoom_shown
# Moved to the lower right, as a person would, off the board in the screenshots;
# it still lies over the main window's corner.
timeout 5 xdotool windowmove --sync "$zoom" 660 420 || xdotool windowmove "$zoom" 660 420
takes_keys "$zoom" "拡大図 just opened"
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | awk '{ print $NF }'; }
[ "$(transient_for "$zoom")" = "$(hex "$main")" ] ||
    fail "拡大図 is transient for $(transient_for "$zoom"), not for the main window $(hex "$main")"
xdotool key F2
wait_until 20 "F2 pressed in 拡大図 to finish the maze" finished
has_focus "$zoom" || fail "F2 took the keyboard from 拡大図"
xdotool key ctrl+u
wait_until 5 "Ctrl+U pressed in 拡大図 to grow the board to 301 pixels" board_is 301 larger
# A dialog opened from 拡大図 does not hide it, open or gone.
known=$(visible_windows)
xdotool key ctrl+o
wait_until 10 "the open dialog from 拡大図" window_appears '' "$known"
dialog=$found
takes_keys "$dialog" "the open dialog from 拡大図"
above "$zoom" "$main" || fail "the open dialog put the main window over 拡大図: $(stacking | tr '\n' ' ')"
xdotool key Escape
wait_until 5 "the open dialog to close" window_gone "$dialog"
expect_focus "$zoom" "after the open dialog from 拡大図"
above "$zoom" "$main" || fail "the main window lies over 拡大図 after the open dialog: $(stacking | tr '\n' ' ')"

# ---- 2. A drag in 拡大図 through the finished-maze question ----------------------

# Row 10 of 拡大図 at 10 pixels a cell, from its column 5 to its column 10.
known=$(visible_windows)
xdotool mousemove --window "$zoom" 55 105 mousedown 1
xdotool mousemove --window "$zoom" 65 105
box=
question_up() { window_appears '^Tavolix$' "$known $main" && box=$found; }
wait_until 10 "the finished-maze question of the drag" question_up
takes_keys "$box" "the finished-maze question"
above "$box" "$zoom" || fail "the question is under 拡大図: $(stacking | tr '\n' ' ')"
above "$zoom" "$main" || fail "the question raised the main window over 拡大図: $(stacking | tr '\n' ' ')"
xdotool key Return # はい
wait_until 5 "the question to close" window_gone "$box"
for x in 75 85 95 105; do
    xdotool mousemove --window "$zoom" "$x" 105
    sleep 0.05
done
xdotool mouseup 1
# Back to the roads: the stroke alone, six cells on one row of the main board,
# 3 pixels a cell: 2 rows of 3 x 5 + 2 dark pixels; the corners with the
# marks of the ends left out.
dark_run() { # shot -> "pixels rows longest-row"
    convert "$work/$1.png" -crop "281x281+10+$((top + 10))" +repage -depth 8 txt:- |
        awk -F'[(),:]' 'NR > 1 && $4 + $5 + $6 < 384 { n++; row[$2]++ }
            END { for (r in row) { rows++; if (row[r] > most) most = row[r] } print n + 0, rows + 0, most + 0 }'
}
stroke_laid() { shoot stroke && [ "$(dark_run stroke)" = "34 2 17" ]; }
within 5 stroke_laid ||
    fail "the stroke: dark pixels, rows, the longest row on the main board are $(dark_run stroke), not 34 2 17"
above "$zoom" "$main" || fail "拡大図 lies under the main window after the question: $(stacking | tr '\n' ' ')"

# ---- 3. 別名で保存 over an existing file ------------------------------------------

# The main window taken up as a person would, by a click on its status line.
height=$(xdotool getwindowgeometry --shell "$main" | awk -F= '$1 == "HEIGHT" { print $2 }')
xdotool mousemove --window "$main" 300 $((height - 8)) click 1
takes_keys "$main" "the main window clicked"
above "$zoom" "$main" || fail "a click on the main window covered 拡大図: $(stacking | tr '\n' ' ')"
printf 'not a maze' >"$work/files/old.bmp"
known=$(visible_windows)
xdotool key alt+f
wait_until 5 "the file menu to open" window_appears '' "$known"
xdotool key a
wait_until 10 "the save dialog" window_appears '' "$known $found"
dialog=$found
takes_keys "$dialog" "the save dialog"
known=$(visible_windows)
xdotool type --delay 30 old
xdotool key Return
# The question has the dialog's title; the completion list has none.
wait_until 10 "the overwrite question" window_appears "^$(name_of "$dialog")\$" "$known"
replace=$found
takes_keys "$replace" "the overwrite question"
xdotool key y
rewritten() { [ "$(stat -c %s "$work/files/old.bmp")" = 20118 ]; }
wait_until 10 "files/old.bmp to be replaced by the roads" rewritten
wait_until 5 "the save dialog to close" window_gone "$dialog"
expect_focus "$main" "after 別名で保存 over an existing file"
xdotool key ctrl+d
wait_until 5 "Ctrl+D after the overwrite question to shrink the board to 201 pixels" board_is 201 smaller

# ---- 4. Ctrl+O, the completion list and Enter ------------------------------------

cp "$work/files/old.bmp" "$work/files/older.bmp"
known=$(visible_windows)
xdotool key ctrl+o
wait_until 10 "the open dialog" window_appears '' "$known"
dialog=$found
takes_keys "$dialog" "the open dialog"
known=$(visible_windows)
xdotool type --delay 30 old
wait_until 10 "the completion list" window_appears '' "$known"
list=$found
xdotool key Return
wait_until 5 "the open dialog to close" window_gone "$dialog"
wait_until 5 "the completion list to close" window_gone "$list"
expect_focus "$main" "after the open dialog"
xdotool key ctrl+u
wait_until 5 "Ctrl+U after the open dialog to grow the board to 301 pixels" board_is 301 reopened
[ "$(dark_run reopened)" = "34 2 17" ] || fail "files/old.bmp did not load: the board shows $(dark_run reopened)"

# ---- 5. Ctrl+Q: the roads are saved, no question -----------------------------------

xdotool key ctrl+q
ended() { ! alive; }
within 10 ended || fail "the program did not end within 10 s of Ctrl+Q"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "$realx_name: passed"
