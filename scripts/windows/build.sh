#!/usr/bin/env bash
# The game for Windows, made on Debian: installs what is missing (install-deps.sh), builds the
# static libraries once into a cache folder (build-deps.sh), cross-builds the game and its tests
# into build/windows with Debian's MinGW-w64, and makes the zip and the installer in
# build/windows/package (package.sh).
#   SIX_WINDOWS_DEPS   the libraries' cache folder (default ${XDG_CACHE_HOME:-~/.cache}/sixsquares-windows)
#   SIX_JOBS           parallel build jobs (default 6)
set -euo pipefail
cd "$(dirname "$0")/../.."
start=$SECONDS
bash scripts/windows/install-deps.sh
prefix="$(bash scripts/windows/build-deps.sh)"
mkdir -p build
cmake -S . -B build/windows --toolchain cmake/windows-toolchain.cmake -DSIX_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DSIX_BUILD_TESTS=ON >build/windows-configure.log 2>&1 ||
    { tail -n 30 build/windows-configure.log >&2; exit 1; }
cmake --build build/windows -j"${SIX_JOBS:-6}"
bash scripts/windows/package.sh build/windows
echo "== the Windows game and its packages built in $((SECONDS - start)) s" >&2
