#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: optimized with
# debug info, and under AddressSanitizer + UndefinedBehaviorSanitizer; then the web build's tests.
# JOBS=N sets the number of parallel jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
jobs="${JOBS:-$(nproc)}"
for preset in ci asan; do
    echo "== $preset"
    cmake --preset "$preset" -DSIX_BUILD_TESTS=ON
    cmake --build --preset "$preset" -j"$jobs"
    ctest --preset "$preset" -j"$jobs"
done
# The same game built for the browser: the SDL-free libraries' tests under node, and the page in
# Chromium at phone size.
echo "== web"
SIX_JOBS="$jobs" bash scripts/web/test.sh
