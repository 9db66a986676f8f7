#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A book of many mazes on several cores: tavolix-batch --size 300x300
# --count 200 --pdf (the maze and the answer pages) with --jobs N on N
# cores (taskset), N = 1, 2 and 8 where the machine has 8; each figure the
# median of three runs. Goals: at least 1.7x the one-core time on 2 cores,
# at least 5x on 8. Each run's PDF is compared with the one-core run's,
# its date masked: the same pages for any N.
#
# Usage: bench/run_jobs.sh [build-folder] [count] [size]
#        (defaults: build, 200, 300x300)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
count="${2:-200}"
size="${3:-300x300}"
batch="$build/tools/tavolix-batch"
[ -x "$batch" ] || { echo "run_jobs: $batch is missing; build the project first" >&2; exit 1; }
command -v taskset >/dev/null || { echo "run_jobs: taskset (util-linux) is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The PDF without the date Qt writes into it.
undated() { sed -e 's/(D:[^)]*)/(D:)/g' "$1" | md5sum | cut -d' ' -f1; }

cores=$(nproc)
jobs=(1 2)
[ "$cores" -ge 8 ] && jobs+=(8)
echo "tavolix-batch --size $size --count $count --pdf, --jobs N on N cores (of $cores):"
one=""
for n in "${jobs[@]}"; do
    for r in 1 2 3; do
        /usr/bin/time -o "$work/time" -f '%e' taskset -c "0-$((n - 1))" "$batch" --size "$size" --count "$count" \
            --seed 1 --pdf "$work/book-$n.pdf" --jobs "$n" >/dev/null 2>"$work/errors" ||
            { echo "run_jobs: tavolix-batch --jobs $n failed:" >&2; cat "$work/errors" >&2; exit 1; }
        cat "$work/time"
    done | median >"$work/median"
    t=$(cat "$work/median")
    [ -n "$one" ] || one=$t
    same="the same PDF"
    [ "$(undated "$work/book-$n.pdf")" = "$(undated "$work/book-1.pdf")" ] || same="ANOTHER PDF"
    goal=""
    [ "$n" = 2 ] && goal=" (goal: at least 1.7)"
    [ "$n" = 8 ] && goal=" (goal: at least 5)"
    awk -v n="$n" -v t="$t" -v o="$one" -v s="$same" -v g="$goal" \
        'BEGIN { printf "  %d core(s): %6.2f s, %.2fx one core%s; %s\n", n, t, (t > 0 ? o / t : 0), g, s }'
done
[ "$cores" -ge 8 ] || echo "  (8 cores: this machine has $cores)"
