#!/usr/bin/env bash
# package-test.sh BUILD: the Windows packages of a cross build (scripts/windows/package.sh),
# checked from outside and run. The zip and the installer (unpacked by 7-Zip, since 32-bit Wine,
# which runs NSIS installers, is not on the machine) hold the same files as the package folder,
# byte for byte, and the installer its uninstaller and the plug-in of its choice between one user
# and all. Then the zip's game runs from a folder of its own with the
# source and build trees hidden (so its assets and font can only be its own): headless, with the
# data folder in the %APPDATA% of a Wine prefix of its own, as on a machine it is new to.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/windows}" && pwd)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="sixsquares-$version-windows"
stage="$build/package/$name"
work="$(mktemp -d "${TMPDIR:-/tmp}/sixsquares-package.XXXXXX")"
trap 'WINEPREFIX="$work/wine" wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "package test: $*" >&2
    exit 1
}
listing() { (cd "$1" && find . -type f | LC_ALL=C sort); }

for f in sixsquares.exe README.txt LICENSE.txt assets/layout.json assets/images.json "fonts/DejaVu Sans Bold.ttf" \
    licenses/libsdl2.txt licenses/fonts-dejavu-core.txt licenses/gcc-runtime-libstdc++.txt; do
    [ -f "$stage/$f" ] || fail "the package folder has no $f"
done
headers="$(x86_64-w64-mingw32-objdump -p "$stage/sixsquares.exe")"
imports="$(sed -n 's/^\tDLL Name: //p' <<<"$headers")"
for dll in $imports; do
    case "${dll,,}" in
    advapi32.dll | gdi32.dll | imm32.dll | kernel32.dll | msvcrt.dll | ole32.dll | oleaut32.dll | \
        setupapi.dll | shell32.dll | user32.dll | version.dll | winmm.dll) ;;
    *) fail "sixsquares.exe imports $dll, which is not one of Windows' own" ;;
    esac
done
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" ||
    fail "sixsquares.exe is not a windowed (GUI) program"
echo "package folder: $(listing "$stage" | wc -l) files; the program imports only $(echo $imports | wc -w) of Windows' own DLLs"

mkdir "$work/zip" "$work/setup"
7z x -y -o"$work/zip" "$build/package/$name.zip" >/dev/null
diff -r "$stage" "$work/zip/$name" >/dev/null || fail "the zip differs from the package folder"
7z x -y -o"$work/setup" "$build/package/$name-setup.exe" >/dev/null
# Besides the package's files: the uninstaller it writes, and the plug-ins of its pages, UserInfo
# among them, by which it tells whether it may install for all users.
for f in uninstall.exe '$PLUGINSDIR/UserInfo.dll' '$PLUGINSDIR/nsDialogs.dll'; do
    [ -f "$work/setup/$f" ] || fail "the installer has no $f"
done
rm -rf "$work/setup/uninstall.exe" "$work/setup/\$PLUGINSDIR"
[ "$(listing "$stage")" = "$(listing "$work/setup")" ] ||
    fail "the installer's files are not the package's: $(diff <(listing "$stage") <(listing "$work/setup") | head -n 5)"
diff -r "$stage" "$work/setup" >/dev/null || fail "an installer's file differs from the package's"
echo "zip and installer: the package's $(listing "$stage" | wc -l) files; the installer also writes its uninstaller"

# The zip's game, from a folder of its own, with the source and build trees hidden behind empty
# folders in a mount namespace of its own.
game="$work/zip/$name/sixsquares.exe"
export SIX_WINEPREFIX="$work/wine"
appdata="$SIX_WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming"
printf 'wait 30\npress mosoc\nrelease mosoc\nwait 20\npress 10k\nrelease 10k\nrelease iconbau\nwait 5\npress mosoc\nrelease mosoc\nwait 90\ndump\n' >"$work/turn.txt"
hide='src=$1 bld=$2 dir=$3; shift 3
mount -t tmpfs none "$src" || exit 125
case "$bld/" in "$src"/*) ;; *) mount -t tmpfs none "$bld" || exit 125 ;; esac
cd "$dir" && exec "$@"'
hidden() {
    unshare --user --map-root-user --mount -- sh -c "$hide" sh "$root" "$build" "$@"
}
wine=("$work/wine.sh")
cp "$root/scripts/windows/wine.sh" "$work/wine.sh"
if hidden "$work" test ! -e "$root/assets/layout.json"; then
    hidden "$work" "${wine[@]}" "$game" --headless --rng-seed 7 \
        --clock "2026-01-29 20:00:00" --script "$work/turn.txt" --dump "$work/turn.dump" ||
        fail "the zip's game did not run headless with the source tree hidden"
    where="with the source and build trees hidden"
else
    echo "(no mount namespace here: the zip's game runs with the source tree in view)"
    "${wine[@]}" "$game" --headless --rng-seed 7 \
        --clock "2026-01-29 20:00:00" --script "$work/turn.txt" --dump "$work/turn.dump" ||
        fail "the zip's game did not run headless"
    where="from a folder of its own"
fi
grep -q '"kind":"mosoc"' "$work/turn.dump" || fail "the zip's game wrote no dump"
[ -f "$appdata/sixsquares/data4.ini" ] || fail "the zip's game kept no data4.ini in its %APPDATA%\\sixsquares"
echo "the zip's game ran headless $where and saved in %APPDATA%\\sixsquares: $(tr '\n' ' ' <"$appdata/sixsquares/data4.ini" | cut -c1-40)..."
