#!/usr/bin/env bash
# Installs what is missing, builds SDL2 and its companions for wasm (once; cached), builds the
# game for the page and lays the site out: the page, its loader, the manifest and icons, the
# service worker, and the game's .js, .wasm and .data, each asked for by its own content hash,
# with a brotli and a gzip copy of every file worth compressing. Two builds of one commit give
# the same bytes. Prints the sizes the page transfers, raw and compressed.
#
# The site is build/web-sites/<hash>; build/web-site is a link to the newest, swapped at once,
# so a server running on it never sees half a site. Two runs at once take turns (a lock on the
# build folder, and one on the wasm dependencies while they are checked or built).
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${SIX_JOBS:-8}"

mkdir -p build
exec 9>build/.web-build.lock
if ! flock -n 9; then
    echo "== another web build is running in this tree: waiting for it" >&2
    flock 9
fi

bash scripts/install-deps.sh
bash scripts/web/install-deps.sh
t0=$SECONDS
deps="${SIX_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/sixsquares-web}"
mkdir -p "$deps"
prefix="$(flock "$deps/.lock" bash scripts/web/build-sdl.sh)"
t1=$SECONDS

cmake --preset web-game -DSIX_WEB_SDL_PREFIX="$prefix" >/dev/null
# The data file and the pre-js files are read at link time only: a change to them relinks.
touch -r "$(ls -t assets/*.json assets/images/* web/pre.js web/compile-hints.js | head -n1)" build/web-game/.six-inputs
if [ build/web-game/.six-inputs -nt build/web-game/src/app/sixsquares.js ]; then
    rm -f build/web-game/src/app/sixsquares.js
fi
cmake --build --preset web-game -j"$jobs" --target sixsquares sixraster
t2=$SECONDS

sites=build/web-sites
mkdir -p "$sites"
site="$(mktemp -d "$sites/.new.XXXXXX")"
trap 'rm -rf "$site"' EXIT
chmod 755 "$site"
game=build/web-game/src/app
cp "$game/sixsquares.wasm" "$game/sixsquares.data" "$site/"
cp build/web-game/src/platform/sixraster.js build/web-game/src/platform/sixraster.wasm "$site/"
cp web/manifest.webmanifest "$site/"
# The raster worker's script is its store of kept rasters and its own, in one file.
cat web/raster-cache.js web/raster-worker.js >"$site/raster-worker.js"
# The page's words are the game's: assets/words.json built into the page's a11y.js.
python3 -c 'import json, sys
words = json.dumps(json.load(open("assets/words.json", encoding="utf-8")), ensure_ascii=False)
page = open("web/a11y.js", encoding="utf-8").read()
marker = "/*@WORDS@*/ {languages: [\"en\"], words: []}".replace(chr(34), chr(39))
assert marker in page
sys.stdout.write(page.replace(marker, words))' >"$site/a11y.js"
# The file packager names each link's data file with a random id; an id made from the data
# file's own bytes keeps two links of the same files the same build.
data_id="$(sha256sum "$site/sixsquares.data" | cut -c1-32 |
    sed -E 's/^(.{8})(.{4})(.{4})(.{4})(.{12})$/\1-\2-\3-\4-\5/')"
sed -E "s/\"package_uuid\":\"[0-9a-f-]{36}\"/\"package_uuid\":\"$data_id\"/" \
    "$game/sixsquares.js" >"$site/sixsquares.js"
grep -q "\"package_uuid\":\"$data_id\"" "$site/sixsquares.js" ||
    { echo "scripts/web/build.sh: no package id found in sixsquares.js" >&2; exit 1; }
# The script runs before the data file has come, and the packager would then fetch the file a
# second time: it takes the page's own fetch instead (Module.sixFetchPackage, web/loader.js).
fetch_own='if(!fetched)fetchRemotePackage(REMOTE_PACKAGE_NAME,REMOTE_PACKAGE_SIZE,'
fetch_page='if(!fetched)(Module["sixFetchPackage"]||fetchRemotePackage)(REMOTE_PACKAGE_NAME,REMOTE_PACKAGE_SIZE,'
[ "$(grep -cF "$fetch_own" "$site/sixsquares.js")" = 1 ] ||
    { echo "scripts/web/build.sh: the packager's fetch not found in sixsquares.js" >&2; exit 1; }
python3 -c 'import sys
path, old, new = sys.argv[1:]
text = open(path, encoding="utf-8").read()
open(path, "w", encoding="utf-8").write(text.replace(old, new))' "$site/sixsquares.js" "$fetch_own" "$fetch_page"
# The table's size and where each frame of each image lies in the data file, read from the data
# file itself and the packager's list of its files (in sixsquares.js), and whether a fresh
# table's first frame draws it, for the loader to start the first rasters before the game's
# code runs.
art="$(python3 - "$site" <<'PY'
import json, re, sys
site = sys.argv[1]
script = open(site + '/sixsquares.js', encoding='utf-8').read()
found = re.search(r'loadPackage\((\{"files":\[.*?\],"remote_package_size":\d+,'
                  r'"package_uuid":"[0-9a-f-]+"\})\)', script)
if not found:
    sys.exit('scripts/web/build.sh: no list of packaged files in sixsquares.js')
where = {f['filename']: (f['start'], f['end']) for f in json.loads(found.group(1))['files']}
data = open(site + '/sixsquares.data', 'rb').read()
def packaged(name):
    start, end = where[name]
    return json.loads(data[start:end].decode('utf-8'))
layout = packaged('/assets/layout.json')
# The files a fresh table's first frame draws (1) go to the workers before the others (0).
first = set(data[slice(*where['/assets/images/first-drawn.txt'])].decode('utf-8').split())
files = []
for image in packaged('/assets/images.json')['images']:
    for f in image['files']:
        if f.endswith('.svg'):
            path = '/assets/images/' + f
            files.append([path, *where[path], image['width'], image['height'],
                          1 if f in first else 0])
print(json.dumps({'table': [layout['width'], layout['height']], 'files': files},
                 separators=(',', ':')))
PY
)"
# The app icon the desktop installs, and PNGs of it for the home screens that take no SVG.
cp packaging/sixsquares.svg "$site/icon.svg"
for size in 192 512; do
    rsvg-convert -w "$size" -h "$size" packaging/sixsquares.svg -o "$site/icon-$size.png"
done

# Each of the game's files is asked for with the start of its own hash, so a browser may keep
# it for good, and a new build sends again only the files that changed.
size_of() { stat -c %s "$site/$1"; }
version_of() { sha256sum "$site/$1" | cut -c1-12; }
files=""
for f in sixsquares.js sixsquares.wasm sixsquares.data raster-worker.js sixraster.js \
    sixraster.wasm; do
    files="$files${files:+, }'$f': ['$(version_of "$f")', $(size_of "$f")]"
done
# The page's head asks at once for what the raster workers need for the first frame's art (the
# rasterizer's code and the data file), by the same versioned names as the loader
# (web/loader.js, versioned()), so that its requests find them there. The game's own script and
# wasm are left to the loader: asked for from the head as well, they slowed the workers' start
# (the first frame at 1x CPU came 50 to 110 ms later in alternating runs, at 4x no sooner).
preloads=""
for f in sixraster.wasm sixsquares.data; do
    preloads="$preloads<link rel=\"preload\" href=\"$f?v=$(version_of "$f")\" as=\"fetch\" crossorigin>"
done
sed -e "s|<!--@BUILD_PRELOADS@-->|$preloads|" web/index.html >"$site/index.html"
grep -q "@BUILD_" "$site/index.html" && { echo "scripts/web/build.sh: index.html kept a placeholder" >&2; exit 1; }
hash="$( (cd "$site" && cat index.html a11y.js manifest.webmanifest icon.svg icon-192.png icon-512.png) |
    cat - web/loader.js web/sw.js <(echo "$files") <(echo "$art") | sha256sum | cut -c1-12)"
sed -e "s/@BUILD_HASH@/$hash/" -e "s|{} // @BUILD_FILES@|{$files}|" \
    -e "s|null; // @BUILD_ART@|$art;|" web/loader.js >"$site/loader.js"
sed -e "s/@BUILD_HASH@/$hash/" -e "s|{} // @BUILD_FILES@|{$files}|" web/sw.js >"$site/sw.js"
for f in loader.js sw.js; do
    grep -q "@BUILD_" "$site/$f" && { echo "scripts/web/build.sh: $f kept a placeholder" >&2; exit 1; }
done
echo "$hash" >"$site/build-hash.txt"

# The compressed copies the server sends to a browser that takes them (no names or times in
# them, so they too are the same for the same files).
for f in index.html a11y.js loader.js sw.js manifest.webmanifest icon.svg sixsquares.js sixsquares.wasm \
    sixsquares.data raster-worker.js sixraster.js sixraster.wasm; do
    gzip -9 -n -c "$site/$f" >"$site/$f.gz" &
    brotli -q 11 -c "$site/$f" >"$site/$f.br" &
done
wait
t3=$SECONDS

# The new site under its hash (a build that gives the same files keeps the folder it had),
# then the link swapped to it in one step; the three newest sites are kept for servers still
# reading them.
if [ -d "$sites/$hash" ]; then
    rm -rf "$site"
else
    mv -T "$site" "$sites/$hash"
fi
trap - EXIT
touch "$sites/$hash"
if [ -d build/web-site ] && [ ! -L build/web-site ]; then
    rm -rf build/web-site # a site laid out by an older build
fi
ln -sfn "web-sites/$hash" "build/web-site.$$"
mv -T "build/web-site.$$" build/web-site
ls -1t "$sites" | grep -v '^\.' | tail -n +4 | while read -r old; do rm -rf "${sites:?}/$old"; done
site="$sites/$hash"

echo "== build $hash in build/web-site (SDL2 and companions $((t1 - t0)) s, game $((t2 - t1)) s," \
    "site $((t3 - t2)) s)"
total=0
total_gz=0
total_br=0
for f in index.html loader.js sixsquares.js sixsquares.wasm sixsquares.data raster-worker.js \
    sixraster.js sixraster.wasm; do
    raw=$(size_of "$f")
    gz=$(size_of "$f.gz")
    br=$(size_of "$f.br")
    total=$((total + raw))
    total_gz=$((total_gz + gz))
    total_br=$((total_br + br))
    printf '   %-18s %9d bytes, gzip %9d, brotli %9d\n' "$f" "$raw" "$gz" "$br"
done
printf '   %-18s %9d bytes, gzip %9d, brotli %9d\n' "first start" "$total" "$total_gz" "$total_br"
