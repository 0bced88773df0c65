#!/usr/bin/env bash
# Installs what is missing, then runs the web build's tests: the SDL-free libraries' unit tests
# compiled to wasm under node, the sounds of both builds compared, and the page in Chromium at
# phone size (a turn by taps, the save over a reload and over a tab closed right after an open
# press, audio from the first touch and the sound toggle, two tabs, offline starts, a new
# build, each file fetched once, safe areas and a phone held sideways, stalled downloads and
# failed keeps, the stores failing, and replay scripts against the native binary, which is built
# first for them, one of them compared at every frame), after the dev server's own test.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${SIX_JOBS:-8}"
bash scripts/install-deps.sh
bash scripts/web/install-deps.sh

echo "== native binary (the replay comparison)"
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target sixsquares

echo "== wasm unit tests under node"
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
ctest --preset web -j"$jobs"

echo "== the page's sounds are the desktop's, byte for byte"
sounds="$(mktemp -d)"
trap 'rm -rf "$sounds"' EXIT
build/default/src/app/sixsquares --export-sounds "$sounds/desktop" >/dev/null
mkdir -p "$sounds/page"
node --no-experimental-fetch build/web/src/sound/six_sound_dump.js "$sounds/page" >/dev/null
diff -r "$sounds/desktop" "$sounds/page"

echo "== the dev server against hostile requests"
(cd web/test && node --test serve.test.mjs)

echo "== the page in Chromium"
bash scripts/web/build.sh
(cd web/test && node --test --test-concurrency=1 page.test.mjs replay.test.mjs a11y.test.mjs)
