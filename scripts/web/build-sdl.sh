#!/usr/bin/env bash
# Builds SDL2, SDL2_image (SVG through its own nanosvg), freetype, SDL2_ttf (no harfbuzz) and
# SDL2_mixer (WAV only) for WebAssembly from Debian's own source packages, with Debian's
# emscripten, into a cache folder that later runs reuse. Prints the prefix to build against.
#
# The source packages come from the same Debian archive the machine's apt already uses: its
# sources are read from /etc/apt, turned into deb-src entries in a private list inside the cache,
# and nothing under /etc/apt is changed.
#
#   SIX_WEB_DEPS   the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/sixsquares-web)
#   SIX_JOBS       parallel build jobs (default 8)
set -euo pipefail

cache="${SIX_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/sixsquares-web}"
jobs="${SIX_JOBS:-8}"
prefix="$cache/prefix"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Source package, then the CMake options of its wasm build, in build order (each finds the
# ones before it in the prefix).
packages=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer)
declare -A options=(
    [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
    [freetype]="-DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
-DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
    [libsdl2-image]="-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
-DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
-DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
-DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
-DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
-DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
    [libsdl2-ttf]="-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
-DSDL2TTF_HARFBUZZ=OFF"
    [libsdl2-mixer]="-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
-DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
-DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
-DSDL2MIXER_WAVE=ON"
)

for tool in emcmake emcc cmake apt-get dpkg-source; do
    if ! command -v "$tool" >/dev/null; then
        echo "scripts/web/build-sdl.sh: $tool is missing (scripts/web/install-deps.sh installs it)" >&2
        exit 1
    fi
done

# The stamp names the source versions and this script's own text, so a change to either
# rebuilds and nothing else does.
self_hash="$(sha256sum "$0" | cut -c1-16)"
emcc_version="$(emcc --version | head -n1)"
if [ -f "$prefix/.built" ] && [ "$(head -n1 "$prefix/.built")" = "$self_hash $emcc_version" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
start_all=$SECONDS

# A private apt state: deb-src entries for the archives already configured, own lists and cache.
apt_dir="$cache/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
fi
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.list; do
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
    sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
shopt -u nullglob
apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=$(id -un)"
)
echo "== source lists (private deb-src copy of the machine's apt sources)" >&2
apt-get "${apt_opts[@]}" -q update >&2

src_dir="$cache/src"
rm -rf "$src_dir" "$cache/build" "$prefix"
mkdir -p "$src_dir" "$cache/build" "$prefix"
(cd "$src_dir" && apt-get "${apt_opts[@]}" -q source "${packages[@]}" >&2)

for p in "${packages[@]}"; do
    start=$SECONDS
    tree="$(find "$src_dir" -mindepth 1 -maxdepth 1 -type d -name "$p-[0-9]*" | head -n1)"
    if [ -z "$tree" ]; then
        echo "scripts/web/build-sdl.sh: the source of $p did not unpack" >&2
        exit 1
    fi
    echo "== $(basename "$tree")" >&2
    b="$cache/build/$p"
    # shellcheck disable=SC2086 # the options are words
    emcmake cmake -S "$tree" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        ${options[$p]} >"$b.configure.log" 2>&1 ||
        { tail -n 30 "$b.configure.log" >&2; exit 1; }
    cmake --build "$b" -j"$jobs" >"$b.build.log" 2>&1 || { tail -n 30 "$b.build.log" >&2; exit 1; }
    cmake --install "$b" >"$b.install.log" 2>&1 || { tail -n 30 "$b.install.log" >&2; exit 1; }
    echo "   built in $((SECONDS - start)) s" >&2
done

# The sources and build trees are only needed to build; the prefix is what stays.
rm -rf "$src_dir" "$cache/build" "$apt_dir"
printf '%s\n' "$self_hash $emcc_version" "built in $((SECONDS - start_all)) s" >"$prefix/.built"
echo "== SDL2 and its companions for wasm built in $((SECONDS - start_all)) s into $prefix" >&2
echo "$prefix"
