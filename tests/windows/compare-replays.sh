#!/usr/bin/env bash
# compare-replays.sh LINUX_BIN WINDOWS_EXE: the same replays through the Linux binary and the
# Windows one under Wine (scripts/windows/wine.sh), each with a data folder of its own: their
# dumps, save files and exported sounds must be the same bytes, their screenshots the same within
# 1 per channel at scale 1 and within 3 at scale 2. Says what differs and ends with exit code 1
# when anything does.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
linux="$(readlink -f "$1")"
windows="$(readlink -f "$2")"
out="$(mktemp -d "${TMPDIR:-/tmp}/sixsquares-compare.XXXXXX")"
trap 'rm -rf "$out"' EXIT
assets="$root/assets"

run() { # side name seed script [extra...]
    local side=$1 name=$2 seed=$3 script=$4
    shift 4
    local dir="$out/$side"
    mkdir -p "$dir/data-$name"
    local args=(--headless --assets "$assets" --data-dir "$dir/data-$name" --rng-seed "$seed"
        --clock "2026-01-29 20:00:00" --script "$script" --dump "$dir/$name.dump" "$@")
    if [ "$side" = linux ]; then
        "$linux" "${args[@]}"
    else
        "$root/scripts/windows/wine.sh" "$windows" "${args[@]}"
    fi
    cp "$dir/data-$name/data4.ini" "$dir/$name.ini"
}

for side in linux windows; do
    for seed in 7 42 1234567; do
        run $side turns-$seed $seed "$here/turns.txt" --frames 10 --screenshot "$out/$side/turns-$seed.png"
    done
    run $side turns2x-7 7 "$here/turns.txt" --screenshot "$out/$side/turns2x-7.png" --scale 2
    run $side every-7 7 "$here/everyframe.txt"
    run $side every-99 99 "$here/everyframe.txt"
done
"$linux" --export-sounds "$out/linux/sounds" >/dev/null
"$root/scripts/windows/wine.sh" "$windows" --export-sounds "$out/windows/sounds" >/dev/null

failed=0
checked=0
for f in "$out"/linux/*.dump "$out"/linux/*.ini "$out"/linux/sounds/*.wav; do
    rel="${f#"$out"/linux/}"
    checked=$((checked + 1))
    if ! cmp -s "$f" "$out/windows/$rel"; then
        echo "DIFFERS: $rel ($(cmp "$f" "$out/windows/$rel" 2>&1 | head -n1))"
        failed=1
    fi
done
for f in "$out"/linux/*.png; do
    rel="${f#"$out"/linux/}"
    checked=$((checked + 1))
    # Within 1 per channel at the table's size; at twice it a dozen pixels of 2.5 million are
    # seen up to 3 apart (the art rasterized by each system's own single-precision maths).
    tolerance=1
    case "$rel" in *2x*) tolerance=3 ;; esac
    if ! verdict="$(python3 "$here/pngdiff.py" "$f" "$out/windows/$rel" "$tolerance")"; then
        echo "DIFFERS: $rel: $verdict"
        failed=1
    else
        echo "$rel: $verdict"
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "the Windows binary's replays differ from the Linux binary's"
    exit 1
fi
echo "the same over $checked files: dumps, save files and sounds byte for byte, screenshots within 1 (3 at twice the size)"
