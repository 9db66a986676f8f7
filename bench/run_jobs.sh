#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A book of many mazes on several cores: tavolix-batch --size 300x300
# --count 200 --pdf (the maze and the answer pages) with --jobs N on N
# cores (taskset), N = 1, 2 and 8 where the machine has 8. The runs take
# turns (1, 2, 8, 1, 2, 8 ...) so that a change in the machine's load falls
# on every N alike, and each figure is the median of its runs. Each run is
# pinned to the N cores that were the most idle just before it, as the
# machine's other work leaves them. Goals: at least 1.7x the one-core time on
# 2 cores, at least 5x on 8. Each run's PDF is compared with the one-core
# run's, its date masked: the same pages for any N.
#
# Besides the time: the processor time of the run, the share of its N cores
# it had (processor time over N times the elapsed time: well below 1 when
# other work took the cores, or when the run waited), and its peak memory.
#
# Usage: bench/run_jobs.sh [build-folder] [count] [size] [runs]
#        (defaults: build, 200, 300x300, 5)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
count="${2:-200}"
size="${3:-300x300}"
runs="${4:-5}"
batch="$build/tools/tavolix-batch"
[ -x "$batch" ] || { echo "run_jobs: $batch is missing; build the project first" >&2; exit 1; }
command -v taskset >/dev/null || { echo "run_jobs: taskset (util-linux) is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The PDF without the date Qt writes into it.
undated() { sed -e 's/(D:[^)]*)/(D:)/g' "$1" | md5sum | cut -d' ' -f1; }
# Each core's idle time so far: "core ticks", one a line.
idleTicks() { awk '/^cpu[0-9]/ { print substr($1, 4), $5 + $6 }' /proc/stat; }
# The n cores most idle over the last 0.3 s, as a list for taskset.
idlest() {
    idleTicks >"$work/idle-before"
    sleep 0.3
    idleTicks | awk 'NR == FNR { before[$1] = $2; next } { print $2 - before[$1], $1 }' "$work/idle-before" - |
        sort -k1,1nr -k2,2n | head -n "$1" |
        awk '{ print $2 }' | sort -n | paste -sd, -
}

cores=$(nproc)
jobs=(1 2)
[ "$cores" -ge 8 ] && jobs+=(8)
echo "tavolix-batch --size $size --count $count --pdf, --jobs N on N cores (of $cores), $runs runs each in turn"
echo "  load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq "$runs"); do
    for n in "${jobs[@]}"; do
        on=$(idlest "$n")
        /usr/bin/time -o "$work/time" -f '%e %U %S %M' taskset -c "$on" "$batch" --size "$size" --count "$count" \
            --seed 1 --pdf "$work/book-$n.pdf" --jobs "$n" >/dev/null 2>"$work/errors" ||
            { echo "run_jobs: tavolix-batch --jobs $n failed:" >&2; cat "$work/errors" >&2; exit 1; }
        read -r elapsed user system memory <"$work/time"
        echo "$elapsed $user $system $memory $on" >>"$work/runs-$n"
        [ "$n" = 1 ] || [ "$(undated "$work/book-$n.pdf")" = "$(undated "$work/book-1.pdf")" ] || touch "$work/other-$n"
    done
done
echo "  load after: $(cut -d' ' -f1-3 /proc/loadavg)"
one=$(awk '{ print $1 }' "$work/runs-1" | median)
for n in "${jobs[@]}"; do
    t=$(awk '{ print $1 }' "$work/runs-$n" | median)
    cpu=$(awk '{ print $2 + $3 }' "$work/runs-$n" | median)
    share=$(awk -v n="$n" '{ print ($2 + $3) / (n * $1) }' "$work/runs-$n" | median)
    memory=$(awk '{ print $4 }' "$work/runs-$n" | median)
    each=$(awk '{ printf "%s%s", (NR > 1 ? " " : ""), $1 }' "$work/runs-$n")
    same="the same PDF"
    [ ! -e "$work/other-$n" ] || same="ANOTHER PDF"
    goal=""
    [ "$n" = 2 ] && goal=" (goal: at least 1.7)"
    [ "$n" = 8 ] && goal=" (goal: at least 5)"
    awk -v n="$n" -v t="$t" -v o="$one" -v s="$same" -v g="$goal" -v c="$cpu" -v h="$share" -v m="$memory" -v e="$each" \
        'BEGIN { printf "  %d core(s): %6.2f s, %.2fx one core%s; %.2f s processor, %.2f of its cores, %.1f MB; %s\n" \
                        "             runs: %s s\n", n, t, (t > 0 ? o / t : 0), g, c, h, m / 1024, s, e }'
done
[ "$cores" -ge 8 ] || echo "  (8 cores: this machine has $cores)"
