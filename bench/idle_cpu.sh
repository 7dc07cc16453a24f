#!/usr/bin/env bash
# CPU time the application uses while it sits idle, from /proc/<pid>/stat
# (user + system time of all its threads), over a fixed window, against an
# empty JUCE window measured over the same window on the same display: the
# framework alone idles at about 1-2 % of a core (a v-blank timer per
# window), so only the ratio says what the application adds. The times the
# threads were woken are counted too: on a shared, loaded machine CPU time is
# noisy at this size, while the wake-ups of timers and polls are not.
#
#   bench/idle_cpu.sh APP [HIDSIM_LIBRARY [PRODUCT]]
#
# Without a library the application runs against the real hidapi and finds
# no device: the not-connected view. With the simulated-device library
# preloaded it finds the simulated PRODUCT (default 1), identifies it and
# reads its patches; the window is measured once that has settled.
# Needs an X display; runs itself under xvfb-run when there is none.
# Environment: IDLE_SECONDS (default 10), SETTLE_SECONDS (default 8, 15
# connected), RUNS (default 3; the medians are printed after the runs),
# EMPTY_WINDOW (the empty window program; by default found in the build
# folder that holds APP), THREADS=1 to print each thread's CPU time too,
# SIDE_PANEL=1 to open the side panel with the device settings page (with a
# simulated device) before measuring, POINTER=X,Y to move the pointer to that
# place of the screen before measuring (by default it stays where a fresh
# pointer stands, the screen's centre: with product 128 on the master strip's
# EQ button, whose tip then shows for the whole measurement).
source "$(dirname "$0")/lib.sh"
bench_under_x "$0" "$@"

app="${1:?usage: $0 APP [HIDSIM_LIBRARY [PRODUCT]]}"
sim="${2:-}"
product="${3:-1}"
seconds="${IDLE_SECONDS:-10}"
runs="${RUNS:-3}"
if [ -n "$sim" ]; then settle="${SETTLE_SECONDS:-15}"; else settle="${SETTLE_SECONDS:-8}"; fi

empty="${EMPTY_WINDOW:-$(bench_built_beside "$app" pellmarch_empty_window || true)}"
[ -x "$empty" ] || { echo "no empty window program: build pellmarch_empty_window or set EMPTY_WINDOW" >&2; exit 2; }

bench_home

# The empty window's process id, stopped at exit together with the application.
empty_pid=""
stop_both() {
    [ -n "$empty_pid" ] && kill "$empty_pid" 2>/dev/null || true
    [ -n "$empty_pid" ] && wait "$empty_pid" 2>/dev/null || true
    empty_pid=""
    bench_cleanup
}
trap stop_both EXIT

# wakeups PID: the times the process's threads went to sleep and were woken
# again (voluntary context switches, all threads): unlike CPU time, a count
# that hardly depends on how loaded the machine is.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

# thread_ticks PID: one "tid name ticks" line per thread.
thread_ticks() {
    local task
    for task in /proc/"$1"/task/*; do
        [ -r "$task/stat" ] || continue
        echo "${task##*/} $(tr ' ' '_' < "$task/comm") $(bench_ticks "$task/stat")"
    done
}

# open_side_panel PID PRODUCT: clicks the top bar's side panel button (its
# right-most slot; the bar ends where a cabinet simulator's patches panel
# begins) until the panel's red left edge shows, and lets it settle.
open_side_panel() {
    local wid bar_right try pixel
    wid="$(xdotool search --onlyvisible --pid "$1" --name '^Tarnowick Pellmarch$' | head -1)"
    [ -n "$wid" ] || { echo "no main window to open the side panel in" >&2; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    bar_right="$WIDTH"
    case "$2" in 128|144) bar_right=$((WIDTH - 250)) ;; esac
    for try in 1 2 3; do
        xdotool mousemove --window "$wid" $((bar_right - 35)) 25 click 1
        sleep 1.5
        pixel="$(import -window "$wid" -crop "1x1+$((WIDTH - 310))+300" txt:- 2>/dev/null | tail -1)"
        if [[ "$pixel" =~ srgb\(([0-9]+),([0-9]+),([0-9]+) ]] && (( BASH_REMATCH[1] > 150 && BASH_REMATCH[2] < 80 )); then
            xdotool mousemove --window "$wid" 5 "$((HEIGHT - 5))"
            sleep 2
            return 0
        fi
    done
    echo "the side panel did not open" >&2
    exit 1
}

if [ -n "$sim" ]; then
    state="connected (simulated product $product)"
    [ "${SIDE_PANEL:-0}" = 1 ] && state="$state, settings page open"
else
    state="not connected"
fi
hz="$(getconf CLK_TCK)"
results=()

for ((run = 1; run <= runs; run++)); do
    if [ -n "$sim" ]; then
        PELLMARCH_SIM_PRODUCTS="$product" LD_PRELOAD="$sim" "$app" >"$home/app.log" 2>&1 &
    else
        "$app" >"$home/app.log" 2>&1 &
    fi
    pid=$!
    "$empty" >"$home/empty.log" 2>&1 &
    empty_pid=$!

    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || { echo "the application ended early:" >&2; cat "$home/app.log" >&2; exit 1; }
    if [ -n "$sim" ] && [ "${SIDE_PANEL:-0}" = 1 ]; then
        open_side_panel "$pid" "$product"
    fi
    kill -0 "$empty_pid" 2>/dev/null || { echo "the empty window ended early:" >&2; cat "$home/empty.log" >&2; exit 1; }
    if [ -n "${POINTER:-}" ]; then
        xdotool mousemove "${POINTER%,*}" "${POINTER#*,}"
        sleep 2
    fi

    app_start="$(bench_ticks "/proc/$pid/stat")"
    empty_start="$(bench_ticks "/proc/$empty_pid/stat")"
    app_woken="$(wakeups "$pid")"
    empty_woken="$(wakeups "$empty_pid")"
    [ "${THREADS:-0}" = 1 ] && thread_ticks "$pid" >"$home/threads.start"
    start_ns="$(date +%s%N)"
    sleep "$seconds"
    app_end="$(bench_ticks "/proc/$pid/stat")"
    empty_end="$(bench_ticks "/proc/$empty_pid/stat")"
    app_woken=$(( $(wakeups "$pid") - app_woken ))
    empty_woken=$(( $(wakeups "$empty_pid") - empty_woken ))
    end_ns="$(date +%s%N)"
    if [ "${THREADS:-0}" = 1 ]; then
        thread_ticks "$pid" >"$home/threads.end"
        awk -v hz="$hz" 'NR == FNR { start[$1] = $3; next }
            { d = $3 - start[$1]; if (d > 0) printf "    thread %s (%s): %.2f s\n", $1, $2, d / hz }' \
            "$home/threads.start" "$home/threads.end"
    fi

    line="$(awk -v a="$((app_end - app_start))" -v e="$((empty_end - empty_start))" -v hz="$hz" \
        -v ns="$((end_ns - start_ns))" -v wa="$app_woken" -v we="$empty_woken" 'BEGIN {
        wall = ns / 1e9; pa = 100 * a / hz / wall; pe = 100 * e / hz / wall;
        printf "%.3f %.3f %.3f %.1f %.1f %.3f", pa, pe, (e > 0 ? pa / pe : 0), wa / wall, we / wall, (we > 0 ? wa / we : 0)
    }')"
    results+=("$line")
    set -- $line
    printf "run %d, %s: application %.2f %% of one core, empty window %.2f %%, ratio %.2f; wake-ups a second %.0f and %.0f, ratio %.2f\n" \
        "$run" "$state" "$1" "$2" "$3" "$4" "$5" "$6"

    stop_both
    trap stop_both EXIT
    home="$(mktemp -d)"
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    pid=""
done

printf '%s\n' "${results[@]}" | awk -v state="$state" -v n="$runs" '
    function median(v, count,   i, j, t) {
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        return count % 2 ? v[(count + 1) / 2] : (v[count / 2] + v[count / 2 + 1]) / 2
    }
    { a[NR] = $1; e[NR] = $2; r[NR] = $3; wa[NR] = $4; we[NR] = $5; wr[NR] = $6 }
    END {
        printf "idle CPU, %s, median of %d: application %.2f %% of one core, empty window %.2f %%, ratio %.2f\n",
               state, n, median(a, n), median(e, n), median(r, n)
        printf "wake-ups, %s, median of %d: application %.0f a second, empty window %.0f, ratio %.2f\n",
               state, n, median(wa, n), median(we, n), median(wr, n)
    }'
