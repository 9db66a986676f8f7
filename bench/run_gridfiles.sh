#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The graph export and the maze document of the largest hex grid and circle:
# tavolix-batch's time and peak memory writing each, and reading the
# document back, against the same run without them (/usr/bin/time, medians
# of the runs). Figure: the memory a file adds over the plain run, as a
# multiple of the file's size. Goal: the graph at most 2x its size (its
# text is built in memory whole, then written in one piece).
#
# Usage: bench/run_gridfiles.sh [build-folder] [runs]   (defaults: build, 3)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
runs="${2:-3}"
batch="$build/tools/tavolix-batch"
[ -x "$batch" ] || { echo "run_gridfiles: $batch is missing; build the project first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "elapsed-seconds peak-kilobytes" of a run whose output is thrown away.
timed() {
    /usr/bin/time -o "$work/time" -f '%e %M' "$@" >/dev/null 2>"$work/errors" ||
        { echo "run_gridfiles: failed: $*" >&2; cat "$work/errors" >&2; exit 1; }
    cat "$work/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for grid in "--grid hex --size 1000x1000" "--grid circle --rings 500"; do
    declare -A seconds=() peak=()
    for ((i = 1; i <= runs; ++i)); do
        # shellcheck disable=SC2086 # the grid's options are words
        for what in plain graph document read; do
            case $what in
            plain) read -r e m < <(timed "$batch" $grid --seed 1) ;;
            graph) read -r e m < <(timed "$batch" $grid --seed 1 --graph "$work/g.json") ;;
            document) read -r e m < <(timed "$batch" $grid --seed 1 --save-roads "$work/d.json") ;;
            read) read -r e m < <(timed "$batch" --roads "$work/d.json" --seed 1) ;;
            esac
            seconds[$what]+="$e "
            peak[$what]+="$m "
        done
    done
    of() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | median; }
    echo "tavolix-batch $grid --seed 1, medians of $runs runs:"
    base=$(of "${peak[plain]}")
    for what in plain graph document read; do
        case $what in
        graph) size=$(stat -c %s "$work/g.json") ;;
        document | read) size=$(stat -c %s "$work/d.json") ;;
        *) size=0 ;;
        esac
        awk -v w="$what" -v e="$(of "${seconds[$what]}")" -v m="$(of "${peak[$what]}")" -v b="$base" -v size="$size" 'BEGIN {
            printf "  %-9s %6.2f s, peak %6.1f MB", w, e, m / 1024
            if (size > 0)
                printf ", file %5.1f MB, %.2fx the file above the plain run%s", size / 1e6, (m - b) * 1024 / size,
                    w == "graph" ? " (goal: at most 2)" : ""
            printf "\n"
        }'
    done
done
