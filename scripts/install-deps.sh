#!/usr/bin/env bash
# Installs the Debian packages that are missing, only those.
#   install-deps.sh play    what building and playing the game need (the default)
#   install-deps.sh test    that, and what the tests, the sanitizer build, the fuzzers and the
#                           package checks need
# When something is missing and this user is neither root nor able to use sudo, it says so,
# names the packages and stops with exit code 1 before anything is changed. While another
# package manager is at work (an update, unattended upgrades), it waits for it and says so, up to
# SIX_LOCK_WAIT seconds (default 1800).
set -euo pipefail

play=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libfontconfig-dev fonts-dejavu-core
    libcli11-dev nlohmann-json3-dev
    librsvg2-bin help2man
)
test=(
    clang clang-format libclang-rt-14-dev
    libgtest-dev libbenchmark-dev
    libx11-dev xvfb xauth xfonts-base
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

# The locks dpkg and apt take; SIX_PACKAGE_LOCKS names others (the tests' own).
read -r -a locks <<<"${SIX_PACKAGE_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}"
patience="${SIX_LOCK_WAIT:-1800}"

# Prints "FILE PID" of the first lock some process holds, or fails when none is held.
held_lock() {
    local f inode pid
    for f in "${locks[@]}"; do
        inode=$(stat -L -c %i "$f" 2>/dev/null) || continue
        # /proc/locks: "1: POSIX  ADVISORY  WRITE 1234 08:01:123456 0 EOF", the holder's pid
        # before the file's device and inode.
        pid=$(grep -oE "[-0-9]+ [0-9a-f]+:[0-9a-f]+:$inode " /proc/locks 2>/dev/null | head -1 | cut -d' ' -f1)
        if [ -n "$pid" ]; then
            echo "$f $pid"
            return 0
        fi
    done
    return 1
}

wait_for_package_manager() {
    local held waited=0 f pid name
    while held=$(held_lock); do
        read -r f pid <<<"$held"
        name=$(cat "/proc/$pid/comm" 2>/dev/null || echo "another program")
        if [ "$waited" -eq 0 ]; then
            echo "waiting for the package manager: $name (process $pid) holds $f" >&2
        elif [ $((waited % 30)) -eq 0 ]; then
            echo "still waiting for $name (process $pid), ${waited}s so far" >&2
        fi
        if [ "$waited" -ge "$patience" ]; then
            echo "$name (process $pid) still holds $f after ${waited}s: run this script again once it is done." >&2
            exit 1
        fi
        sleep 1
        waited=$((waited + 1))
    done
    [ "$waited" -eq 0 ] || echo "the package manager is free after ${waited}s" >&2
}

# apt waits too, should another one start between the check and its own lock.
apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$patience")
wait_for_package_manager
"${sudo[@]}" "${apt_get[@]}" update -q
wait_for_package_manager
"${sudo[@]}" "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
