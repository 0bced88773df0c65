#!/usr/bin/env bash
# Start-up against an empty SDL2 program of our own (bench/empty_window.cpp): the time from exec
# to the first present (for the game, the first present shows the table) and the peak memory,
# in alternating runs, with medians and ratios. The empty program runs twice each round: with
# the renderer SDL picks by itself, and with SDL's software renderer, which the game takes on a
# machine without a GPU. The game's peak is given at its first present and again after three
# seconds of play, once the music has been made.
#
#   bash bench/startup.sh [runs] [build dir]      (default: 15 runs, build/default)
#
# Needs a display; without DISPLAY it starts Xvfb of its own.
set -euo pipefail
runs=${1:-15}
build=${2:-build/default}
game=${GAME:-$build/src/app/sixsquares}
empty=$build/bench/empty_window
probe=$(realpath "$build/bench/libpresent_probe.so")
for f in "$game" "$empty" "$probe"; do
    [ -e "$f" ] || { echo "missing $f (build the default preset first)" >&2; exit 2; }
done

# shellcheck source=workspace.sh
. "$(dirname "$0")/workspace.sh"
[ -n "${DISPLAY:-}" ] || own_display

# run NAME PRESENTS COMMAND...: one start, timed from just before exec to the first present.
run() {
    local name=$1 presents=$2
    shift 2
    local log="$work/$name.log"
    local t0=$EPOCHREALTIME
    PRESENT_LOG=$log PRESENT_EXIT=$presents LD_PRELOAD=$probe "$@" >/dev/null 2>&1 || true
    awk -v t0="$t0" -v name="$name" '
        /^peak_kb/ { kb = $2 } /^first_wall/ { w = $2 }
        END { printf "%s %.1f %d\n", name, (w - t0) * 1000, kb }' "$log" >>"$work/results"
}

# The empty program opens the window the game opens for its table.
layout="$(dirname "$0")/../assets/layout.json"
tableW=$(grep -m1 '"width"' "$layout" | tr -dc '0-9.')
tableH=$(grep -m1 '"height"' "$layout" | tr -dc '0-9.')
for i in $(seq "$runs"); do
    run empty 1 "$empty" "$tableW" "$tableH"
    run software 1 "$empty" "$tableW" "$tableH" software
    run game 1 "$game" --data-dir "$work/data$i"
done
# Peak memory once the game has played a while (three seconds of presents).
for i in 1 2 3; do
    run played 180 "$game" --data-dir "$work/played$i"
done

awk '
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { ms[$1, ++n[$1]] = $2; kb[$1, n[$1]] = $3 }
    END {
        for (k in n) { for (i = 1; i <= n[k]; i++) { m[i] = ms[k, i]; p[i] = kb[k, i] }
                       tm[k] = median(m, n[k]); pk[k] = median(p, n[k]) }
        printf "start-up to the first present (median of %d alternating runs):\n", n["game"]
        printf "  empty SDL2 program, SDL'"'"'s own renderer %7.1f ms   peak %6.1f MB\n", tm["empty"], pk["empty"] / 1024
        printf "  empty SDL2 program, software renderer %7.1f ms   peak %6.1f MB\n", tm["software"], pk["software"] / 1024
        printf "  sixsquares                            %7.1f ms   peak %6.1f MB\n", tm["game"], pk["game"] / 1024
        printf "    to the first                         %6.2fx            %5.2fx\n", tm["game"] / tm["empty"], pk["game"] / pk["empty"]
        printf "    to the second                        %6.2fx            %5.2fx\n", tm["game"] / tm["software"], pk["game"] / pk["software"]
        printf "  sixsquares after 3 s of play                        peak %6.1f MB (%.2fx, %.2fx)\n", pk["played"] / 1024, pk["played"] / pk["empty"], pk["played"] / pk["software"]
    }' "$work/results"
