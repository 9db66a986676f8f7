#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Tavolix and runs every test: the whole suite;
# the Debian package built, installed, checked and removed again; then the model
# tests once more under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVOLIX_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure
bash scripts/package-check.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTAVOLIX_MODEL_ONLY=ON -DTAVOLIX_SANITIZE=ON -DTAVOLIX_WERROR=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure
