#!/bin/sh
# Runs a test binary inside a private network namespace whose loopback device
# also holds 10.200.0.1, a host that is not loopback by its address but never
# leaves this machine. Exits 77 (skipped) where namespaces are not available.
set -eu
if ! unshare -rn true 2>/dev/null; then
    echo "SKIPPED: unshare -rn is not available here (user namespaces off?)"
    exit 77
fi
if ! command -v ip >/dev/null 2>&1; then
    echo "SKIPPED: the ip tool is not installed"
    exit 77
fi
exec unshare -rn sh -c 'ip addr add 10.200.0.1/32 dev lo && ip link set lo up && PELLMARCH_PRIVATE_NETWORK=1 exec "$@"' sh "$@"
