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
# Waits up to 10 s for the main window of the program started as $pid;
# $1 tells what it was started with, if it ends first.
await_window() {
    wid=
    for _ in $(seq 100); do
        main_window && return
        kill -0 "$pid" 2>/dev/null || fail "the program ended at start$1"
        sleep 0.1
    done
    fail "no window titled Tavolix within 10 s"
}
await_window ""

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
kill "$pid"; wait "$pid" 2>/dev/null || true
echo "open_at_start: the file named at start was open and saved back"

# A maze document of another grid, finished maze and all, named at start
# opens as that grid and maze: Ctrl+S writes the same grid and passages back.
(cd "$work" && "$batch" --grid hex --size 24x16 --seed 2 --save-roads hex.json >/dev/null)
doc="sub/迷路 2.json"
cp "$work/hex.json" "$work/files/$doc"
(cd "$work/files" && exec "$program" "$doc") >"$work/program2.log" 2>&1 &
pid=$!
await_window " with a document"
rm "$work/files/$doc"
focus "$wid"
xdotool key ctrl+s
for _ in $(seq 50); do
    [ -s "$work/files/$doc" ] && break
    sleep 0.1
done
[ -s "$work/files/$doc" ] || fail "Ctrl+S did not write the document named at start"
python3 - "$work/hex.json" "$work/files/$doc" <<'PY' || fail "the document saved back is not the hex maze named at start"
import json, sys
a, b = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:3])
assert a["grid"] == b["grid"], (a["grid"], b["grid"])
assert sorted(map(tuple, a["maze"]["passages"])) == sorted(map(tuple, b["maze"]["passages"]))
PY
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "open_at_start: the maze document named at start was open as its grid and maze, and saved back"
