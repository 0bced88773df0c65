#!/usr/bin/env bash
# A fresh build tree, as on a machine set up only to play (no GoogleTest, no Google Benchmark):
# it configures, with the tests left out; the target scripts/play.sh builds (six_app) builds
# everything `cmake --install` installs; and an install from a tree where some of it is not
# built stops before it copies anything, naming what is missing and the target that builds it.
#
# FreshBuildTest.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake=$1 source=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build

"$cmake" -S "$source" -B "$build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 ||
    fail "the configure without GoogleTest failed: $(tail -20 "$work/configure.log")"
grep -qx 'SIX_BUILD_TESTS:BOOL=OFF' "$build/CMakeCache.txt" || fail "the tests are not left out"
grep -q 'GoogleTest is not installed' "$work/configure.log" || fail "the configure does not say the tests are left out"

# What the install rules copy from the build tree is built by six_app.
for target in sixsquares six_icons six_manpage; do
    grep -q "^CMakeFiles/six_app.dir/all: .*/$target.dir/all\$" "$build/CMakeFiles/Makefile2" ||
        fail "six_app does not build $target"
done

# The program built, the icons and the man page not: nothing is installed.
mkdir -p "$build/src/app"
printf '#!/bin/sh\n' >"$build/src/app/sixsquares"
chmod +x "$build/src/app/sixsquares"
rc=0
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || fail "the install of a tree without its icons succeeded"
grep -q 'is not built, so nothing was installed' "$work/install.log" &&
    grep -q -- "--target six_app" "$work/install.log" ||
    fail "the install does not say what to build: $(cat "$work/install.log")"
[ -z "$(find "$work/prefix" -type f 2>/dev/null)" ] ||
    fail "a half-installed prefix: $(find "$work/prefix" -type f | head -5)"
echo "configured without GoogleTest; six_app builds what is installed; an unbuilt tree installs nothing"
