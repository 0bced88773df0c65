#!/usr/bin/env bash
# Installs what is missing, builds the web version of the game and serves it on this machine.
#   bash scripts/web.sh [PORT]          serves on 127.0.0.1 (default port 8080)
#   SIX_WEB_HOST=0.0.0.0 bash scripts/web.sh   serves on the local network too, for a phone
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
host="${SIX_WEB_HOST:-127.0.0.1}"
bash scripts/web/build.sh
echo
echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)."
if [ "$host" = 127.0.0.1 ]; then
    echo "For a phone on the same network: SIX_WEB_HOST=0.0.0.0 bash scripts/web.sh, then open"
    echo "http://<this machine's address>:$port/ on the phone. Offline start and installing need a"
    echo "secure origin: over USB, 'adb reverse tcp:$port tcp:$port' lets the phone open"
    echo "http://127.0.0.1:$port/ itself, which counts as one."
fi
exec node web/serve.mjs build/web-site "$host" "$port"
