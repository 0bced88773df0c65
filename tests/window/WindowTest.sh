#!/usr/bin/env bash
# The game's window on a virtual display with no window manager, on a landscape and a portrait
# screen: it opens at the largest table-shaped size within 90 % of the screen, centred; F11
# makes it cover the screen and draw there (the table in the middle, the darkened wooden
# frame in the bars, no black), Escape puts it back; --fullscreen starts covering the screen.
#
# WindowTest.sh GAME XVFB XPROBE LAYOUT
set -euo pipefail
game=$1 xvfb=$2 xprobe=$3 layout=$4

# The table's size from the layout file.
table_w=$(sed -n 's/^ *"width": *\([0-9.]*\).*/\1/p' "$layout" | head -n 1)
table_h=$(sed -n 's/^ *"height": *\([0-9.]*\).*/\1/p' "$layout" | head -n 1)
# windowed SW SH: "W H X Y" of the window the game opens on a screen of that size, the largest
# table-shaped size within 90 % of it, centred.
windowed() {
    awk -v sw="$1" -v sh="$2" -v tw="$table_w" -v th="$table_h" 'BEGIN {
        k = sw * 0.9 / tw; if (sh * 0.9 / th < k) k = sh * 0.9 / th
        w = int(tw * k + 1e-9); h = int(th * k + 1e-9)
        printf "%d %d %d %d", w, h, int((sw - w) / 2), int((sh - h) / 2) }'
}

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/game.err" ] && echo "the game said: $(cat "$work/game.err")" >&2
    exit 1
}
work=$(mktemp -d)
xvfb_pid= game_pid=
stop() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    game_pid= xvfb_pid=
    return 0
}
trap 'stop; rm -rf "$work"' EXIT

# screen WxH: a fresh virtual display of that size.
screen() {
    local n
    for n in $(seq $((260 + $$ % 50)) 400); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        "$xvfb" ":$n" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
        if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
            export DISPLAY=:$n
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    fail "could not start Xvfb"
}

start() {
    env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
        "$game" --data-dir "$work/data" "$@" 2>"$work/game.err" &
    game_pid=$!
}

# expect_geometry "W H X Y" WHAT: waits up to 30 s for the window to have that geometry (a
# sanitizer build on a busy machine is slow to start).
expect_geometry() {
    local got=
    for _ in $(seq 300); do
        got=$("$xprobe" geometry 2>/dev/null || true)
        [ "$got" = "$1" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "$2: the game ended"
        sleep 0.1
    done
    fail "$2: the window is '$got', not '$1' (width height x y)"
}

# expect_pixel X Y TEST WHAT: waits up to 15 s for the colour at X Y to pass TEST, a shell test
# of $r, $g and $b.
expect_pixel() {
    local r g b
    for _ in $(seq 150); do
        read -r r g b < <("$xprobe" pixel "$1" "$2")
        if eval "$3"; then return 0; fi
        sleep 0.1
    done
    fail "$4: the screen at $1,$2 is $r $g $b"
}
table='[ $((r + g + b)) -gt 60 ]'                            # the table (felt or lacquer), not a black window
frame='[ "$r" -gt 20 ] && [ "$r" -gt "$g" ] && [ "$g" -gt "$b" ] && [ "$r" -lt 120 ]' # dark wood

# A landscape screen: the table fills 90 % of the height.
screen 1920x1080
start
expect_geometry "$(windowed 1920 1080)" "landscape, windowed"
expect_pixel 960 540 "$table" "landscape, windowed"
"$xprobe" key F11
expect_geometry "1920 1080 0 0" "landscape, after F11"
expect_pixel 960 540 "$table" "landscape, fullscreen, the middle"
expect_pixel 100 540 "$frame" "landscape, fullscreen, the left bar"
expect_pixel 1820 540 "$frame" "landscape, fullscreen, the right bar"
"$xprobe" key Escape
expect_geometry "$(windowed 1920 1080)" "landscape, after Escape"
expect_pixel 960 540 "$table" "landscape, windowed again"
"$xprobe" key F11
expect_geometry "1920 1080 0 0" "landscape, after F11 again"
"$xprobe" key F11
expect_geometry "$(windowed 1920 1080)" "landscape, after F11 a third time"
stop

# A portrait screen, started in fullscreen: the table covers it, and Escape leaves a window of
# 90 % of it each way.
screen 1080x1920
start --fullscreen
expect_geometry "1080 1920 0 0" "portrait, --fullscreen"
expect_pixel 540 960 "$table" "portrait, fullscreen"
"$xprobe" key Escape
expect_geometry "$(windowed 1080 1920)" "portrait, after Escape"
expect_pixel 540 960 "$table" "portrait, windowed"
stop
echo "windowed, F11, Escape and --fullscreen on 1920x1080 and 1080x1920 screens"
