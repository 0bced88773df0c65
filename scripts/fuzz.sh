#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for a bounded time on a
# copy of its seed corpus (and with its dictionary): the whole save path with its properties (savefile) and the replay
# script parser (script). Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIX_BUILD_FUZZ=ON \
    -DSIX_WERROR=OFF -DSIX_BUILD_TESTS=OFF -DSIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_savefile $(test -f src/app/CMakeLists.txt && grep -q six_replay src/app/CMakeLists.txt && echo fuzz_script) >/dev/null
# tmpfs keeps the save-file target's writes cheap.
export TMPDIR=/dev/shm
status=0
for target in savefile script; do
    bin="$build/fuzz/fuzz_$target"
    [ -x "$bin" ] || continue
    work="$(mktemp -d)"
    cp fuzz/corpus/"$target"/* "$work"/ 2>/dev/null || true
    echo "fuzzing $target for ${seconds}s"
    # The game's own lines on stderr (a file kept aside, a write that failed) would drown the log.
    # The save file's words, and its runs of one byte that reach every size limit.
    dict=()
    [ -f fuzz/"$target".dict ] && dict=(-dict=fuzz/"$target".dict)
    if ! "$bin" -max_total_time="$seconds" -max_len=8192 -close_fd_mask=2 -artifact_prefix="$work/" \
        -rss_limit_mb=4096 "${dict[@]}" "$work" >"$work/log" 2>&1; then
        echo "fuzz_$target found a fault:"
        tail -40 "$work/log"
        mkdir -p fuzz-artifacts
        cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* fuzz-artifacts/ 2>/dev/null || true
        echo "inputs kept in fuzz-artifacts/: add each to fuzz/corpus/$target once fixed"
        status=1
    else
        grep -E '^Done [0-9]+ runs' "$work/log" || tail -2 "$work/log"
    fi
    rm -rf "$work"
done
exit $status
