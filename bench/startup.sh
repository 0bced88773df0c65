#!/usr/bin/env bash
# Start-up against an empty SDL2 program of our own (bench/empty_window.cpp) on the same
# renderer: the time from exec to the first present (for the game, the first present shows the
# table) and the peak memory, in alternating runs, with medians and ratios. Each renderer is
# measured on its own (SDL's software renderer drawing straight into the window, and OpenGL),
# the game both cold (an empty cache folder: every raster made) and warm (the rasters a first
# start kept). The game's peak is given again after ten seconds of play with the music playing.
#
#   bash bench/startup.sh [runs] [build dir]      (default: 11 runs, build/default)
#
# Needs a display; without DISPLAY it starts Xvfb of its own.
set -euo pipefail
runs=${1:-11}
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
# game RENDERER CACHE NAME PRESENTS: the game on a renderer asked for by name.
game() {
    SDL_RENDER_DRIVER=$1 XDG_CACHE_HOME=$2 run "$3" "$4" "$game" --data-dir "$work/data"
}
# Mesa keeps the shaders it compiles in the user's cache folder too: it has a folder of its own,
# shared by every run, so that a cold start is one without the game's rasters, not one without
# OpenGL's shaders (which the empty program never lost).
export MESA_SHADER_CACHE_DIR="$work/mesa"
# The warm starts' cache, filled by one start on each renderer that plays a moment past its
# first present, as a start before a warm one does (the cache notes what the first frame drew).
game software "$work/warm" prime 30
game opengl "$work/warm" prime 30
# Mesa writes a shader it compiled to its cache a moment later, so a start ended at its first
# present keeps none of that present's new ones: each measured start would compile them again.
# A player's starts run on past it, and after the first few Mesa's cache holds every shader the
# table's first present uses (which ones a start adds varies with the table as it was left), as
# it holds the empty program's. Warm starts that play a moment fill it until a start adds none.
shaders() { find "$MESA_SHADER_CACHE_DIR" -type f 2>/dev/null | wc -l; }
for _ in 1 2 3 4 5 6 7 8; do
    before=$(shaders)
    game opengl "$work/warm" prime 30
    [ "$(shaders)" -gt "$before" ] || break
done
run prime-empty 1 env SDL_RENDER_DRIVER=opengl "$empty" "$tableW" "$tableH"
for i in $(seq "$runs"); do
    run empty-software 1 "$empty" "$tableW" "$tableH" software
    game software "$work/cold-s$i" cold-software 1
    game software "$work/warm" warm-software 1
    run empty-opengl 1 env SDL_RENDER_DRIVER=opengl "$empty" "$tableW" "$tableH"
    game opengl "$work/cold-o$i" cold-opengl 1
    game opengl "$work/warm" warm-opengl 1
done
# Peak memory after ten seconds of play (600 presents), the music playing from the start: on a
# machine without a sound card through SDL's dummy device, which pulls the music as a card does
# (without any device the game runs silent and makes no sound at all).
played_audio=${SDL_AUDIODRIVER:-}
if [ -z "$played_audio" ] && ! compgen -G "/dev/snd/pcm*" >/dev/null; then
    played_audio=dummy
fi
for i in 1 2 3; do
    SDL_AUDIODRIVER=$played_audio game software "$work/warm" played-software 600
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
        printf "start-up to the first present, medians of %d alternating runs (ratios to the empty program on the same renderer):\n", n["cold-software"]
        split("software opengl", rs, " ")
        for (r = 1; r <= 2; r++) {
            e = "empty-" rs[r]
            printf "  %-8s empty SDL2 program     %7.1f ms          peak %6.1f MB\n", rs[r], tm[e], pk[e] / 1024
            split("cold warm", cs, " ")
            for (c = 1; c <= 2; c++) {
                g = cs[c] "-" rs[r]
                printf "           sixsquares %-4s        %7.1f ms %5.2fx   peak %6.1f MB %5.2fx\n", cs[c], tm[g], tm[g] / tm[e], pk[g] / 1024, pk[g] / pk[e]
            }
        }
        printf "  software sixsquares after 10 s of play with music   peak %6.1f MB %5.2fx\n", pk["played-software"] / 1024, pk["played-software"] / pk["empty-software"]
    }' "$work/results"
