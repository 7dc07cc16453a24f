#!/usr/bin/env bash
# What a second start waits while the running program judges a 4 MiB file
# handed over just before it (a patch piled up with a million empty
# elements, which it refuses), against a bare second start (nothing being
# judged), in alternating pairs on one display with an amplifier (product 1,
# simulated) plugged in: on a shared, loaded machine only the two side by
# side say what the judging adds. A second start's wait is from its start to
# its end, which comes once the running program has taken its file.
#
#   bench/second_start_beside_pile.sh APP HIDSIM_LIBRARY [PAIRS]
#
# Prints every pair with the load average at its start, then the medians of
# PAIRS (default 7) and their difference.
# Needs an X display; runs itself under xvfb-run when there is none.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
bench_under_x "$0" "$@"
pairs="${3:-7}"
source "$here/../tests/e2e/lib.sh"
e2e_begin "$1" "$2"
fixtures="$here/../tests/fixtures/patches"

pile="$E2E_HOME/Pile.tarnw"
further="$E2E_HOME/Further.tarnw"
awk '/^<Sound / { print; for (i = 0; i < 1000000; i++) printf "<e/>"; print "\r"; next } { print }' \
    "$fixtures/amplifier-1.tarnw" > "$pile"
(( $(stat -c %s "$pile") <= 4 * 1024 * 1024 )) || fail "the pile is past the size limit"
cp "$fixtures/amplifier-1.tarnw" "$further"

start_ready 1 "$E2E_HOME/sim"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
loads=0
refusals=0
bare=()
beside=()

# timed_further: the milliseconds the second start of the further file took.
timed_further() {
    local asked
    asked=$(now_ms)
    e2e_second_start "$further" >/dev/null 2>&1 || fail "the second start with the further file failed"
    echo $(( $(now_ms) - asked ))
}

further_loaded() {
    loads=$((loads + 1))
    e2e_wait_for "$log" " -- HANDED FILE -- Loaded $further" 60 "$loads" || fail "the further file was not loaded"
}

for ((p = 1; p <= pairs; p++)); do
    load="$(cut -d' ' -f1 /proc/loadavg)"

    ms=$(timed_further)
    further_loaded
    bare+=("$ms")

    e2e_second_start "$pile" >/dev/null 2>&1 || fail "the second start with the pile failed"
    ms=$(timed_further)
    refusals=$((refusals + 1))
    e2e_wait_for "$log" "Not loaded: $pile" 60 "$refusals" || fail "the pile was not refused"
    window "^Can't Open File\$"
    press_return "^Can't Open File\$"
    e2e_wait_alone "$pid" 20 || fail "the box for the pile did not close"
    further_loaded
    beside+=("$ms")

    echo "pair $p (load $load): bare ${bare[-1]} ms, beside the pile ${beside[-1]} ms"
done
stop

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
bare_median=$(median "${bare[@]}")
beside_median=$(median "${beside[@]}")
echo "median of $pairs: bare $bare_median ms, beside the pile $beside_median ms, difference $(awk -v a="$beside_median" -v b="$bare_median" 'BEGIN { print a - b }') ms"
