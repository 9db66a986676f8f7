#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` into a folder of its own, then the checks of an installation.
# Usage: install_test.sh BUILD-FOLDER
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    exit 1
}
find "$work/usr" -type f -o -type l | bash "$here/check-install.sh" "$work/usr" "$build/tools/tavolix-batch"
