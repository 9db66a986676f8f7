#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks an installed Tavolix: exactly the files it should have, each one valid,
# and the installed programs working.
# Usage: check-install.sh PREFIX REFERENCE-BATCH < INSTALLED-FILES
#   PREFIX            where it was installed (/usr for the Debian package)
#   REFERENCE-BATCH   the build's own tavolix-batch, whose maze the installed
#                     one must repeat byte for byte
#   INSTALLED-FILES   one absolute path a line: every file the installation made
set -euo pipefail

prefix=${1:?usage: check-install.sh PREFIX REFERENCE-BATCH < INSTALLED-FILES}
reference=${2:?usage: check-install.sh PREFIX REFERENCE-BATCH < INSTALLED-FILES}
id=io.github.tavolix.Tavolix
for tool in desktop-file-validate appstreamcli man identify cmp od; do
    if ! command -v "$tool" >/dev/null; then
        echo "check-install: $tool is missing; bash scripts/install-deps.sh installs it" >&2
        exit 1
    fi
done

failures=0
fail() {
    echo "check-install: FAILED: $*" >&2
    failures=$((failures + 1))
}

expected=$(printf '%s\n' \
    bin/tavolix \
    bin/tavolix-batch \
    libexec/tavolix/tavolix-svgrender \
    share/applications/$id.desktop \
    share/doc/tavolix/copyright \
    share/icons/hicolor/128x128/apps/$id.png \
    share/icons/hicolor/256x256/apps/$id.png \
    share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man1/tavolix-batch.1.gz \
    share/man/man1/tavolix.1.gz \
    share/metainfo/$id.metainfo.xml | sed "s|^|$prefix/|" | LC_ALL=C sort)
installed=$(LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
    fail "the installed files differ from the expected ones (< installed, > expected):
$(diff <(echo "$installed") <(echo "$expected") || true)"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs must not touch the real user's folders.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

desktop-file-validate "$prefix/share/applications/$id.desktop" >"$work/desktop.txt" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/desktop.txt")"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/metainfo.txt" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/metainfo.txt")"

# The license, where Debian looks for it, in Debian's machine-readable form,
# with the copyright line and the words of LICENSE.
copyright=$prefix/share/doc/tavolix/copyright
license=$(dirname "$(realpath "$0")")/../../LICENSE
if [ -f "$copyright" ]; then
    head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file does not name its format: $(head -n 1 "$copyright")"
    holder=$(sed -n 's/^Copyright (c) //p' "$license")
    grep -qxF "Copyright: $holder" "$copyright" || fail "the copyright file does not name \"$holder\""
    # One License: MIT for the files, one heading the license's text.
    [ "$(grep -c '^License: MIT$' "$copyright")" = 2 ] ||
        fail "the copyright file does not give MIT as the license of its files, with its text"
    awk 'seen == 2 { print } /^License: MIT$/ { ++seen }' "$copyright" | sed 's/^ //; s/^\.$//' >"$work/license-text"
    sed -n '/^Permission is hereby granted/,$p' "$license" | cmp -s - "$work/license-text" ||
        fail "the copyright file's license text differs from LICENSE"
fi

for page in tavolix tavolix-batch; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" >"$work/$page.txt" 2>"$work/$page.warnings" ||
        fail "man $page: $(cat "$work/$page.warnings")"
    [ ! -s "$work/$page.warnings" ] || fail "man $page warns: $(cat "$work/$page.warnings")"
    grep -q "EXIT STATUS" "$work/$page.txt" || fail "man $page has no EXIT STATUS"
done
# Every option that tavolix-batch's help names is in its manual page.
for option in $("$prefix/bin/tavolix-batch" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" "$work/tavolix-batch.txt" || fail "man tavolix-batch does not describe $option"
done

for size in 48 128 256; do
    got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" 2>&1) || true
    [ "$got" = "${size}x${size}" ] || fail "the ${size}px icon is $got"
done

# The installed tavolix-batch makes a 30 x 20 maze picture: 151 x 101 pixels at
# 4 bits each, and the same bytes as the build's own program.
(cd "$work" && "$prefix/bin/tavolix-batch" --size 30x20 --seed 1 --maze m.bmp >out.txt 2>&1) ||
    fail "tavolix-batch: $(cat "$work/out.txt")"
grep -q '^maze 1: 30x20, seed 1, 600 cells taken in, ' "$work/out.txt" || fail "tavolix-batch said: $(cat "$work/out.txt")"
if [ -f "$work/m.bmp" ]; then
    [ "$(head -c 2 "$work/m.bmp")" = BM ] || fail "m.bmp is not a BMP"
    [ "$(stat -c %s "$work/m.bmp")" = 7794 ] || fail "m.bmp has $(stat -c %s "$work/m.bmp") bytes, not 7794"
    [ "$(od -An -t u4 -j 18 -N 8 "$work/m.bmp" | xargs)" = "151 101" ] || fail "m.bmp is not 151 x 101 pixels"
    [ "$(od -An -t u2 -j 28 -N 2 "$work/m.bmp" | xargs)" = 4 ] || fail "m.bmp is not 4 bits a pixel"
    (cd "$work" && "$reference" --size 30x20 --seed 1 --maze reference.bmp >/dev/null) &&
        cmp -s "$work/m.bmp" "$work/reference.bmp" || fail "m.bmp differs from the build's own maze"
else
    fail "tavolix-batch wrote no m.bmp"
fi

# The installed tavolix-batch draws an SVG shape through the installed
# renderer: a square over the middle of a 20 x 20 grid, its 64 cells.
printf '%s' '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect x="30" y="30" width="40" height="40"/></svg>' \
    >"$work/square.svg"
(cd "$work" && "$prefix/bin/tavolix-batch" --size 20x20 --seed 1 --shape square.svg --maze s.bmp >svg.txt 2>&1) ||
    fail "tavolix-batch --shape square.svg: $(cat "$work/svg.txt")"
grep -q '^maze 1: 20x20, seed 1, 64 cells taken in, ' "$work/svg.txt" ||
    fail "tavolix-batch --shape square.svg said: $(cat "$work/svg.txt")"

# The installed program answers without a window; its version is the metadata's release.
version=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/tavolix" --version 2>"$work/version.err") ||
    fail "tavolix --version: $(cat "$work/version.err")"
release=$(grep -o '<release version="[^"]*"' "$prefix/share/metainfo/$id.metainfo.xml" | cut -d'"' -f2)
[ "$version" = "tavolix $release" ] || fail "tavolix --version says \"$version\", the metadata's release is $release"
version=$("$prefix/bin/tavolix-batch" --version 2>&1) || true
[ "$version" = "tavolix-batch $release" ] || fail "tavolix-batch --version says \"$version\", the metadata's release is $release"
status=0
QT_QPA_PLATFORM=offscreen "$prefix/bin/tavolix" --no-such-option >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "tavolix --no-such-option ended with $status, not 2"

if [ "$failures" -gt 0 ]; then
    echo "check-install: $failures check(s) failed for $prefix" >&2
    exit 1
fi
echo "check-install: $prefix passes"
