#!/usr/bin/env bash
# Builds Kestrova and starts it on its shipped run-time files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/kvx "$@"
