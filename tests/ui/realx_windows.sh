# SPDX-License-Identifier: MIT
# Shared by the real-X scripts that find the program's windows and read its
# board from screenshots. Sourced after realx.sh (fail, wait_until, focus, $work).
#   main_window             sets wid to the window titled Tavolix
#   visible_windows         the program's visible windows, menus included
#   window_appears PAT IDS  sets found to a new visible window (named like PAT)
#   window_gone ID, new_window WHAT PAT IDS, question_box WHAT IDS
#   press KEY...            keys to the main window, focused first
#   file_menu_item KEY WHAT [PAT]  the file menu's item KEY; waits for the window
#                           it opens (named like PAT) and sets found to it
#   shoot NAME              a screenshot of the main window as $work/NAME.png
#   board_top               sets top to the board's first row in the window
#   dark_pixels, pixel      read a screenshot

wid=
main_window() {
    wid=$(xdotool search --onlyvisible --name '^Tavolix$' 2>/dev/null | awk 'NR == 1' || true)
    [ -n "$wid" ]
}

# The program's visible windows, menus included (they have a class but no WM_NAME).
visible_windows() { xdotool search --onlyvisible --class '^tavolix$' 2>/dev/null | sort -u || true; }
# Sets found to a visible window of the program, named like the pattern when one
# is given, that is not one of the ids given.
found=
window_appears() { # name-pattern-or-empty known-ids
    local search=(--class '^tavolix$')
    [ -z "$1" ] || search=(--name "$1")
    found=$(xdotool search --onlyvisible "${search[@]}" 2>/dev/null |
        grep -vxF -f <(printf '%s\n' "$2" 0 | tr ' ' '\n') | awk 'NR == 1' || true)
    [ -n "$found" ]
}
window_gone() { ! visible_windows | grep -qxF "$1"; }
# Waits for a new window named like the pattern and gives it the focus.
new_window() { # what name-pattern known-ids
    wait_until 10 "$1" window_appears "$2" "$3"
    focus "$found"
}
# A question box has the main window's title.
question_box() { new_window "$1" '^Tavolix$' "$2"; }

press() { focus "$wid" && xdotool key "$@"; }

file_menu_item() { # access-key what [name-pattern]
    local before
    before=$(visible_windows)
    press alt+f
    wait_until 5 "the file menu to open" window_appears '' "$before"
    xdotool key "$1"
    new_window "$2" "${3:-}" "$before $found"
}

shoot() { import -window "$wid" "$work/$1.png"; }

# The board's top edge: the first white row of column 5 below the menu bar.
top=
board_top() {
    shoot start
    top=$(convert "$work/start.png" -crop 1x120+5+0 +repage -depth 8 txt:- |
        awk -F'[,:]' 'NR > 1 && /#FFFFFF/ && !found { print $2; found = 1 }')
    [ -n "$top" ]
}

# Counts the dark pixels (red + green + blue below 384) of a rectangle of a screenshot.
dark_pixels() { # shot width height left top
    convert "$work/$1.png" -crop "$2x$3+$4+$5" +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 { if ($3 + $4 + $5 < 384) n++ } END { print n + 0 }'
}
# The number of pure red (#FF0000) pixels in a rectangle of a shot.
red_pixels() { # shot width height left top
    convert "$work/$1.png" -crop "$2x$3+$4+$5" +repage -depth 8 txt:- |
        awk 'NR > 1 && $3 ~ /^#FF0000/ { n++ } END { print n + 0 }'
}
# The colour of one pixel as #RRGGBB.
pixel() { # shot x y
    convert "$work/$1.png" -crop "1x1+$2+$3" +repage -depth 8 txt:- | awk 'NR == 2 { print substr($3, 1, 7) }'
}

# Starts openbox and the program in a folder of its own ($work/files), and
# waits for the main window and its board: sets wm_pid, pid and wid, and ends
# both at exit.
start_under_openbox() { # program
    mkdir "$work/files"
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    trap 'kill $wm_pid 2>/dev/null || true; realx_cleanup' EXIT
    sleep 1
    (cd "$work/files" && exec "$1") >"$work/program.log" 2>&1 &
    pid=$!
    wait_until 10 "a window titled Tavolix" main_window
    focus "$wid"
    wait_until 10 "a white board at the top-left of the window" board_top
}
