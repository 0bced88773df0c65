#!/usr/bin/env bash
# Installs what building and playing need (when missing), builds the game (default preset) and
# starts it; arguments go to the game (e.g. --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh play
# Without GoogleTest (scripts/test.sh installs it) the build leaves the tests out.
tests=OFF
if dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q "install ok installed"; then
    tests=ON
fi
cmake --preset default -DSIX_BUILD_TESTS="$tests" >/dev/null
cmake --build --preset default -j"${JOBS:-$(nproc)}" --target sixsquares
exec build/default/src/app/sixsquares "$@"
