#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then builds the fuzz targets with clang and runs each for a bounded number of executions,
# then builds the web page and tests it under node and in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
# The fuzz targets (clang), a bounded run each from its seed corpus.
FUZZ_BUILD_JOBS="$jobs" scripts/fuzz.sh
scripts/web-test.sh
