#!/usr/bin/env bash
# Time from the simulated device's unsolicited knob report to the amp panel's
# knob showing the new value, over many turns, in the real application.
#
#   bench/amp_panel_latency.sh APP HIDSIM_LIBRARY [TURNS]
#
# The simulator records when it queues each report ("knob 2 V at T", the
# monotonic clock in microseconds); the panel logs each time the device moves
# it ("Shows ... at T", the same clock). Turns are made one at a time: the
# next goes out once the panel has shown the last, so every report has its
# own line. Prints p50, p90, p99 and the maximum in milliseconds.
# Needs an X display; runs itself under xvfb-run when there is none.
source "$(dirname "$0")/lib.sh"
bench_under_x "$0" "$@"

app="${1:?usage: $0 APP HIDSIM_LIBRARY [TURNS]}"
sim="${2:?usage: $0 APP HIDSIM_LIBRARY [TURNS]}"
turns="${3:-200}"

bench_home

record="$home/record.txt"
control="$home/control.txt"
log="$home/app.log"
: >"$control"
PELLMARCH_SIM_PRODUCTS=1 PELLMARCH_SIM_RECORD="$record" PELLMARCH_SIM_CONTROL="$control" \
    LD_PRELOAD="$sim" "$app" >"$log" 2>&1 &
pid=$!

shows() { grep -cF " -- AMP PANEL -- Shows " "$log" 2>/dev/null || true; }

wait_shows() {
    local want="$1" i
    for ((i = 0; i < 1000; i++)); do
        (( $(shows) >= want )) && return 0
        sleep 0.01
    done
    echo "the panel did not show turn $want" >&2
    tail -20 "$log" >&2
    exit 1
}

# Identified and the patch reading over, then the current sound shown.
for ((i = 0; i < 600; i++)); do
    grep -qF "Name: Patch 128" "$log" && break
    sleep 0.05
done
echo "sound" >>"$control"
wait_shows 1
sleep 1

first=$(shows)
for ((n = 1; n <= turns; n++)); do
    # Consecutive values always differ, so every turn moves the knob.
    echo "knob 2 $((10 + (n * 37) % 100))" >>"$control"
    wait_shows $((first + n))
done

grep -F "knob 2 " "$record" | awk '{ print $5 }' >"$home/sent.txt"
grep -F " -- AMP PANEL -- Shows " "$log" | tail -n "$turns" | awk '{ print $NF }' >"$home/shown.txt"
paste "$home/sent.txt" "$home/shown.txt" | awk '{ print ($2 - $1) / 1000.0 }' | sort -g >"$home/ms.txt"

awk -v turns="$turns" '
    { v[NR] = $1 }
    END {
        if (NR != turns) { print "paired " NR " of " turns " turns" > "/dev/stderr"; exit 1 }
        i50 = int(0.50 * NR + 0.999); i90 = int(0.90 * NR + 0.999); i99 = int(0.99 * NR + 0.999)
        printf "report to knob, %d turns: p50 %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.3f ms, min %.3f ms\n",
               NR, v[i50], v[i90], v[i99], v[NR], v[1]
    }' "$home/ms.txt"
