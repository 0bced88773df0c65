#!/usr/bin/env bash
# The Windows build's tests, on Debian: builds the game for Windows and its packages
# (scripts/windows/build.sh) and the Linux binary its replays are compared with, then, under Wine:
#   - the cross-built unit tests (ctest runs them through the toolchain's emulator, Wine);
#   - the same replays through both binaries: dumps, save files and sounds the same bytes,
#     screenshots within 1 per channel (tests/windows/compare-replays.sh);
#   - the zip and the installer unpacked and the zip's game run (tests/windows/package-test.sh);
#   - the game's own cases: a second game on one folder, a save file held open by another program,
#     a planted link, a kill mid-run (tests/windows/game-test.sh).
# Prints how long each part took. SIX_JOBS: parallel jobs (default 6).
set -euo pipefail
cd "$(dirname "$0")/../.."
start=$SECONDS
part() {
    echo "== $1 in $((SECONDS - mark)) s" >&2
    mark=$SECONDS
}
mark=$SECONDS
bash scripts/windows/build.sh
part "the Windows build and its packages"

# The Linux binary, from the default build (configured here when it is not yet).
if [ ! -f build/default/CMakeCache.txt ]; then
    cmake --preset default >/dev/null
fi
cmake --build --preset default -j"${SIX_JOBS:-6}" --target sixsquares >/dev/null
part "the Linux binary"

# A test that fails is run once more before it counts: under Wine a test process now and then
# fails without a word of its own (seen once in RasterStoreTest, which then passed 5 runs of 5).
ctest --test-dir build/windows -j"${SIX_JOBS:-6}" --output-on-failure --no-tests=error --timeout 300 \
    --repeat until-pass:2
part "the unit tests under Wine"

bash tests/windows/compare-replays.sh build/default/src/app/sixsquares build/windows/src/app/sixsquares.exe
part "the replays against the Linux binary's"

bash tests/windows/package-test.sh build/windows
part "the packages"

bash tests/windows/game-test.sh build/windows
part "the game's own cases"
echo "== the Windows tests passed in $((SECONDS - start)) s" >&2
