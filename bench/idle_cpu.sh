#!/usr/bin/env bash
# CPU time the application uses while it sits idle, from /proc/<pid>/stat
# (user + system time of all its threads), over a fixed window.
#
#   bench/idle_cpu.sh APP [HIDSIM_LIBRARY [PRODUCT]]
#
# Without a library the application runs against the real hidapi and finds
# no device: the not-connected view. With the simulated-device library
# preloaded it finds the simulated PRODUCT (default 1), identifies it and
# reads its patches; the window is measured once that has settled.
# Needs an X display; runs itself under xvfb-run when there is none.
# Environment: IDLE_SECONDS (default 10), SETTLE_SECONDS (default 8, 15 connected).
source "$(dirname "$0")/lib.sh"
bench_under_x "$0" "$@"

app="${1:?usage: $0 APP [HIDSIM_LIBRARY [PRODUCT]]}"
sim="${2:-}"
product="${3:-1}"
seconds="${IDLE_SECONDS:-10}"
if [ -n "$sim" ]; then settle="${SETTLE_SECONDS:-15}"; else settle="${SETTLE_SECONDS:-8}"; fi

bench_home

if [ -n "$sim" ]; then
    PELLMARCH_SIM_PRODUCTS="$product" LD_PRELOAD="$sim" "$app" >"$home/app.log" 2>&1 &
    state="connected (simulated product $product)"
else
    "$app" >"$home/app.log" 2>&1 &
    state="not connected"
fi
pid=$!

sleep "$settle"
kill -0 "$pid" 2>/dev/null || { echo "the application ended early:" >&2; cat "$home/app.log" >&2; exit 1; }

ticks() {
    # Fields after the command name, which may hold blanks: utime is the
    # 12th and stime the 13th of those (14 and 15 of the whole line).
    local rest
    rest="$(sed 's/^.*) //' "/proc/$1/stat")"
    set -- $rest
    echo $(( ${12} + ${13} ))
}

hz="$(getconf CLK_TCK)"
start_ticks="$(ticks "$pid")"
start_ns="$(date +%s%N)"
sleep "$seconds"
end_ticks="$(ticks "$pid")"
end_ns="$(date +%s%N)"

awk -v t="$((end_ticks - start_ticks))" -v hz="$hz" -v ns="$((end_ns - start_ns))" -v state="$state" 'BEGIN {
    cpu = t / hz; wall = ns / 1e9;
    printf "idle CPU, %s: %.3f s of CPU in %.1f s = %.2f %% of one core\n", state, cpu, wall, 100 * cpu / wall
}'
