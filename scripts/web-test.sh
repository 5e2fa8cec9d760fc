#!/usr/bin/env bash
# The web build's tests: builds the web preset, runs the logic tests that need
# no window under node (ctest, label "node"), then plays the page in headless
# chromium. Needs the native binary (scripts/test.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-deps.sh >/dev/null
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
jobs="${ROTORTREAD_JOBS:-$(nproc)}"
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"
export ROTORTREAD_NATIVE="${ROTORTREAD_NATIVE:-$PWD/build-asan/rotortread}"
export ROTORTREAD_WEB_BUILD="$PWD/build-web"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
cd tests/web
exec node --test --test-concurrency=1 same-game.test.mjs page.test.mjs
