#!/usr/bin/env bash
# The sanitizer pass: every test built once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/) and run, then each fuzz target
# run for FUZZ_SECONDS (default 6) on its corpus. Any report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds="${1:-6}"
jobs="${KVX_BUILD_JOBS:-$(nproc)}"
scripts/install-deps.sh
cmake -S . -B build-asan -DKVX_SANITIZE=ON -DKVX_BENCH=OFF -DKVX_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
# A leak, an overrun or undefined behaviour anywhere ends the test with it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
scripts/fuzz.sh "$fuzz_seconds"
