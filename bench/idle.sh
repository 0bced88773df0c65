#!/usr/bin/env bash
# The idle table: CPU taken and presents per second while the game sits at the table with
# nothing pressed, with vsync asked for and with it off, in alternating runs; with OLD set, an
# older build of the game runs beside this one in the same rounds, and the ratios are given.
#
#   bash bench/idle.sh [runs] [seconds] [build dir]     (default: 5 runs of 10 s, build/default)
#   OLD=/path/to/old/sixsquares bash bench/idle.sh
#
# Each run starts the game on the display, lets it settle for two seconds, then reads the CPU
# time the process has used (user + system, all threads) over the measured seconds and counts
# its presents over the same stretch (through bench/present_probe). Needs Xvfb (it starts its
# own display).
set -euo pipefail
runs=${1:-5}
seconds=${2:-10}
build=${3:-build/default}
game=${GAME:-$build/src/app/sixsquares}
old=${OLD:-}
probe=$(realpath "$build/bench/libpresent_probe.so")
for f in "$game" "$probe" ${old:+"$old"}; do
    [ -e "$f" ] || { echo "missing $f (build the default preset first)" >&2; exit 2; }
done

# shellcheck source=workspace.sh
. "$(dirname "$0")/workspace.sh"
own_display
ticks=$(getconf CLK_TCK)

# cpu_ticks PID: user + system clock ticks of the whole process so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# monotonic: seconds on the clock the probe's log uses.
monotonic() { python3 -c 'import time; print(f"{time.monotonic():.6f}")'; }

# run NAME VSYNC COMMAND...: one idle run; appends "NAME cpu% presents/s" to the results.
run() {
    local name=$1 vsync=$2
    shift 2
    local log="$work/$name.log"
    rm -f "$log"
    SDL_RENDER_VSYNC=$vsync SDL_AUDIODRIVER=dummy PRESENT_LOG=$log LD_PRELOAD=$probe \
        "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 2
    local c0 t0 c1 t1
    c0=$(cpu_ticks "$pid")
    t0=$(monotonic)
    sleep "$seconds"
    c1=$(cpu_ticks "$pid")
    t1=$(monotonic)
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    for _ in $(seq 50); do [ -s "$log" ] && break; sleep 0.1; done
    awk -v name="$name" -v t0="$t0" -v t1="$t1" -v cpu="$(((c1 - c0)))" -v hz="$ticks" '
        $1 == "present" && $2 >= t0 && $2 < t1 { n++ }
        END { printf "%s %.1f %.1f\n", name, 100 * cpu / hz / (t1 - t0), n / (t1 - t0) }' \
        "$log" >>"$work/results"
}

for i in $(seq "$runs"); do
    run new 1 "$game" --data-dir "$work/new$i"
    [ -n "$old" ] && run old 1 "$old" --data-dir "$work/old$i"
    run new-novsync 0 "$game" --data-dir "$work/newn$i"
    [ -n "$old" ] && run old-novsync 0 "$old" --data-dir "$work/oldn$i"
done

awk -v runs="$runs" -v seconds="$seconds" '
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { cpu[$1, ++n[$1]] = $2; pps[$1, n[$1]] = $3; all[$1] = all[$1] " " $2 "%/" $3 }
    END {
        printf "the idle table, median of %d alternating runs of %d s (every run: cpu/presents a second):\n", runs, seconds
        split("new old new-novsync old-novsync", order, " ")
        for (o = 1; o <= 4; o++) {
            k = order[o]
            if (!(k in n)) continue
            for (i = 1; i <= n[k]; i++) { c[i] = cpu[k, i]; p[i] = pps[k, i] }
            mc[k] = median(c, n[k]); mp[k] = median(p, n[k])
            printf "  %-12s %6.1f %% of a core  %6.1f presents/s   (%s)\n", k, mc[k], mp[k], all[k]
        }
        if ("old" in n) {
            printf "  this build / the old one, vsync on:  cpu %.2fx, presents %.2fx, cpu per present %.2fx\n",
                mc["new"] / mc["old"], mp["new"] / mp["old"], (mc["new"] / mp["new"]) / (mc["old"] / mp["old"])
            printf "  this build / the old one, vsync off: cpu %.2fx, presents %.2fx\n",
                mc["new-novsync"] / mc["old-novsync"], mp["new-novsync"] / mp["old-novsync"]
        }
    }' "$work/results"
