#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the F2 benchmark on both platforms, offscreen and under Xvfb (a real X
# server), and prints each run's table of F2 against the model alone.
# Five repetitions each, interleaved at random; the ratios are of the medians.
# Usage: bench/run_f2.sh [build-folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

bench="${1:-build}/bench/bench_f2"
[ -x "$bench" ] || { echo "run_f2: $bench is missing; build the project first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "run_f2: xvfb-run is missing; bash scripts/install-deps.sh installs it" >&2; exit 1; }

options=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
    --benchmark_report_aggregates_only=true --benchmark_color=false)

echo "== offscreen"
# The offscreen platform warns on every status text; the warnings say nothing here.
QT_QPA_PLATFORM=offscreen "$bench" "${options[@]}" 2>&1 | grep -v 'does not support propagateSizeHints'
echo
echo "== Xvfb"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1024x768x24" "$bench" "${options[@]}"
