#!/usr/bin/env bash
# Resting chips against the idle table: CPU taken, presents per second and peak memory of the
# window loop with no chip and with N chips resting on the squares, in alternating runs on one
# renderer, and the ratios of the chips' figures to the idle table's.
#
#   bash bench/chips.sh [runs] [seconds] [chips] [build dir]   (default: 5 runs of 10 s, 1000
#                                                              chips, build/default)
#   RENDER=software bash bench/chips.sh                        (default: RENDER=opengl)
#
# Each run starts bench/window_trace's `rest` mode on the display (the real window loop, the
# game's own table with the chips placed as the render benchmark places them), lets it settle
# for two seconds, then reads the CPU time the process has used (user + system, all threads)
# over the measured seconds and counts its presents over the same stretch; the peak is the
# process's resident high-water mark at its last present (all through bench/present_probe).
# On a machine without a GPU OpenGL is Mesa's llvmpipe. Needs Xvfb (it starts its own display).
set -euo pipefail
runs=${1:-5}
seconds=${2:-10}
chips=${3:-1000}
build=${4:-build/default}
render=${RENDER:-opengl}
trace=$build/bench/window_trace
probe=$(realpath "$build/bench/libpresent_probe.so")
for f in "$trace" "$probe"; do
    [ -e "$f" ] || { echo "missing $f (build the default preset first)" >&2; exit 2; }
done

# shellcheck source=workspace.sh
. "$(dirname "$0")/workspace.sh"
own_display
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
monotonic() { python3 -c 'import time; print(f"{time.monotonic():.6f}")'; }

# run NAME CHIPS: one run; appends "NAME cpu% presents/s peak_kb" to the results.
run() {
    local name=$1 n=$2
    local log="$work/$name.log"
    rm -f "$log"
    SDL_RENDER_DRIVER=$render SDL_RENDER_VSYNC=1 SDL_AUDIODRIVER=dummy PRESENT_LOG=$log \
        LD_PRELOAD=$probe "$trace" rest "$n" >/dev/null 2>"$work/$name.err" &
    local pid=$!
    sleep 2
    local c0 t0 c1 t1
    c0=$(cpu_ticks "$pid")
    t0=$(monotonic)
    sleep "$seconds"
    c1=$(cpu_ticks "$pid")
    t1=$(monotonic)
    kill -TERM "$pid"
    if ! wait "$pid"; then
        echo "window_trace rest $n failed:" >&2
        cat "$work/$name.err" >&2
        exit 1
    fi
    awk -v name="$name" -v t0="$t0" -v t1="$t1" -v cpu="$((c1 - c0))" -v hz="$ticks" '
        $1 == "peak_kb" { peak = $2 }
        $1 == "present" && $2 >= t0 && $2 < t1 { n++ }
        END { printf "%s %.1f %.1f %d\n", name, 100 * cpu / hz / (t1 - t0), n / (t1 - t0), peak }' \
        "$log" >>"$work/results"
}

for _ in $(seq "$runs"); do
    run idle 0
    run chips "$chips"
done

awk -v runs="$runs" -v seconds="$seconds" -v chips="$chips" -v render="$render" '
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { k = $1; i = ++n[k]; cpu[k, i] = $2; pps[k, i] = $3; peak[k, i] = $4 / 1024
      all[k] = all[k] sprintf(" %s%%/%s/%.0fMB", $2, $3, $4 / 1024) }
    END {
        printf "%d resting chips against the idle table on %s, median of %d alternating runs of %d s\n", chips, render, runs, seconds
        printf "(every run: cpu/presents a second/peak memory):\n"
        split("idle chips", order, " ")
        for (o = 1; o <= 2; o++) {
            k = order[o]
            for (i = 1; i <= n[k]; i++) { c[i] = cpu[k, i]; p[i] = pps[k, i]; m[i] = peak[k, i] }
            mc[k] = median(c, n[k]); mp[k] = median(p, n[k]); mm[k] = median(m, n[k])
            printf "  %-6s %6.1f %% of a core  %6.1f presents/s  %6.1f MB peak   (%s)\n", k, mc[k], mp[k], mm[k], all[k]
        }
        printf "  chips / idle: cpu %.2fx, presents %.2fx, cpu per present %.2fx, peak memory %.2fx\n",
            mc["chips"] / mc["idle"], mp["chips"] / mp["idle"],
            (mc["chips"] / mp["chips"]) / (mc["idle"] / mp["idle"]), mm["chips"] / mm["idle"]
    }' "$work/results"
