#!/usr/bin/env bash
# Installs what building and playing need (when missing), builds the game (default preset) with
# everything `cmake --install` installs, and starts it; arguments go to the game (e.g.
# --fullscreen). A build with nothing to do prints nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh play
# Without GoogleTest (scripts/test.sh installs it) the build leaves the tests out.
tests=OFF
if dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q "install ok installed"; then
    tests=ON
fi
cmake --preset default -DSIX_BUILD_TESTS="$tests" >/dev/null
# Only what was built is told: the lines of targets already up to date are left out.
cmake --build --preset default -j"${JOBS:-$(nproc)}" --target six_app |
    sed -u -E '/^\[ *[0-9]+%\] Built target |^Consolidate compiler generated dependencies of target /d'
exec build/default/src/app/sixsquares "$@"
