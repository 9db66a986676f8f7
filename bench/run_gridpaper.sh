#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The pages of the other grids in the readers that print and show them, each
# figure a ratio against the square grid's page drawn in the same run:
#
# Ghostscript (what most Linux printing passes a PDF through) and MuPDF draw
# the maze page of a circle of 500 rings (783,835 cells), of hex and triangle
# grids of 1000 x 1000, and of the square 1000 x 1000 maze, at 100 dpi in
# gray to /dev/null, taken in turn; medians of the elapsed and processor
# times and of the peak memory. Goal: Ghostscript's time for the circle's
# page within 2x the square page's. The hex and triangle pages are shown
# beside it, and the file size and the writing of each page.
#
# Usage: bench/run_gridpaper.sh [build-folder] [runs]   (defaults: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
runs="${2:-5}"
batch="$build/tools/tavolix-batch"
[ -x "$batch" ] || { echo "run_gridpaper: $batch is missing; build the project first" >&2; exit 1; }
for tool in gs mutool; do
    command -v "$tool" >/dev/null || { echo "run_gridpaper: $tool is missing; run scripts/install-deps.sh" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command with its output thrown away; prints
# "elapsed-seconds processor-seconds peak-kilobytes exit-status".
timed() {
    local status=0
    /usr/bin/time -o "$work/time" -f '%e %U %S %M' "$@" >/dev/null 2>>"$work/errors" || status=$?
    awk -v s="$status" '{ printf "%s %.3f %s %s\n", $1, $2 + $3, $4, s }' "$work/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
of() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | median; }

draw() {
    local reader=$1 pdf=$2
    case $reader in
    gs) timed gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pgmraw -r100 -sOutputFile=/dev/null "$pdf" ;;
    mutool) timed mutool draw -q -r 100 -c gray -F pgm -o /dev/null "$pdf" 1 ;;
    esac
}

pages=(square circle hex triangle)
declare -A grid=(
    [square]="--size 1000x1000"
    [circle]="--grid circle --rings 500"
    [hex]="--grid hex --size 1000x1000"
    [triangle]="--grid triangle --size 1000x1000"
)
declare -A written
for page in "${pages[@]}"; do
    # shellcheck disable=SC2086 # the grid's options are words
    read -r e c m s < <(timed "$batch" ${grid[$page]} --seed 1 --pages maze --pdf "$work/$page.pdf")
    [ "$s" = 0 ] || { echo "run_gridpaper: tavolix-batch failed on the $page page:" >&2; cat "$work/errors" >&2; exit 1; }
    written[$page]="$e s, $((m / 1024)) MB peak, $(awk -v b="$(stat -c %s "$work/$page.pdf")" 'BEGIN { printf "%.2f MB", b / 1e6 }') file"
done

readers=(gs mutool)
declare -A elapsed cpu peak
for ((i = 1; i <= runs; ++i)); do
    for page in "${pages[@]}"; do
        for reader in "${readers[@]}"; do
            : >"$work/errors"
            read -r e c m s < <(draw "$reader" "$work/$page.pdf")
            [ "$s" = 0 ] || { echo "run_gridpaper: $reader failed on the $page page:" >&2; cat "$work/errors" >&2; exit 1; }
            elapsed[$reader.$page]+="$e "
            cpu[$reader.$page]+="$c "
            peak[$reader.$page]+="$m "
        done
    done
done

echo "Maze pages written by tavolix-batch --pages maze --pdf (one run each):"
for page in "${pages[@]}"; do
    printf '  %-9s %s\n' "$page" "${written[$page]}"
done
echo "Readers at 100 dpi, gray, to /dev/null, medians of $runs runs in turn:"
printf '  %-9s' ""
for page in "${pages[@]}"; do printf ' %24s' "$page"; done
printf '\n'
for reader in "${readers[@]}"; do
    printf '  %-9s' "$reader"
    for page in "${pages[@]}"; do
        printf ' %6.3f s, %5.3f cpu %3d MB' "$(of "${elapsed[$reader.$page]}")" "$(of "${cpu[$reader.$page]}")" \
            "$(($(of "${peak[$reader.$page]}" | cut -d. -f1) / 1024))"
    done
    printf '\n'
done
for reader in "${readers[@]}"; do
    awk -v r="$reader" -v goal="$([ "$reader" = gs ] && echo ' (goal: at most 2)' || echo '')" \
        -v se="$(of "${elapsed[$reader.square]}")" -v sc="$(of "${cpu[$reader.square]}")" \
        -v ce="$(of "${elapsed[$reader.circle]}")" -v cc="$(of "${cpu[$reader.circle]}")" \
        -v he="$(of "${elapsed[$reader.hex]}")" -v hc="$(of "${cpu[$reader.hex]}")" \
        -v te="$(of "${elapsed[$reader.triangle]}")" -v tc="$(of "${cpu[$reader.triangle]}")" 'BEGIN {
        printf "  %-7s circle of 500 rings against the square 1000 x 1000: %.2fx elapsed, %.2fx cpu%s\n", r, ce / se, cc / sc, goal
        printf "  %-7s hex / triangle 1000 x 1000 against the square:       %.2fx / %.2fx elapsed, %.2fx / %.2fx cpu\n", r, he / se, te / se, hc / sc, tc / sc
    }'
done
