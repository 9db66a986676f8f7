# SPDX-License-Identifier: MIT
# Shared by the scripts that run the real program on a real X server (Xvfb).
# Sourced after `set -euo pipefail`; messages begin with the script's name.
#   realx_need TOOL...      fails at once, naming the set-up script, when a tool is missing
#   realx_under_xvfb ARG... runs the script again under xvfb-run with the same arguments
#   realx_workspace         a temporary folder as work, with HOME and the XDG
#                           folders inside it, removed at exit with the program;
#                           the windows in Japanese, whatever the user prefers
# Then start the program in the background with its output appended to
# $work/program.log and its process id in pid; fail, alive, wait_until and
# focus work on it, and drag on its window wid.

realx_name=$(basename "$0" .sh)

realx_need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$realx_name: $tool is missing; bash scripts/install-deps.sh installs it" >&2
            exit 1
        fi
    done
}

# The server must not reset when its last client goes (a killed program, or
# xdotool between two calls): a program that connects during a reset fails
# with "could not connect to display".
realx_under_xvfb() {
    if [ -z "${REALX_INSIDE:-}" ]; then
        REALX_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$@"
    fi
}

pid=
realx_workspace() {
    work=$(mktemp -d)
    # Never the user's settings, state (the recovery file) or caches.
    export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
    # The scripts look for the Japanese titles; an English pass asks with --lang.
    export LANGUAGE=ja
    mkdir -p "$HOME"
    trap realx_cleanup EXIT
}

realx_cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    rm -rf "$work"
}

fail() {
    echo "$realx_name: FAILED: $*" >&2
    cat "$work/program.log" >&2 2>/dev/null || true
    exit 1
}

# The program runs: its process is there and not a zombie (ended, not yet waited for).
alive() {
    local state
    state=$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# Runs the command every 0.1 s until it succeeds; fails after the given
# seconds, or at once when the program has ended.
wait_until() { # seconds what command...
    local seconds=$1 what=$2
    local tries=$((seconds * 10))
    shift 2
    until "$@"; do
        alive || fail "the program ended while waiting for $what"
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.1
    done
}

# Without a window manager no window is activated: the focus goes by hand.
focus() { timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# A left drag along one pixel row of the window wid, through the given x.
drag() { # y x...
    local y=$1
    shift
    xdotool mousemove --window "$wid" "$1" "$y" mousedown 1
    shift
    for x in "$@"; do
        xdotool mousemove --window "$wid" "$x" "$y"
        sleep 0.05
    done
    xdotool mouseup 1
}
