#!/bin/sh
# Regenerates the README's pictures of the table from real offscreen renders of the game, each at
# the table's own size and at twice it (the "@2x" files, a phone's pixels):
#   docs/table-start.png  the table as it opens, the bet prompt fading;
#   docs/table.png        a turn in play: the bowl down, stakes on all six squares;
#   docs/table-open.png   just after the open press of that turn: two squares won, their house
#                         chips on the way, the lost stakes going to the house.
# Builds the game first if needed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/screenshot}
if [ ! -x "$build/src/app/sixsquares" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIX_BUILD_TESTS=OFF \
        -DSIX_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target sixsquares -j"$(nproc)" >/dev/null
game=$build/src/app/sixsquares
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs"

# A shake, the bowl settling on the plate, then eleven stakes of eleven chips on all six squares.
# With this seed and clock the dice show the fish once and the rooster twice.
cat >"$work/turn.txt" <<'SCRIPT'
wait 40
press mosoc
release mosoc
wait 14
press 10k
release 10k
release iconbau
wait 2
press 5k
release 5k
release iconcua
wait 2
press 50k
release 50k
release icontom
wait 2
press 2k
release 2k
release iconca
wait 2
press 100k
release 100k
release iconga
wait 2
press 20k
release 20k
release iconnai
wait 2
press 1k
release 1k
release iconbau
wait 2
press 200k
release 200k
release iconca
wait 2
press 500k
release 500k
release iconga
wait 2
press 5k
release 5k
release iconnai
wait 2
press 2k
release 2k
release icontom
SCRIPT
{ cat "$work/turn.txt"; printf 'wait 22\npress mosoc\nrelease mosoc\n'; } >"$work/open.txt"

shot() { # NAME FRAMES [SCRIPT]
    for scale in 1 2; do
        suffix=$([ "$scale" = 1 ] && echo "" || echo "@2x")
        rm -rf "$work/data"
        "$game" --headless --data-dir "$work/data" --rng-seed 10 --clock "2026-01-29 20:00:00" \
            ${3:+--script "$3"} --frames "$2" --scale "$scale" \
            --screenshot "$root/docs/$1$suffix.png" >/dev/null
    done
}
shot table-start 12
shot table 10 "$work/turn.txt"
shot table-open 14 "$work/open.txt"
echo "wrote $root/docs/table-start.png, table.png and table-open.png, each also at @2x"
