#!/usr/bin/env bash
# The game as installed: by `cmake --install --strip` into a temporary prefix, and from its
# Debian package unpacked with `dpkg-deb -x`, each stripped, with its copyright file in Debian's
# machine-readable format and the licence in its metainfo (the package's maintainer with an
# address). Each is started from another folder with the source tree
# (and the build tree) hidden behind an empty folder in a mount namespace of its own: headless
# for a few frames with a screenshot, and once in a window on a virtual display when Xvfb is
# there. That the hiding works is shown first: the bare program, which finds its assets only
# through the source tree, starts in the open and fails behind it, naming every place it
# looked in.
#
# InstallTest.sh [--no-package] CMAKE CPACK BUILD_DIR SOURCE_DIR APP_ID [XVFB]
# --no-package leaves out the package (a sanitizer build: the package would only hold the same
# instrumented program, stripped).
set -euo pipefail
package=1
if [ "${1:-}" = --no-package ]; then
    package=0
    shift
fi
cmake=$1 cpack=$2 build=$3 source=$4 app_id=$5 xvfb=${6:-}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
case "$work/" in "$source"/* | "$build"/*) fail "the temporary folder $work lies in the tree it hides" ;; esac

# hidden DIR COMMAND...: runs COMMAND in DIR with the source and build trees empty.
hide='
    src=$1 bld=$2 dir=$3
    shift 3
    mount -t tmpfs none "$src" || exit 125
    case "$bld/" in "$src"/*) ;; *) mount -t tmpfs none "$bld" || exit 125 ;; esac
    cd "$dir" && exec "$@"'
hidden() {
    local dir=$1
    shift
    unshare --user --map-root-user --mount -- sh -c "$hide" sh "$source" "$build" "$dir" "$@"
}
if ! unshare --user --map-root-user --mount -- sh -c "mount -t tmpfs none '$source'" 2>/dev/null; then
    echo "SKIP: this machine allows no mount namespace to hide the source tree in" >&2
    exit 77
fi

mkdir -p "$work/elsewhere" "$work/home"
export HOME=$work/home XDG_DATA_HOME=$work/xdg
unset SIX_ASSETS_DIR

# headless PROGRAM NAME: a few frames with a dump and a screenshot, from another folder.
headless() {
    local program=$1 name=$2 out=$work/$2.out
    printf 'wait 5\ndump\n' >"$work/$name.script"
    hidden "$work/elsewhere" "$program" --headless --rng-seed 7 --clock "2026-01-29 20:00:00" \
        --script "$work/$name.script" --frames 3 --screenshot "$work/$name.png" \
        >"$out" 2>"$work/$name.err" || fail "$name: the headless game ended with $?: $(cat "$work/$name.err")"
    grep -q '"kind":"toado"' "$out" || fail "$name: no dump of the table: $(head -c 300 "$out")"
    [ "$(head -c 8 "$work/$name.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "$name: the screenshot is no PNG"
    [ -s "$XDG_DATA_HOME/sixsquares/data4.ini" ] || fail "$name: no save file in the default data folder"
    rm -rf "$XDG_DATA_HOME"
}

# windowed PROGRAM NAME: the game in a window on the virtual display, ended by SIGTERM.
windowed() {
    local program=$1 name=$2
    [ -n "$xvfb_pid" ] || return 0
    # Started straight from this shell, so that the job's process is the game.
    unshare --user --map-root-user --mount -- sh -c "$hide" sh "$source" "$build" "$work/elsewhere" \
        env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
        "$program" 2>"$work/$name.err" &
    local pid=$!
    # Up to 30 s: a sanitizer build on a busy machine takes its time to start.
    for _ in $(seq 300); do
        [ -s "$XDG_DATA_HOME/sixsquares/data4.ini" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "$name: the window closed by itself: $(cat "$work/$name.err")"; }
    [ -s "$XDG_DATA_HOME/sixsquares/data4.ini" ] || fail "$name: the table in the window did not start"
    kill -TERM "$pid"
    local rc=0
    wait "$pid" || rc=$?
    [ "$rc" -eq 0 ] || fail "$name: the window ended with $rc on SIGTERM: $(cat "$work/$name.err")"
    rm -rf "$XDG_DATA_HOME"
}

if [ -n "$xvfb" ] && [ -x "$xvfb" ]; then
    for n in $(seq $((100 + $$ % 50)) 250); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        "$xvfb" ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
        if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
            display=:$n
            break
        fi
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    [ -n "$xvfb_pid" ] || fail "could not start Xvfb"
fi

# The files of an installed tree under ROOT.
check_files() {
    local root=$1 f size
    for f in bin/sixsquares share/sixsquares/layout.json share/sixsquares/images.json \
        share/sixsquares/fonts.json share/sixsquares/images/table.svg \
        "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
        "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man6/sixsquares.6.gz; do
        [ -s "$root/$f" ] || fail "$root/$f is not installed"
    done
    for size in 16 32 48 256; do
        f=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
        [ -s "$f" ] || fail "$f is not installed"
        # The width in the PNG header.
        [ "$(od -An -tu4 --endian=big -j16 -N4 "$f" | tr -d ' ')" = "$size" ] ||
            fail "$f is not $size pixels wide"
    done
    gzip -dc "$root/share/man/man6/sixsquares.6.gz" | grep -q 'assets' ||
        fail "the man page does not tell the options of --help"
    grep -q '<project_license>MIT</project_license>' "$root/share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo names no project licence"
    check_copyright "$root/share/doc/sixsquares/copyright"
    # Installed stripped (cmake --install --strip, and the package's own strip).
    readelf -S "$root/bin/sixsquares" | grep -qE '\.symtab|\.debug_' &&
        fail "$root/bin/sixsquares is not stripped"
    return 0
}

# A copyright file in Debian's machine-readable format: its header, a Files paragraph for every
# file, and the full text of every licence a Files paragraph names.
check_copyright() {
    local file=$1
    [ -s "$file" ] || fail "$file is not installed"
    head -1 "$file" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$file is not in the machine-readable format"
    grep -qx 'Files: \*' "$file" || fail "$file has no paragraph for every file"
    awk '
        /^$/ { files = 0 }
        /^Files:/ { files = 1 }
        /^License:/ {
            sub(/^License: */, "")
            if (files) { n = split($0, names, / and /); for (i = 1; i <= n; ++i) named[names[i]] = 1 }
            else { getline body; if (body ~ /^ /) texts[$0] = 1 }
        }
        END { for (l in named) if (!(l in texts)) { print l; bad = 1 } exit bad }
    ' "$file" >"$work/licences" || fail "$file names licences without their text: $(cat "$work/licences")"
}

# 1. The hiding hides: the bare program finds the source tree's assets in the open, none behind.
mkdir -p "$work/bare"
cp "$build/src/app/sixsquares" "$work/bare/"
"$work/bare/sixsquares" --headless --frames 1 --data-dir "$work/d0" >/dev/null 2>"$work/bare.err" ||
    fail "the bare program does not start in the open: $(cat "$work/bare.err")"
rc=0
hidden "$work/elsewhere" "$work/bare/sixsquares" --headless --frames 1 --data-dir "$work/d1" \
    >/dev/null 2>"$work/bare.err" || rc=$?
[ "$rc" -eq 1 ] || fail "the bare program ended with $rc behind the hiding, not 1: $(cat "$work/bare.err")"
[ "$(wc -l <"$work/bare.err")" -eq 1 ] || fail "more than one line: $(cat "$work/bare.err")"
for place in "$work/share/sixsquares" "$work/bare/assets" "$source/assets" "--assets DIR"; do
    grep -qF -- "$place" "$work/bare.err" || fail "the message does not name $place: $(cat "$work/bare.err")"
done

# 2. cmake --install into a prefix.
"$cmake" --install "$build" --prefix "$work/prefix" --strip >/dev/null
check_files "$work/prefix"
headless "$work/prefix/bin/sixsquares" prefix
windowed "$work/prefix/bin/sixsquares" prefix-window

# 3. The Debian package, unpacked.
if [ "$package" -eq 0 ]; then
    echo "installed into a prefix and started with $source hidden (no package in this build)"
    exit 0
fi
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -20 "$work/cpack.log")"
deb=$(find "$work/cpack" -maxdepth 1 -name 'sixsquares_*.deb' | head -1)
[ -n "$deb" ] || fail "cpack made no .deb: $(tail -5 "$work/cpack.log")"
dpkg-deb -f "$deb" Maintainer | grep -qE '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$' ||
    fail "the package's maintainer has no address: $(dpkg-deb -f "$deb" Maintainer)"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for p in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 \
    libfontconfig1 fonts-dejavu-core; do
    grep -qxF "$p" <<<"$names" || fail "the package does not depend on $p: $depends"
done
dpkg-deb -x "$deb" "$work/deb"
check_files "$work/deb/usr"
headless "$work/deb/usr/bin/sixsquares" deb
windowed "$work/deb/usr/bin/sixsquares" deb-window
echo "installed into a prefix and unpacked from $(basename "$deb"); each started with $source hidden"
