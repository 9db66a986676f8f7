#!/usr/bin/env bash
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
for tool in xvfb-run xdotool timeout cmp; do
    if ! command -v "$tool" >/dev/null; then
        echo "open_at_start: $tool is missing; bash scripts/install-deps.sh installs it" >&2
        exit 1
    fi
done
if [ "${3:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$program" "$batch" --inside
fi

work=$(mktemp -d)
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$work/files/sub"
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "open_at_start: FAILED: $*" >&2
    cat "$work/program.log" >&2 2>/dev/null || true
    exit 1
}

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
# Without a window manager no window is activated: the focus goes by hand.
timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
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
