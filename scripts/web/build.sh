#!/usr/bin/env bash
# Installs what is missing, builds SDL2 and its companions for wasm (once; cached), builds the
# game for the page and lays the site out in build/web-site: the page, its loader, the manifest
# and icons, the service worker, and the game's .js, .wasm and .data, all stamped with one hash
# of the build. Prints the sizes the page transfers, raw and gzipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${SIX_JOBS:-8}"

bash scripts/install-deps.sh
bash scripts/web/install-deps.sh
t0=$SECONDS
prefix="$(bash scripts/web/build-sdl.sh)"
t1=$SECONDS

cmake --preset web-game -DSIX_WEB_SDL_PREFIX="$prefix" >/dev/null
# The data file and the pre-js are read at link time only: a change to them relinks.
touch -r "$(ls -t assets/*.json assets/images/* web/pre.js | head -n1)" build/web-game/.six-inputs
if [ build/web-game/.six-inputs -nt build/web-game/src/app/sixsquares.js ]; then
    rm -f build/web-game/src/app/sixsquares.js
fi
cmake --build --preset web-game -j"$jobs" --target sixsquares sixraster
t2=$SECONDS

site=build/web-site
rm -rf "$site"
mkdir -p "$site"
game=build/web-game/src/app
cp "$game/sixsquares.js" "$game/sixsquares.wasm" "$game/sixsquares.data" "$site/"
cp build/web-game/src/platform/sixraster.js build/web-game/src/platform/sixraster.wasm "$site/"
cp web/index.html web/manifest.webmanifest web/raster-worker.js "$site/"
# The page's words are the game's: assets/words.json built into the page's a11y.js.
python3 -c 'import json, sys
words = json.dumps(json.load(open("assets/words.json", encoding="utf-8")), ensure_ascii=False)
page = open("web/a11y.js", encoding="utf-8").read()
marker = "/*@WORDS@*/ {languages: [\"en\"], words: []}".replace(chr(34), chr(39))
assert marker in page
sys.stdout.write(page.replace(marker, words))' >"$site/a11y.js"
# The app icon the desktop installs, and PNGs of it for the home screens that take no SVG.
cp packaging/sixsquares.svg "$site/icon.svg"
for size in 192 512; do
    rsvg-convert -w "$size" -h "$size" packaging/sixsquares.svg -o "$site/icon-$size.png"
done
hash="$(cat "$site"/* web/loader.js web/sw.js | sha256sum | cut -c1-12)"
size_of() { stat -c %s "$site/$1"; }
sed -e "s/@BUILD_HASH@/$hash/" \
    -e "s/'sixsquares.wasm': 0/'sixsquares.wasm': $(size_of sixsquares.wasm)/" \
    -e "s/'sixsquares.data': 0/'sixsquares.data': $(size_of sixsquares.data)/" \
    -e "s/'sixraster.wasm': 0/'sixraster.wasm': $(size_of sixraster.wasm)/" \
    web/loader.js >"$site/loader.js"
sed -e "s/@BUILD_HASH@/$hash/" web/sw.js >"$site/sw.js"
echo "$hash" >"$site/build-hash.txt"

echo "== build $hash in $site (SDL2 and companions $((t1 - t0)) s, game $((t2 - t1)) s)"
total=0
total_gz=0
for f in index.html loader.js sixsquares.js sixsquares.wasm sixsquares.data raster-worker.js \
    sixraster.js sixraster.wasm; do
    raw=$(size_of "$f")
    gz=$(gzip -9 -c "$site/$f" | wc -c)
    total=$((total + raw))
    total_gz=$((total_gz + gz))
    printf '   %-18s %9d bytes, gzip %9d\n' "$f" "$raw" "$gz"
done
printf '   %-18s %9d bytes, gzip %9d\n' "first start" "$total" "$total_gz"
