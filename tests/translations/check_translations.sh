#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every text in the code has a finished translation in every .ts file: lupdate
# reads the code into a copy of each file, as the update_translations target
# would (without dropping texts gone from the code), and tscheck reviews the copy.
# A text added to the code comes in unfinished, one removed stays behind as
# vanished, and either fails here until the .ts file is brought up to date.
# Usage: check_translations.sh LUPDATE TSCHECK SOURCES-LIST FILE.ts...
set -euo pipefail
lupdate=${1:?usage: check_translations.sh LUPDATE TSCHECK SOURCES-LIST FILE.ts...}
tscheck=${2:?}
sources=${3:?}
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copies=()
for ts in "$@"; do
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    "$lupdate" -silent -source-language ja -locations none "@$sources" -ts "$copy"
    copies+=("$copy")
done
if ! "$tscheck" "${copies[@]}"; then
    echo "check_translations: translate the texts above in translations/ (Qt Linguist, or by hand)," >&2
    echo "after the update_translations target has brought the .ts files up to date" >&2
    exit 1
fi
echo "check_translations: every text has its translation in $*"
