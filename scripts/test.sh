#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: optimized with
# debug info, and under AddressSanitizer + UndefinedBehaviorSanitizer. JOBS=N sets the number of
# parallel jobs (default: one per processor).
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
