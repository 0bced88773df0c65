#!/usr/bin/env bash
# Installs what the Windows build and its tests need and is missing: Debian's MinGW-w64 cross
# compiler (posix threads) with its zlib, Wine to run the tests, makensis and 7-Zip for the
# installer and its test, the icon tools, dpkg-dev to unpack Debian's source packages of SDL2 and
# its companions, the header-only libraries and the font the package brings; and the native
# build's packages, since the replay test compares with the Linux binary.
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/install-deps.sh test
packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev libz-mingw-w64-dev
    wine wine64 nsis p7zip-full icoutils librsvg2-bin dpkg-dev fontconfig fonts-dejavu-core
    googletest xvfb xauth python3 util-linux
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null || ! sudo -v; then
        echo "scripts/windows/install-deps.sh: these Debian packages are missing: ${missing[*]}" >&2
        echo "  and this user is neither root nor may use sudo: as root, run" >&2
        echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "installing ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
