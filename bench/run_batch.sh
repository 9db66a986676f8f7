#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A whole tavolix-batch process growing one 1000 x 1000 maze (with its answer,
# no files written) against a minimal depth-first generator process of the
# same grid, run alternately; prints the medians of the elapsed and processor
# times and their ratios (goal: within 2.5). Then one tavolix-batch process
# growing five mazes, to compare its first (cold) maze with the repeated ones
# (goal: the first at most 1.3 times the median of the others). Last, the
# first maze of fresh processes at 100 x 100, many times over: its median,
# mean, slowest tenth and slowest, and how many took 3 ms or more (a process
# whose small work lists wait on the kernel for a huge page takes 6-19 ms
# instead of 1; what is left beside the median comes from the machine's
# load); and, where strace is installed, the blocks a process marks for huge
# pages at 100 x 100 (goal: none) and at 1000 x 1000 (its work lists).
# Usage: bench/run_batch.sh [build-folder] [runs] [fresh]   (defaults: build, 11, 100)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
runs="${2:-11}"
fresh="${3:-100}"
batch="$build/tools/tavolix-batch"
floor="$build/bench/floor_generator"
for program in "$batch" "$floor"; do
    [ -x "$program" ] || { echo "run_batch: $program is missing; build the project first" >&2; exit 1; }
done

# Prints "elapsed-seconds processor-seconds" of one run of the command.
timed() {
    local out
    out=$( { /usr/bin/time -f '%e %U %S' "$@" >/dev/null; } 2>&1 | tail -n 1)
    awk '{ printf "%s %.3f\n", $1, $2 + $3 }' <<<"$out"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

batchTimes=() floorTimes=()
for ((i = 1; i <= runs; ++i)); do
    batchTimes+=("$(timed "$batch" --size 1000x1000 --seed "$i")")
    floorTimes+=("$(timed "$floor" 1000 1000 "$i")")
done
batchElapsed=$(printf '%s\n' "${batchTimes[@]}" | cut -d' ' -f1 | median)
batchCpu=$(printf '%s\n' "${batchTimes[@]}" | cut -d' ' -f2 | median)
floorElapsed=$(printf '%s\n' "${floorTimes[@]}" | cut -d' ' -f1 | median)
floorCpu=$(printf '%s\n' "${floorTimes[@]}" | cut -d' ' -f2 | median)
echo "Whole process, 1000 x 1000, medians of $runs alternating runs (goal: within 2.5x):"
awk -v be="$batchElapsed" -v bc="$batchCpu" -v fe="$floorElapsed" -v fc="$floorCpu" 'BEGIN {
    printf "  tavolix-batch    %6.3f s elapsed  %6.3f s processor\n", be, bc
    printf "  floor_generator  %6.3f s elapsed  %6.3f s processor\n", fe, fc
    printf "  ratio            %6.2fx elapsed    %6.2fx processor\n", (fe > 0 ? be / fe : 0), (fc > 0 ? bc / fc : 0)
}'

echo "One process, five 1000 x 1000 mazes: the first against the median of the other four (goal: at most 1.3x):"
mazeTimes=$("$batch" --size 1000x1000 --seed 1 --count 5 | sed -n 's/.*, \([0-9.]*\) s$/\1/p')
first=$(head -n 1 <<<"$mazeTimes")
repeated=$(tail -n +2 <<<"$mazeTimes" | median)
awk -v f="$first" -v r="$repeated" 'BEGIN { printf "  first %.3f s, repeated %.3f s, ratio %.2fx\n", f, r, (r > 0 ? f / r : 0) }'

echo "The first maze of $fresh fresh processes at 100 x 100:"
smallTimes=$(for ((i = 1; i <= fresh; ++i)); do
    "$batch" --size 100x100 --seed "$i" | sed -n 's/.*, \([0-9.]*\) s$/\1/p'
done | sort -n)
awk '{ v[NR] = $1 * 1000; sum += v[NR] } END {
    slow = 0
    for (k = 1; k <= NR; ++k) slow += v[k] >= 3
    tenth = int(NR * 0.9); if (tenth < 1) tenth = 1
    printf "  median %.0f ms, mean %.2f ms, 90th percentile %.0f ms, slowest %.0f ms; %d of %d at 3 ms or more\n",
        (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, sum / NR, v[tenth], v[NR], slow, NR
}' <<<"$smallTimes"
# What a process asks of the kernel for huge pages, by the size of the grid
# (goal: nothing at 100 x 100; the 1000 x 1000 work lists still in huge pages).
if command -v strace >/dev/null; then
    for size in 100x100 1000x1000; do
        strace -f -e trace=madvise -o "$work/madvise" "$batch" --size "$size" --seed 1 >/dev/null
        awk -v s="$size" '/MADV_HUGEPAGE/ { split($0, a, ","); n++; bytes += a[2] } END {
            printf "  %-9s %d blocks marked for huge pages, %.0f MiB\n", s, n, bytes / 1048576 }' "$work/madvise"
    done
fi
