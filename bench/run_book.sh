#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A puzzle book's time a maze as the book grows: tavolix-batch --count N
# --pdf of small mazes (10 x 10, the maze and the answer pages) at N = 1,000,
# 10,000 and 100,000, each beside the same run without the PDF. The time a
# maze is the run's elapsed time less that of --count 1, over N - 1, so that
# the start of the process does not count; each figure is the median of
# five runs at --count 1, three up to 10,000 and one past. Goal: the book's time a maze at
# the largest count at most 1.3 times that at 1,000 (flat, not growing with
# the count).
#
# Usage: bench/run_book.sh [build-folder] [counts...]
#        (defaults: build, 1000 10000 100000)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 10000 100000)
batch="$build/tools/tavolix-batch"
[ -x "$batch" ] || { echo "run_book: $batch is missing; build the project first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The median elapsed seconds of `runs` runs of tavolix-batch with the given options.
elapsed() {
    local runs=$1
    shift
    for ((r = 0; r < runs; ++r)); do
        /usr/bin/time -o "$work/time" -f '%e' "$batch" --size 10x10 --seed 1 "$@" >/dev/null 2>"$work/errors" ||
            { echo "run_book: tavolix-batch $* failed:" >&2; cat "$work/errors" >&2; exit 1; }
        cat "$work/time"
    done | median
}

pdf1=$(elapsed 5 --count 1 --pdf "$work/book.pdf")
plain1=$(elapsed 5 --count 1)
echo "tavolix-batch --size 10x10 --count N, with and without --pdf (time a maze past --count 1):"
printf '  %8s %12s %12s %16s %16s\n' N "with PDF" "without" "a maze, PDF" "a maze, without"
first=""
for n in "${counts[@]}"; do
    runs=$((n <= 10000 ? 3 : 1))
    pdf=$(elapsed "$runs" --count "$n" --pdf "$work/book.pdf")
    plain=$(elapsed "$runs" --count "$n")
    read -r perMaze perPlain < <(awk -v n="$n" -v p="$pdf" -v p1="$pdf1" -v q="$plain" -v q1="$plain1" \
        'BEGIN { printf "%.1f %.1f\n", (p - p1) / (n - 1) * 1e6, (q - q1) / (n - 1) * 1e6 }')
    printf '  %8d %10.2f s %10.2f s %13.1f µs %13.1f µs\n' "$n" "$pdf" "$plain" "$perMaze" "$perPlain"
    [ -n "$first" ] || first=$perMaze
    last=$perMaze
    lastN=$n
    rm -f "$work/book.pdf"
done
awk -v f="$first" -v l="$last" -v a="${counts[0]}" -v b="$lastN" 'BEGIN {
    printf "  the book'"'"'s time a maze at %d against %d: %.2fx (goal: at most 1.3)\n", b, a, (f > 0 ? l / f : 0)
}'
