#!/bin/sh
# SPDX-License-Identifier: MIT
# A real print through CUPS: a maze chosen at true size on Letter, written
# by tavolix-batch, printed with lp to a cups-pdf queue of a private cupsd
# (its own configuration, spool and socket in a temporary folder), and the
# printed PDF measured: 1.000 mm a cell, as the PDF itself. Skips (77) only
# when no cupsd can be started here; the daemon never outlives the test.
# Usage: cups_print.sh TAVOLIX-BATCH
set -u
batch=$1
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; [ -f "$tmp/log/error_log" ] && tail -20 "$tmp/log/error_log"; exit 1; }

for tool in cupsd lpadmin lp pdfinfo pdftoppm convert; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (cups, printer-driver-cups-pdf)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed (printer-driver-cups-pdf)"
[ "$(id -u)" -eq 0 ] || skip "cupsd and the cups-pdf backend need root"

tmp=$(mktemp -d) || exit 1
queue="tavolix$$"
# cups-pdf reads a queue's own settings from here: only this queue's file, removed at the end.
queueconf="/etc/cups/cups-pdf-$queue.conf"
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null
        # The daemon's pid only: wait until it has gone.
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
    fi
    rm -f "$queueconf"
    rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

mkdir -p "$tmp/etc/ppd" "$tmp/spool/tmp" "$tmp/cache" "$tmp/run/certs" "$tmp/log" "$tmp/out"
chmod 0755 "$tmp"
chgrp lp "$tmp/spool" "$tmp/spool/tmp" 2>/dev/null
chmod 0710 "$tmp/spool"; chmod 01770 "$tmp/spool/tmp"
chmod 0777 "$tmp/out"
sock="$tmp/cups.sock"
cat > "$tmp/etc/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$tmp/etc/cups-files.conf" <<CONF
ServerRoot $tmp/etc
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
CacheDir $tmp/cache
StateDir $tmp/run
AccessLog $tmp/log/access_log
ErrorLog $tmp/log/error_log
PageLog $tmp/log/page_log
DataDir /usr/share/cups
ServerBin /usr/lib/cups
SystemGroup root
FileDevice No
CONF
cat > "$queueconf" <<CONF
Out $tmp/out
AnonDirName $tmp/out
Label 0
CONF

cupsd -f -c "$tmp/etc/cupsd.conf" -s "$tmp/etc/cups-files.conf" >"$tmp/log/cupsd.out" 2>&1 &
pid=$!
export CUPS_SERVER="$sock"
up=
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    if [ -S "$sock" ] && lpstat -r >/dev/null 2>&1; then up=1; break; fi
    sleep 0.1
done
if [ -z "$up" ]; then
    cat "$tmp/log/cupsd.out" "$tmp/log/error_log" 2>/dev/null | tail -5
    skip "cupsd cannot start in this environment"
fi

lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ||
    fail "lpadmin cannot add the cups-pdf queue"

# 100 x 100 at 1 mm a cell on Letter, no title: the page holds the maze alone.
"$batch" --size 100x100 --seed 7 --paper letter --scale true --pages maze --pdf "$tmp/maze.pdf" >/dev/null ||
    fail "tavolix-batch cannot write the page"
lp -d "$queue" -o media=Letter "$tmp/maze.pdf" >/dev/null || fail "lp refused the job"
printed=
for _ in $(seq 600); do
    printed=$(find "$tmp/out" -name '*.pdf' -size +0 2>/dev/null | head -n 1)
    [ -n "$printed" ] && [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
    printed=
    sleep 0.1
done
[ -n "$printed" ] || fail "no printed PDF in 60 s"

# Millimetres a cell across and down: the distance between the middles of
# the grid's outer lines, over 100 cells. The maze is found at 10 pixels a
# millimetre, its words left out; each outer line is then read in a strip
# 1 mm wide along it at 100 pixels a millimetre, where it is the run of pixel columns (rows) that
# are dark over 90 % of the strip's length (an opening takes one cell), and
# its middle does not depend on how thick the line was drawn.
lineMiddle() { # FILE X Y W H ACROSS: the middle, in pixels of the strip at 2540 dpi
    pdftoppm -r 2540 -gray -singlefile -x "$2" -y "$3" -W "$4" -H "$5" "$1" "$tmp/strip" || return 1
    convert "$tmp/strip.pgm" -threshold 50% -compress none pbm:- | awk -v across="$6" '
        NR == 1 { next }
        NR == 2 { w = $1; h = $2; next }
        {
            gsub(/[^01]/, "")
            for (i = 1; i <= length($0); i++) {
                if (substr($0, i, 1) == "1") { if (across) line[k % w]++; else line[int(k / w)]++ }
                k++
            }
        }
        END {
            n = across ? w : h; long = across ? h : w
            for (i = 0; i < n; i++) if (line[i] >= 0.9 * long) { sum += i; count++ }
            if (count == 0) exit 1
            printf "%.2f", sum / count
        }'
}
cell() {
    # The maze's box from the page drawn without its text (スタート and ゴール
    # stand beside the openings), by Ghostscript.
    gs -q -dNOPAUSE -dBATCH -dSAFER -dFILTERTEXT -sDEVICE=pgmraw -r254 -o "$tmp/page.pgm" "$1" || return 1
    set -- "$1" $(convert "$tmp/page.pgm" -threshold 50% -trim -format '%w %h %X %Y' info: | tr -d +)
    file=$1; w=$(( $2 * 10 )); h=$(( $3 * 10 )); x=$(( $4 * 10 )); y=$(( $5 * 10 ))
    left=$(lineMiddle "$file" $((x - 50)) "$y" 100 "$h" 1) &&
        right=$(lineMiddle "$file" $((x + w - 50)) "$y" 100 "$h" 1) &&
        top=$(lineMiddle "$file" "$x" $((y - 50)) "$w" 100 0) &&
        bottom=$(lineMiddle "$file" "$x" $((y + h - 50)) "$w" 100 0) || return 1
    awk -v l="$left" -v r="$right" -v t="$top" -v b="$bottom" -v w="$w" -v h="$h" 'BEGIN {
        printf "%.3f %.3f", (w + r - l) / 10000, (h + b - t) / 10000 }'
}
size=$(pdfinfo "$printed" | awk '/^Page size/ { print $3 " x " $5 }')
[ "$size" = "612 x 792" ] || fail "the printed page is $size pt, not Letter"
written=$(cell "$tmp/maze.pdf") || fail "cannot measure the written page"
got=$(cell "$printed") || fail "cannot measure the printed page"
echo "millimetres a cell, across and down: written $written, printed $got"
[ "$written" = "1.000 1.000" ] || fail "the written page is not 1.000 mm a cell: $written"
[ "$got" = "1.000 1.000" ] || fail "the printed page is not 1.000 mm a cell: $got"
echo "printed through CUPS at 1.000 mm a cell on Letter"
