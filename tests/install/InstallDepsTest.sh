#!/usr/bin/env bash
# scripts/install-deps.sh while another package manager holds its lock: it says it waits, and
# runs apt-get only once the lock is free. Nothing is installed: dpkg-query, sudo and apt-get are
# stand-ins that report every package missing and note when apt-get ran.
#
# InstallDepsTest.sh SOURCE_DIR
set -euo pipefail
source=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d)
holder=
cleanup() {
    if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'SH'
#!/bin/sh
exit 1
SH
cat >"$work/bin/sudo" <<'SH'
#!/bin/sh
[ "$1" = -v ] && exit 0
exec "$@"
SH
# apt-get notes each call, and whether the lock was still held then.
cat >"$work/bin/apt-get" <<SH
#!/bin/sh
if flock -n "$work/lock" true; then state=free; else state=held; fi
echo "\$state \$*" >>"$work/apt.log"
SH
chmod +x "$work/bin/"*

touch "$work/lock"
flock "$work/lock" sleep 3 &
holder=$!
for _ in $(seq 50); do
    flock -n "$work/lock" true || break
    sleep 0.1
done
flock -n "$work/lock" true && fail "the stand-in package manager did not take its lock"

rc=0
PATH="$work/bin:$PATH" SIX_PACKAGE_LOCKS="$work/lock" bash "$source/scripts/install-deps.sh" play \
    >"$work/out" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "install-deps.sh ended with $rc: $(cat "$work/out")"
grep -q "waiting for the package manager: .* holds $work/lock" "$work/out" ||
    fail "it did not say it waits: $(cat "$work/out")"
[ -s "$work/apt.log" ] || fail "apt-get never ran: $(cat "$work/out")"
grep -q '^held' "$work/apt.log" && fail "apt-get ran while the lock was held: $(cat "$work/apt.log")"
grep -q '^free .* update' "$work/apt.log" || fail "no apt-get update: $(cat "$work/apt.log")"
grep -q '^free .* install .*libsdl2-dev' "$work/apt.log" ||
    fail "no apt-get install of the missing packages: $(cat "$work/apt.log")"
echo "install-deps.sh waited for the lock, said so, then ran apt-get"
