#!/usr/bin/env bash
# Installs what is missing, builds the game (default preset) and starts it; arguments go to the
# game (e.g. --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target sixsquares
exec build/default/src/app/sixsquares "$@"
