#!/usr/bin/env bash
# Installs what is missing and builds Kestrova into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DKVX_WERROR=ON
cmake --build build -j "$(nproc)"
