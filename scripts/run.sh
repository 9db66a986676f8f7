#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Tavolix and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target tavolix

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found. Run it under a virtual one: xvfb-run -a bash scripts/run.sh"
    exit 1
fi
exec build/ui/tavolix
