#!/usr/bin/env bash
# Runs a Windows program under Wine in a Wine prefix of our own, quietly: the emulator the cross
# build's tests run under (cmake/windows-toolchain.cmake) and what the Windows scripts start the
# game with. The first run makes the prefix (without the .NET and web-view installers that would
# ask for a download).
#   SIX_WINEPREFIX   the Wine prefix (default ${XDG_CACHE_HOME:-~/.cache}/sixsquares-windows/wine)
set -euo pipefail
export WINEPREFIX="${SIX_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/sixsquares-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
fi
exec wine "$@"
