#!/usr/bin/env bash
# What a large patch library costs at start: the application with the
# simulated amplifier (product 1) and the patches library brought in, once
# with 20 patch files in "Saved Patches" and once with 5,000 (4,500 of them
# in one folder, the rest in ten folders of 50), in the same run.
#
#   bench/patch_library_cpu.sh APP HIDSIM_LIBRARY
#
# For each library: the CPU-seconds of the whole process (user + system, all
# threads, from /proc/PID/stat) from its start until it is idle again, the
# seconds from bringing the library in until it is idle, and its open file
# count then, with the CPU-seconds of the local patches' scan thread
# ("LocalPatches") alone, which do not depend on how long the start took.
# "Idle" is the first IDLE_WINDOW seconds (default 2) in which
# the process used less than IDLE_SHARE (default 0.15) of one core: a Debug
# build idles at about 5 % on a loaded machine, a busy tree at 100 %. When
# the program logs that its local patches are listed ("Listed N files"),
# the log's times of that line and of the library coming in are printed
# too. Gives up after
# LIMIT seconds (default 120) and says so. RUNS (default 1) repeats the pair;
# COUNTS (default "20 5000") chooses the libraries.
# Needs an X display; runs itself under xvfb-run when there is none.
source "$(dirname "$0")/lib.sh"
bench_under_x "$0" "$@"

app="${1:?usage: $0 APP HIDSIM_LIBRARY}"
sim="${2:?usage: $0 APP HIDSIM_LIBRARY}"
window_s="${IDLE_WINDOW:-2}"
share="${IDLE_SHARE:-0.15}"
limit="${LIMIT:-120}"
runs="${RUNS:-1}"
hz="$(getconf CLK_TCK)"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# thread_ticks NAME: user + system ticks of the application's threads of
# that name (the local patches' scan thread is "LocalPatches").
thread_ticks() {
    local task total=0 rest
    for task in /proc/"$pid"/task/*; do
        [ "$(cat "$task/comm" 2>/dev/null)" = "$1" ] || continue
        rest="$(sed 's/^.*) //' "$task/stat")"
        set -- $rest
        total=$(( total + ${12} + ${13} ))
    done
    echo "$total"
}

# fill SAVED COUNT: COUNT patch files below SAVED (20: all at the top level;
# more: 4,500 in "Big", the rest 50 to a folder).
fill() {
    local saved="$1" count="$2" i f
    mkdir -p "$saved"
    if (( count <= 20 )); then
        for ((i = 0; i < count; i++)); do echo "<Sound/>" >"$saved/Patch $i.tarnw"; done
        return
    fi
    mkdir -p "$saved/Big"
    (cd "$saved/Big" && for ((i = 0; i < 4500; i++)); do echo "<Sound/>" >"Patch $i.tarnw"; done)
    for ((f = 0; f < (count - 4500) / 50; f++)); do
        mkdir -p "$saved/Set $f"
        (cd "$saved/Set $f" && for ((i = 0; i < 50; i++)); do echo "<Sound/>" >"Patch $i.tarnw"; done)
    done
}

# measure COUNT: one start with COUNT patch files; prints one line.
measure() {
    local count="$1" log="$home/app-$1.log" start_ms shown_ms wid tries last t0 t1 idle_ms fds
    rm -rf "$home/Documents" "$home/.config"
    fill "$home/Documents/Tarnowick/Saved Patches" "$count"
    : >"$home/control.txt"
    start_ms="$(now_ms)"
    PELLMARCH_SIM_PRODUCTS=1 PELLMARCH_SIM_RECORD="$home/record.txt" PELLMARCH_SIM_CONTROL="$home/control.txt" \
        LD_PRELOAD="$sim" "$app" >"$log" 2>&1 &
    pid=$!

    # Identified, then the library brought in as a user does (a double click
    # on the top bar's patch name), once the window is there.
    for ((tries = 0; tries < limit * 10; tries++)); do
        grep -qF " -- AMP CONNECTION -- Model: " "$log" 2>/dev/null && break
        sleep 0.1
    done
    grep -qF " -- AMP CONNECTION -- Model: " "$log" || { echo "$count files: the device was not identified" >&2; return 1; }
    for ((tries = 0; tries < 10; tries++)); do
        wid="$(xdotool search --onlyvisible --pid "$pid" --name '^Tarnowick Pellmarch$' 2>/dev/null | head -1)" || true
        if [ -n "$wid" ]; then
            eval "$(xdotool getwindowgeometry --shell "$wid")"
            xdotool mousemove --window "$wid" $((WIDTH / 2)) 25 click --repeat 2 1
            for ((t0 = 0; t0 < 50; t0++)); do
                grep -qF ", patchesPanel" "$log" && break 2
                sleep 0.1
            done
        else
            sleep 1
        fi
    done
    shown_ms="$(now_ms)"
    grep -qF ", patchesPanel" "$log" || echo "$count patch files: the library did not come in after 10 double clicks; measured from now"


    # Idle: a whole window of low CPU use.
    idle_ms=""
    while (( $(now_ms) - shown_ms < limit * 1000 )); do
        t0="$(bench_ticks "/proc/$pid/stat")"
        sleep "$window_s"
        t1="$(bench_ticks "/proc/$pid/stat")"
        if awk -v d="$((t1 - t0))" -v hz="$hz" -v w="$window_s" -v s="$share" 'BEGIN { exit !(d / hz < w * s) }'; then
            idle_ms=$(( $(now_ms) - $(awk -v w="$window_s" 'BEGIN { print int(w * 1000) }') ))
            break
        fi
    done
    fds="$(ls "/proc/$pid/fd" | wc -l)"
    scan_ticks="$(thread_ticks LocalPatches)"
    listed="$(grep -F "Listed " "$log" | grep -F "LocalPatches" | head -1 | sed 's/ -- .*//')" || true
    last="$(bench_ticks "/proc/$pid/stat")"
    if [ -z "$idle_ms" ]; then
        printf "%5d patch files: NOT idle %d s after the library came in; %.2f CPU-seconds so far, %d open files\n" \
            "$count" "$limit" "$(awk -v t="$last" -v hz="$hz" 'BEGIN { print t / hz }')" "$fds"
    else
        printf "%5d patch files: %.2f CPU-seconds from start to idle, idle %.1f s after the library came in (%.1f s after start), %d open files\n" \
            "$count" "$(awk -v t="$t0" -v hz="$hz" 'BEGIN { print t / hz }')" \
            "$(awk -v a="$idle_ms" -v b="$shown_ms" 'BEGIN { print (a - b) / 1000 }')" \
            "$(awk -v a="$idle_ms" -v b="$start_ms" 'BEGIN { print (a - b) / 1000 }')" "$fds"
    fi
    echo "      of which the local patches' scan thread: $(awk -v t="$scan_ticks" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }') CPU-seconds"
    [ -n "$listed" ] && echo "      (logged as listed at $listed; library came in at $(grep -F ", patchesPanel" "$log" | head -1 | sed 's/ -- .*//'))"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}

bench_home
for ((run = 1; run <= runs; run++)); do
    for count in ${COUNTS:-20 5000}; do measure "$count"; done
done
