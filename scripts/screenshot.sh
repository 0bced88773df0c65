#!/bin/sh
# Regenerates the README's pictures of the table from real offscreen renders of the game:
# docs/table.png (a turn in play, the bowl down with stakes on the squares) and
# docs/table-start.png (the table as it opens). Builds the game first if needed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/screenshot}
scale=${SCALE:-1}
if [ ! -x "$build/src/app/sixsquares" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIX_BUILD_TESTS=OFF \
        -DSIX_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target sixsquares -j"$(nproc)" >/dev/null
game=$build/src/app/sixsquares
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs"

# A shake, the bowl settling on the plate, then stakes on three squares with three chips.
cat >"$work/turn.txt" <<'SCRIPT'
wait 40
press mosoc
release mosoc
wait 70
press 5k
release 5k
press iconcua
release iconcua
wait 4
press 50k
release 50k
press iconga
release iconga
wait 4
press 10k
release 10k
press iconbau
release iconbau
SCRIPT

"$game" --headless --data-dir "$work/data" --rng-seed 7 --clock "2026-01-29 20:00:00" \
    --script "$work/turn.txt" --frames 14 --scale "$scale" --screenshot "$root/docs/table.png" \
    >/dev/null
"$game" --headless --data-dir "$work/data2" --rng-seed 7 --clock "2026-01-29 20:00:00" \
    --frames 40 --scale "$scale" --screenshot "$root/docs/table-start.png" >/dev/null
echo "wrote $root/docs/table.png and $root/docs/table-start.png"
