#!/usr/bin/env bash
# Installs what the web build needs and is missing: Debian's emscripten (with the JS modules it
# runs under node), Chromium for the page tests, dpkg-dev to unpack Debian's source packages of
# SDL2 and its companions, gzip and brotli for the site's compressed copies, flock, and the
# page test's npm modules.
set -euo pipefail
cd "$(dirname "$0")/../.."

packages=(emscripten chromium dpkg-dev nodejs npm gzip brotli cmake make librsvg2-bin fontconfig
    util-linux)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        # A node from elsewhere (with its own npm) serves as well as Debian's.
        if { [ "$p" = nodejs ] && command -v node >/dev/null; } ||
            { [ "$p" = npm ] && command -v npm >/dev/null; }; then
            continue
        fi
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then
            sudo=(sudo)
        else
            echo "scripts/web/install-deps.sh: these Debian packages are missing: ${missing[*]}" >&2
            echo "  and this user is neither root nor has sudo: install them as root, then run again" >&2
            exit 1
        fi
    fi
    # Another install running (or the system's own updates) holds dpkg's lock: wait for it.
    apt_wait=(-o DPkg::Lock::Timeout=900)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -q \
        --no-install-recommends "${missing[@]}"
fi

# The page test's modules, pinned by the lock file; only when the lock changed since the last run.
if [ -f web/test/package-lock.json ]; then
    stamp=web/test/node_modules/.six-lock
    if [ ! -f "$stamp" ] || ! cmp -s web/test/package-lock.json "$stamp"; then
        (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
        cp web/test/package-lock.json "$stamp"
    fi
fi
