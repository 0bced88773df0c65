#!/usr/bin/env bash
# Makes the Windows packages of a cross build: the package's folder (cmake --install, the
# program stripped), a zip of it and the NSIS installer, in BUILD/package. Both are made the same
# from the same sources: every file dated at the last commit, the zip's entries in name order.
#   package.sh BUILD    (default build/windows)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(cd "${1:-build/windows}" && pwd)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="sixsquares-$version-windows"
out="$build/package"
stage="$out/$name"
epoch="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)}"

rm -rf "$out"
mkdir -p "$out"
# (strip would date the program in its PE header; 0 stands for no date, as the linker leaves it)
SOURCE_DATE_EPOCH=0 cmake --install "$build" --prefix "$stage" --strip >/dev/null
find "$stage" -exec touch -h -d "@$epoch" {} +

# 7-Zip keeps only each file's modification time (no access or change time, which no touch can
# set), in the order of the list.
(cd "$out" && find "$name" -type f | LC_ALL=C sort >files.txt &&
    7z a -tzip -mx=9 -mtc=off -mta=off -mtm=on "$name.zip" @files.txt >/dev/null && rm files.txt)

makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$stage" -DVERSION="$version" \
    -DICON="$build/packaging/windows/sixsquares.ico" -DOUTFILE="$out/$name-setup.exe" \
    packaging/windows/installer.nsi >&2
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
