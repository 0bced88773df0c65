#!/usr/bin/env bash
# Builds the static libraries the Windows game links, from Debian's own source packages with
# Debian's MinGW-w64, into a cache folder that later runs reuse: SDL2, freetype and libpng (on
# Debian's MinGW zlib), harfbuzz, SDL2_image (PNG, and SVG through its own rasterizer), SDL2_ttf
# and SDL2_mixer (WAV only). Each source package's licence is kept in the prefix's licenses/.
# Prints the prefix to build against.
#
# The source packages come from the archive the machine's apt already uses: its sources are read
# from /etc/apt, turned into deb-src entries in a private list inside the cache, and nothing
# under /etc/apt is changed.
#
#   SIX_WINDOWS_DEPS   the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/sixsquares-windows)
#   SIX_JOBS           parallel build jobs (default 6)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$here/../../cmake/windows-toolchain.cmake"
cache="${SIX_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/sixsquares-windows}"
jobs="${SIX_JOBS:-6}"
prefix="$cache/prefix"

# Source package, then the CMake options of its build, in build order (each finds the ones
# before it in the prefix).
packages=(libsdl2 freetype libpng1.6 harfbuzz libsdl2-image libsdl2-ttf libsdl2-mixer)
declare -A options=(
    [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
    [freetype]="-DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
-DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
    [libpng1.6]="-DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF"
    [harfbuzz]="-DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
-DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_UTILS=OFF \
-DHB_HAVE_UNISCRIBE=OFF -DHB_HAVE_DIRECTWRITE=OFF -DHB_HAVE_GDI=OFF -DHB_HAVE_INTROSPECTION=OFF"
    [libsdl2-image]="-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
-DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF \
-DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
-DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
-DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
-DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
-DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
    [libsdl2-ttf]="-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
-DSDL2TTF_HARFBUZZ=ON"
    [libsdl2-mixer]="-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
-DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
-DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
-DSDL2MIXER_WAVE=ON"
)

for tool in x86_64-w64-mingw32-g++-posix cmake apt-get dpkg-source; do
    if ! command -v "$tool" >/dev/null; then
        echo "scripts/windows/build-deps.sh: $tool is missing (scripts/windows/install-deps.sh installs it)" >&2
        exit 1
    fi
done

# The stamp names this script's and the toolchain file's text and the compiler, so a change to
# any of them rebuilds and nothing else does.
self_hash="$(cat "$0" "$toolchain" | sha256sum | cut -c1-16)"
cc_version="$(x86_64-w64-mingw32-gcc-posix --version | head -n1)"
if [ -f "$prefix/.built" ] && [ "$(head -n1 "$prefix/.built")" = "$self_hash $cc_version" ]; then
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
mkdir -p "$src_dir" "$cache/build" "$prefix/licenses"
# The newest version of each, or when the archive cannot serve that one (a mirror that lags behind
# its own index), the newest it can.
for p in "${packages[@]}"; do
    fetched=0
    for v in "" $(apt-cache "${apt_opts[@]}" showsrc "$p" | sed -n 's/^Version: //p' | sort -rV); do
        if (cd "$src_dir" && apt-get "${apt_opts[@]}" -q source "$p${v:+=$v}" >&2); then
            fetched=1
            break
        fi
    done
    if [ "$fetched" -eq 0 ]; then
        echo "scripts/windows/build-deps.sh: no version of the source package $p could be fetched" >&2
        exit 1
    fi
done

for p in "${packages[@]}"; do
    start=$SECONDS
    tree="$(find "$src_dir" -mindepth 1 -maxdepth 1 -type d -name "$p-[0-9]*" | head -n1)"
    if [ -z "$tree" ]; then
        echo "scripts/windows/build-deps.sh: the source of $p did not unpack" >&2
        exit 1
    fi
    echo "== $(basename "$tree")" >&2
    b="$cache/build/$p"
    # shellcheck disable=SC2086 # the options are words
    cmake -S "$tree" -B "$b" --toolchain "$toolchain" -DSIX_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" ${options[$p]} >"$b.configure.log" 2>&1 ||
        { tail -n 30 "$b.configure.log" >&2; exit 1; }
    cmake --build "$b" -j"$jobs" >"$b.build.log" 2>&1 || { tail -n 30 "$b.build.log" >&2; exit 1; }
    cmake --install "$b" >"$b.install.log" 2>&1 || { tail -n 30 "$b.install.log" >&2; exit 1; }
    cp "$tree/debian/copyright" "$prefix/licenses/$p.txt"
    echo "   built in $((SECONDS - start)) s" >&2
done

# The sources and build trees are only needed to build; the prefix is what stays.
rm -rf "$src_dir" "$cache/build" "$apt_dir"
printf '%s\n' "$self_hash $cc_version" "built in $((SECONDS - start_all)) s" >"$prefix/.built"
echo "== the static libraries for Windows built in $((SECONDS - start_all)) s into $prefix" >&2
echo "$prefix"
