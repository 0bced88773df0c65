#!/usr/bin/env bash
# Installs the Debian packages that are missing, only those.
#   install-deps.sh play    what building and playing the game need (the default)
#   install-deps.sh test    that, and what the tests, the sanitizer build, the fuzzers and the
#                           package checks need
# When something is missing and this user is neither root nor able to use sudo, it says so,
# names the packages and stops with exit code 1 before anything is changed.
set -euo pipefail

play=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libfontconfig-dev fonts-dejavu-core
    libsimpleini-dev libcli11-dev nlohmann-json3-dev
    librsvg2-bin help2man
)
test=(
    clang clang-format libclang-rt-14-dev
    libgtest-dev libbenchmark-dev
    libx11-dev xvfb xauth
    dpkg-dev appstream desktop-file-utils
)

case "${1:-play}" in
play) packages=("${play[@]}") ;;
test) packages=("${play[@]}" "${test[@]}") ;;
*)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi

command_line="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "This machine has no apt-get: install them (or what your system calls them) by hand." >&2
    exit 1
fi
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Installing them needs root or sudo, and $(id -un) is not root and has no sudo." >&2
        echo "As root, run:  $command_line" >&2
        echo "then run this script again." >&2
        exit 1
    fi
    echo "installing ${missing[*]} with sudo"
    # Asks for the password once, here, and stops before anything is changed when this user
    # may not use sudo.
    if ! sudo -v; then
        echo "Installing the missing packages needs root or sudo, and $(id -un) may not use sudo." >&2
        echo "As root, run:  $command_line" >&2
        echo "then run this script again." >&2
        exit 1
    fi
    sudo=(sudo)
else
    echo "installing ${missing[*]}"
fi
# Another install running (or the system's own updates) holds dpkg's lock: wait for it.
apt_wait=(-o DPkg::Lock::Timeout=900)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -q \
    --no-install-recommends "${missing[@]}"
