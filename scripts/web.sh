#!/usr/bin/env bash
# Builds the game for the web and serves it on 127.0.0.1; open the printed URL
# (a phone on the same machine's browser, or a desktop browser).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-deps.sh >/dev/null
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target rotortread
exec python3 scripts/web_serve.py build-web/page "${PORT:-8080}"
