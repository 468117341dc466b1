#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each of them for
# SECONDS (default 60) on its corpus in fuzz/corpus/ with its dictionary.
# New inputs the fuzzer finds collect in build-fuzz/corpus/; an input that
# makes a target fail is kept in build-fuzz/crashes/ and ends the run with
# a non-zero status: add it to fuzz/corpus/<target>/ and to the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac
jobs="${KVX_BUILD_JOBS:-$(nproc)}"

compiler="$(command -v clang++ || command -v clang++-14 || true)"
if [ -z "$compiler" ]; then
  echo "fuzz.sh: clang++ is missing (scripts/install-deps.sh installs clang-14)" >&2
  exit 1
fi
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER="$compiler" -DKVX_FUZZ=ON -DKVX_TESTS=OFF -DKVX_BENCH=OFF \
  -DKVX_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"

mkdir -p build-fuzz/crashes
failed=()
summary=()
for corpus in fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  work="build-fuzz/corpus/$name"
  log="build-fuzz/fuzz-$name.log"
  mkdir -p "$work"
  status=0
  "build-fuzz/fuzz/kvx_fuzz_$name" "$work" "$corpus" -dict="fuzz/dictionaries/$name.dict" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$name-" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    summary+=("$(printf '%-18s %10s runs  FAILED (see %s)' "$name" "${runs:-?}" "$log")")
    grep -E "ERROR|kvx fuzz|SUMMARY|Test unit written" "$log" >&2 || tail -n 20 "$log" >&2
  else
    summary+=("$(printf '%-18s %10s runs  clean' "$name" "$runs")")
  fi
done

echo "Fuzzing, $seconds seconds per target:"
printf '  %s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi
