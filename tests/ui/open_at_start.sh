#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `tavolix FILE` on a real X server (Xvfb): the program starts with that maze
# file open. Ctrl+S then writes the grid back to the same file without a
# dialog, so the file comes back byte for byte only if it was both loaded
# (its 30 x 20 grid, not the 100 x 100 of a plain start) and made the current
# file, under its full path although it was named relative to the program's
# working folder.
# Usage: open_at_start.sh path/to/tavolix path/to/tavolix-batch
set -euo pipefail

program=$(realpath "$1")
batch=$(realpath "$2")
source "$(dirname "$(realpath "$0")")/realx.sh"
realx_need xvfb-run xdotool timeout cmp
realx_under_xvfb "$@"
realx_workspace
mkdir -p "$work/files/sub"

# A 30 x 20 maze file; a copy of it under a Japanese name with a space is opened.
(cd "$work" && "$batch" --size 30x20 --seed 1 --save-roads roads.bmp >/dev/null)
name="sub/迷路 1.bmp"
cp "$work/roads.bmp" "$work/files/$name"
(cd "$work/files" && exec "$program" "$name") >"$work/program.log" 2>&1 &
pid=$!

wid=
main_window() {
    wid=$(xdotool search --onlyvisible --name '^Tavolix$' 2>/dev/null | awk 'NR == 1' || true)
    [ -n "$wid" ]
}
for _ in $(seq 100); do
    main_window && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended at start"
    sleep 0.1
done
[ -n "$wid" ] || fail "no window titled Tavolix within 10 s"

rm "$work/files/$name"
focus "$wid"
xdotool key ctrl+s
for _ in $(seq 50); do
    [ -s "$work/files/$name" ] && cmp -s "$work/roads.bmp" "$work/files/$name" && break
    sleep 0.1
done
[ -f "$work/files/$name" ] || fail "Ctrl+S did not write the file named at start"
cmp -s "$work/roads.bmp" "$work/files/$name" ||
    fail "Ctrl+S wrote $(stat -c %s "$work/files/$name") bytes, not the 30 x 20 grid's $(stat -c %s "$work/roads.bmp")"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "open_at_start: the file named at start was open and saved back"
