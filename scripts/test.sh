#!/usr/bin/env bash
# Installs what is missing, then builds and runs the tests of a scope:
#   test.sh desktop   the game on this machine: the whole suite twice, optimized with debug info
#                     (the `ci` preset) and under AddressSanitizer + UndefinedBehaviorSanitizer
#   test.sh page      the web build: the wasm unit tests under node and the page in Chromium at
#                     phone size (scripts/web/test.sh; it installs emscripten and Chromium and
#                     builds SDL2 for wasm once)
#   test.sh [all]     both, desktop first (the default, and what CI runs)
# JOBS=N sets the number of parallel jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scope="${1:-all}"
case "$scope" in
desktop | page | all) ;;
*)
    echo "usage: $0 [desktop|page|all]" >&2
    exit 2
    ;;
esac
jobs="${JOBS:-$(nproc)}"
if [ "$scope" != page ]; then
    bash scripts/install-deps.sh test
    for preset in ci asan; do
        echo "== $preset"
        cmake --preset "$preset" -DSIX_BUILD_TESTS=ON
        cmake --build --preset "$preset" -j"$jobs"
        ctest --preset "$preset" -j"$jobs"
    done
fi
if [ "$scope" != desktop ]; then
    # The same game built for the browser: the SDL-free libraries' tests under node, and the page
    # in Chromium at phone size.
    echo "== web"
    SIX_JOBS="$jobs" bash scripts/web/test.sh
fi
