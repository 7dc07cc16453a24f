#!/usr/bin/env bash
# Time from starting the application to its first window on the screen (the
# X server's map of it: the splash), against an empty JUCE window of the same
# build started the same way, in alternating pairs on one display: on a
# shared, loaded machine only the ratio of the two says what the application
# adds to what the framework alone costs.
#
#   bench/start_time.sh APP [PAIRS]
#
# The home is warm, as at every start but the first: each program has started
# once in it, untimed, before the pairs (settings, folders, desktop files and
# the system's file cache are there). Each pair starts both programs one
# after the other, the order swapped from pair to pair; each program is asked
# to quit as soon as its window is mapped, and the next starts once it has
# ended. Prints every pair with the load average at its start, then the
# medians of PAIRS (default 7), their ratio and the median of the pairs'
# ratios.
# Works with any build: the empty window and the watcher are found in the
# build folder that holds APP (build them: pellmarch_empty_window and
# pellmarch_first_window, built with -DPELLMARCH_TESTS=ON or
# -DPELLMARCH_BENCH=ON), or named by EMPTY_WINDOW and FIRST_WINDOW.
# Needs an X display; runs itself under xvfb-run when there is none.
source "$(dirname "$0")/lib.sh"
bench_under_x "$0" "$@"

app="${1:?usage: $0 APP [PAIRS]}"
pairs="${2:-7}"
bench_start_programs "$app"

bench_home
output="$home/programs.log"

# first_window PROGRAM [LINGER_MS]: milliseconds to PROGRAM's first mapped window.
first_window() {
    local ms
    if ! ms="$("$watch" --linger-ms "${2:-0}" "$1" 2>>"$output")"; then
        echo "$1 mapped no window:" >&2
        tail -20 "$output" >&2
        exit 1
    fi
    echo "$ms"
}

# The untimed first starts; the application stays until its start-up has
# ended (the main window shows 3 s in), so its home is written whole.
first_window "$app" 5000 >/dev/null
first_window "$empty" 1000 >/dev/null

results=()
for ((pair = 1; pair <= pairs; pair++)); do
    load="$(cut -d' ' -f1 /proc/loadavg)"
    if (( pair % 2 )); then
        a="$(first_window "$app")"
        e="$(first_window "$empty")"
    else
        e="$(first_window "$empty")"
        a="$(first_window "$app")"
    fi
    results+=("$a $e $load")
    awk -v n="$pair" -v a="$a" -v e="$e" -v l="$load" 'BEGIN {
        printf "pair %d: application %.0f ms, empty window %.0f ms, ratio %.2f (load %s)\n", n, a, e, a / e, l }'
done

printf '%s\n' "${results[@]}" | awk -v n="$pairs" -v app="$app" '
    function median(v, count,   i, j, t) {
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        return count % 2 ? v[(count + 1) / 2] : (v[count / 2] + v[count / 2 + 1]) / 2
    }
    { a[NR] = $1; e[NR] = $2; r[NR] = $1 / $2; l[NR] = $3 }
    END {
        ma = median(a, n); me = median(e, n)
        printf "first window, %s, median of %d pairs: application %.0f ms, empty window %.0f ms, ratio %.2f (median of the pairs\x27 ratios %.2f; load %.2f to %.2f, median %.2f)\n",
               app, n, ma, me, ma / me, median(r, n), lmin(l, n), lmax(l, n), median(l, n)
    }
    function lmin(v, count,   i, m) { m = v[1]; for (i = 2; i <= count; i++) if (v[i] < m) m = v[i]; return m }
    function lmax(v, count,   i, m) { m = v[1]; for (i = 2; i <= count; i++) if (v[i] > m) m = v[i]; return m }'
