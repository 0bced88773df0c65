#!/usr/bin/env bash
# game-test.sh BUILD: the Windows game's own cases under Wine, each said with its result:
#   - the game in a window on a virtual display: it draws the table (its picture is kept as
#     BUILD/window-wine.png), a second game on its data folder is refused, and a close of the
#     window ends it with exit code 0 and the balance saved; the window's cases of the unit tests
#     on the renderer SDL picks there (at most one present a refresh);
#   - a save file another program holds open a moment: the open press's write waits for it;
#     held all along: the game keeps the balance, says so, and the file stays whole;
#   - a link planted in the save file's place: what it leads to is never written;
#   - a game killed mid-run (as TerminateProcess does): the next one starts on a whole file and
#     sweeps a dead writer's temporary away.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/windows}" && pwd)"
game="$build/src/app/sixsquares.exe"
tool="$build/tests/windows/wintool.exe"
wine="$root/scripts/windows/wine.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/sixsquares-game.XXXXXX")"
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "game test: $*" >&2
    exit 1
}
turn="$work/turn.txt"
printf 'wait 30\npress mosoc\nrelease mosoc\nwait 20\npress 100k\nrelease 100k\nrelease iconbau\nwait 30\npress mosoc\nrelease mosoc\nwait 90\ndump\n' >"$turn"
headless() { # data-dir [more...]
    local dir=$1
    shift
    "$wine" "$game" --headless --rng-seed 7 --clock "2026-01-29 20:00:00" --data-dir "$dir" "$@"
}
balance() { sed -n 's/^diem = //p' "$1/data4.ini"; }

# The window, on a virtual display of its own.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display="$(cat "$work/display")"
export DISPLAY=":$display"
mkdir -p "$work/window"
# SDL's own choice of video driver, whatever the caller set (CI sets the dummy one).
env -u SDL_VIDEODRIVER "$wine" "$game" --data-dir "$work/window" 2>"$work/window.err" &
windowed=$!
for _ in $(seq 1 60); do
    if "$wine" "$tool" shot "$work/window.bmp" >"$work/size" 2>/dev/null; then break; fi
    sleep 0.5
done
[ -s "$work/size" ] || fail "the game's window did not open: $(cat "$work/window.err")"
sleep 2 # the first frames, drawn
"$wine" "$tool" shot "$work/window.bmp" >"$work/size"
colours="$(python3 "$root/tests/windows/bmp2png.py" "$work/window.bmp" "$build/window-wine.png")"
[ "$colours" -gt 50 ] || fail "the window shows $colours colours: it drew no table"
echo "window: $(cat "$work/size" | tr ' ' x), $colours colours (BUILD/window-wine.png)"
if headless "$work/window" --script "$turn" 2>"$work/second.err"; then
    fail "a second game played on the window's data folder"
fi
grep -q "another game is already playing" "$work/second.err" ||
    fail "the second game said: $(cat "$work/second.err")"
echo "a second game on the window's folder: refused ($(cat "$work/second.err"))"
"$wine" "$tool" close
code=0
wait "$windowed" || code=$?
[ "$code" -eq 0 ] || fail "the closed window's game ended with exit code $code"
[ "$(balance "$work/window")" = 999 ] || fail "the windowed game saved no balance"
echo "the window closed: exit code 0, balance $(balance "$work/window") saved"
# The window's pacing on the renderer SDL picks on Windows (Direct3D), not SDL's dummy driver.
(cd "$build/tests/platform" && env -u SDL_VIDEODRIVER SIX_REAL_VIDEO=1 "$wine" ./platform_tests.exe \
    --gtest_filter='GameWindowTest.*' >"$work/pacing.out" 2>&1) ||
    fail "the window's pacing on the renderer SDL picks: $(grep -E 'Failure|actual' "$work/pacing.out" | head -n 4)"
grep -q '^\[  PASSED  \] [1-9]' "$work/pacing.out" || fail "no window case ran: $(tail -n 3 "$work/pacing.out")"
echo "the window's pacing on the renderer SDL picks: $(tail -n 1 "$work/pacing.out")"
unset DISPLAY

# A save file held open by another program: a moment, then all along.
mkdir -p "$work/held"
printf '[1]\ndiem = 5000\n' >"$work/held/data4.ini"
"$wine" "$tool" hold "$work/held/data4.ini" 1 >"$work/hold.out" &
holder=$!
while [ ! -s "$work/hold.out" ]; do sleep 0.1; done
headless "$work/held" --script "$turn" --dump "$work/held.dump" 2>"$work/held.err" ||
    fail "a save file held a moment stopped the game: $(cat "$work/held.err")"
wait "$holder"
[ "$(balance "$work/held")" != 5000 ] || fail "the open press's balance was not saved after the hold"
echo "a save file held open for a second: the write waited, balance $(balance "$work/held") saved"
before="$(cat "$work/held/data4.ini")"
"$wine" "$tool" hold "$work/held/data4.ini" 20 >"$work/hold.out" &
holder=$!
while [ ! -s "$work/hold.out" ]; do sleep 0.1; done
code=0
headless "$work/held" --script "$turn" --dump "$work/held2.dump" 2>"$work/held.err" || code=$?
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
[ "$code" -eq 1 ] || fail "a save file held all along: exit code $code, not 1"
grep -q "could not save the balance" "$work/held.err" || fail "the game said: $(cat "$work/held.err")"
[ "$(cat "$work/held/data4.ini")" = "$before" ] || fail "the held save file changed"
echo "a save file held all along: exit code 1, the file whole, the game said: $(head -n1 "$work/held.err")"

# A link planted in the save file's place (Wine shows a link as the file it leads to).
mkdir -p "$work/link"
printf 'precious\n' >"$work/precious.txt"
ln -s "$work/precious.txt" "$work/link/data4.ini"
code=0
headless "$work/link" --script "$turn" --dump "$work/link.dump" 2>"$work/link.err" || code=$?
[ "$(cat "$work/precious.txt")" = precious ] || fail "the write went through the planted link"
if [ -L "$work/link/data4.ini" ]; then what="left in place"; else what="replaced by a file of the game's"; fi
echo "a planted link: exit code $code, what it leads to untouched, the link $what"

# A game killed mid-run, then the next one on the same folder.
mkdir -p "$work/killed"
printf 'wait 100000\n' >"$work/long.txt"
headless "$work/killed" --script "$turn" --dump "$work/first.dump"
headless "$work/killed" --script "$work/long.txt" &
victim=$!
sleep 3
# The game's own process (Wine runs a Windows process as a process of its own): ended at once,
# as TerminateProcess ends it.
pkill -KILL -P "$victim" || fail "no running game to kill"
wait "$victim" 2>/dev/null || true
stale="$work/killed/data4.ini.tmp4000000.AAAAAAAAAAAA"
printf 'half a write' >"$stale"
headless "$work/killed" --script "$turn" --dump "$work/killed.dump" 2>"$work/killed.err" ||
    fail "the game after a kill did not run: $(cat "$work/killed.err")"
[ ! -e "$stale" ] || fail "a dead writer's temporary was not swept away"
echo "after a kill: the next game ran on a whole file (balance $(balance "$work/killed")), the dead writer's temporary swept away"
