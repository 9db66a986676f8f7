#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The PDF pages in the readers that print and show them, and the puzzle
# book's memory, each figure a ratio against a floor taken in the same run:
#
# 1. Ghostscript (what most Linux printing passes a PDF through), MuPDF and
#    poppler's pdftoppm draw the maze page of a 1000 x 1000 maze and of the
#    A3 preset (380 x 257) at 100 dpi, in gray, taken in turn; medians of the
#    elapsed and processor times. Goals: Ghostscript's time for 1000 x 1000
#    within 2x linear of its A3 time (time ratio / cell ratio <= 2) and
#    within 3x MuPDF's on the same page; pdftoppm's peak memory at most 200 MB.
# 2. The 4096 x 4096 maze of an 8192 x 8192 maze file (the largest a maze
#    file holds), through tavolix-batch --roads: each reader draws its page
#    whole - it ends well, and every band of the maze's rows has ink.
# 3. tavolix-batch --pdf at 1000 x 1000: the peak memory of --count N
#    against --count 1 (goal: within 1.3x), and the time per maze of the
#    last ten against the first ten (goal: not growing, at most 1.2x).
#
# Usage: bench/run_paper.sh [build-folder] [runs] [count]   (defaults: build, 5, 50)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
runs="${2:-5}"
count="${3:-50}"
batch="$build/tools/tavolix-batch"
[ -x "$batch" ] || { echo "run_paper: $batch is missing; build the project first" >&2; exit 1; }
for tool in gs mutool pdftoppm convert; do
    command -v "$tool" >/dev/null || { echo "run_paper: $tool is missing; run scripts/install-deps.sh" >&2; exit 1; }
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

# Draws page 1 of a PDF at 100 dpi in gray into $work/<reader>.pgm.
draw() {
    local reader=$1 pdf=$2
    case $reader in
    gs) timed gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pgmraw -r100 -sOutputFile="$work/gs.pgm" "$pdf" ;;
    mutool) timed mutool draw -q -r 100 -c gray -o "$work/mutool.pgm" "$pdf" 1 ;;
    pdftoppm) timed pdftoppm -gray -r 100 -f 1 -singlefile "$pdf" "$work/pdftoppm" ;;
    esac
}

readers=(gs mutool pdftoppm)
"$batch" --size 380x257 --seed 1 --pages maze --pdf "$work/a3.pdf" >/dev/null
"$batch" --size 1000x1000 --seed 1 --pages maze --pdf "$work/big.pdf" >/dev/null
declare -A elapsed cpu peak
for ((i = 1; i <= runs; ++i)); do
    for page in a3 big; do
        for reader in "${readers[@]}"; do
            read -r e c m s < <(draw "$reader" "$work/$page.pdf")
            [ "$s" = 0 ] || { echo "run_paper: $reader failed on the $page page:" >&2; cat "$work/errors" >&2; exit 1; }
            elapsed[$reader.$page]+="$e "
            cpu[$reader.$page]+="$c "
            peak[$reader.$page]+="$m "
        done
    done
done
of() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | median; }
cells=$(awk 'BEGIN { print 1000 * 1000 / (380 * 257) }')
echo "Readers at 100 dpi, gray, medians of $runs runs in turn (the 1000 x 1000 page has ${cells}x the A3 page's cells):"
printf '  %-9s %26s %26s %10s\n' "" "A3 preset page (380 x 257)" "1000 x 1000 page" "peak"
for reader in "${readers[@]}"; do
    printf '  %-9s %8.3f s, %6.3f s cpu     %8.3f s, %6.3f s cpu %7.1f MB\n' "$reader" \
        "$(of "${elapsed[$reader.a3]}")" "$(of "${cpu[$reader.a3]}")" \
        "$(of "${elapsed[$reader.big]}")" "$(of "${cpu[$reader.big]}")" \
        "$(awk -v k="$(of "${peak[$reader.big]}")" 'BEGIN { print k / 1024 }')"
done
awk -v cells="$cells" \
    -v ga="$(of "${elapsed[gs.a3]}")" -v gb="$(of "${elapsed[gs.big]}")" -v mb="$(of "${elapsed[mutool.big]}")" \
    -v gac="$(of "${cpu[gs.a3]}")" -v gbc="$(of "${cpu[gs.big]}")" -v mbc="$(of "${cpu[mutool.big]}")" \
    -v pm="$(of "${peak[pdftoppm.big]}")" 'BEGIN {
    printf "  Ghostscript, 1000 x 1000 against A3, over the cell ratio: %.2fx elapsed, %.2fx cpu (goal: at most 2)\n", gb / ga / cells, gbc / gac / cells
    printf "  Ghostscript against MuPDF, 1000 x 1000:                   %.2fx elapsed, %.2fx cpu (goal: at most 3)\n", gb / mb, gbc / mbc
    printf "  pdftoppm peak memory, 1000 x 1000:                        %.1f MB (goal: at most 200 MB)\n", pm / 1024
}'

# A white 8192 x 8192 picture at one bit a pixel: a maze file without roads,
# which tavolix-batch grows into a 4096 x 4096 maze.
{
    printf 'BM\x3e\x00\x80\x00\x00\x00\x00\x00\x3e\x00\x00\x00'
    printf '\x28\x00\x00\x00\x00\x20\x00\x00\x00\x20\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00'
    printf '\x00\x00\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00'
    printf '\xff\xff\xff\x00\x00\x00\x00\x00'
    head -c 8388608 /dev/zero
} >"$work/blank.bmp"
read -r e c m s < <(timed "$batch" --roads "$work/blank.bmp" --seed 1 --pages maze --pdf "$work/huge.pdf")
[ "$s" = 0 ] || { echo "run_paper: tavolix-batch failed on the 4096 x 4096 maze:" >&2; cat "$work/errors" >&2; exit 1; }
echo "The 4096 x 4096 maze's page ($(awk -v b="$(stat -c %s "$work/huge.pdf")" 'BEGIN { printf "%.1f MB", b / 1e6 }'), written in $e s at $((m / 1024)) MB peak), drawn at 100 dpi:"
# The maze fills 170 x 170 mm of the A4 page from (20, 63.5) mm: at 100 dpi,
# pixels 79-748 across and 250-919 down. Eight bands of its rows, each with
# the mean gray of its inside (1 white, 0 black).
for reader in "${readers[@]}"; do
    : >"$work/errors"
    read -r e c m s < <(draw "$reader" "$work/huge.pdf")
    bands=""
    if [ "$s" = 0 ]; then
        for ((b = 0; b < 8; ++b)); do
            bands+="$(convert "$work/$reader.pgm" -crop "640x80+90+$((260 + 80 * b))" +repage -format '%[fx:mean]' info:) "
        done
    fi
    awk -v r="$reader" -v e="$e" -v c="$c" -v m="$m" -v s="$s" -v bands="$bands" -v said="$(head -c 200 "$work/errors" | tr '\n' ' ')" 'BEGIN {
        n = split(bands, v, " "); low = 1; high = 0
        for (k = 1; k <= n; ++k) { low = v[k] < low ? v[k] : low; high = v[k] > high ? v[k] : high }
        whole = s == 0 && n == 8 && high < 0.8 && high - low < 0.1
        printf "  %-9s %7.2f s, %6.2f s cpu, %6.1f MB, exit %s; bands %.2f-%.2f gray: %s%s\n", r, e, c, m / 1024, s,
            low, high, whole ? "whole" : "NOT WHOLE", said == "" ? "" : " (said: " said ")"
    }'
done

echo "tavolix-batch --pdf, 1000 x 1000: one maze against a book of $count:"
read -r e1 c1 m1 s1 < <(timed "$batch" --size 1000x1000 --seed 1 --count 1 --pdf "$work/one.pdf")
/usr/bin/time -o "$work/time" -f '%e %U %S %M' \
    "$batch" --size 1000x1000 --seed 1 --count "$count" --pdf "$work/book.pdf" >"$work/book.out"
read -r eN uN sN mN <"$work/time"
mazeTimes=$(sed -n 's/.*, \([0-9.]*\) s$/\1/p' "$work/book.out")
firstTen=$(head -n 10 <<<"$mazeTimes" | median)
lastTen=$(tail -n 10 <<<"$mazeTimes" | median)
awk -v e1="$e1" -v m1="$m1" -v eN="$eN" -v mN="$mN" -v n="$count" -v f="$firstTen" -v l="$lastTen" \
    -v size="$(stat -c %s "$work/book.pdf")" 'BEGIN {
    printf "  --count 1   %7.2f s, peak %6.1f MB\n", e1, m1 / 1024
    printf "  --count %-3d %7.2f s, peak %6.1f MB, %.1f MB file\n", n, eN, mN / 1024, size / 1e6
    printf "  peak memory of the book against one maze: %.2fx (goal: at most 1.3)\n", mN / m1
    printf "  time a maze, median of the last ten against the first ten: %.3f s / %.3f s = %.2fx (goal: at most 1.2)\n", l, f, (f > 0 ? l / f : 0)
}'
