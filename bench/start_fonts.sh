#!/usr/bin/env bash
# The start against the number of fonts installed: the time to the first
# window (the X server's map of the splash) against an empty JUCE window of
# the same build, and the CPU time the application uses in its first 12 s,
# once in a home with the system's fonts only and once in a home whose
# ~/.fonts holds FONT_FILES more font files (as a desktop with a few font
# packages has). A start whose cost grows with the fonts installed shows here
# as a later first window and more CPU time in the second home.
#
#   bench/start_fonts.sh APP [PAIRS]
#
# First windows: PAIRS (default 7) alternating pairs per home, as
# bench/start_time.sh takes them, after one untimed start of each program in
# that home. CPU: RUNS (default 3) starts per home, each ended 12 s
# (CPU_SECONDS) after it began; user + system time of all the application's
# threads from /proc/<pid>/stat. Prints each measurement, then the medians.
# The extra font files are one copy of an installed font (FONT_SOURCE, by
# default the first .ttf under /usr/share/fonts) under FONT_FILES (default
# 1500) names, hard links where the file system allows: each is a font file
# of its own to whoever lists the folder.
# The empty window and the start watcher are found as bench/start_time.sh
# finds them (EMPTY_WINDOW and FIRST_WINDOW name them otherwise).
# Needs an X display; runs itself under xvfb-run when there is none.
source "$(dirname "$0")/lib.sh"
bench_under_x "$0" "$@"

app="${1:?usage: $0 APP [PAIRS]}"
pairs="${2:-7}"
runs="${RUNS:-3}"
cpu_seconds="${CPU_SECONDS:-12}"
font_files="${FONT_FILES:-1500}"
font_source="${FONT_SOURCE:-$(find /usr/share/fonts -type f -name '*.ttf' | sort | head -1)}"
bench_start_programs "$app"
[ -f "$font_source" ] || { echo "no font file to copy: set FONT_SOURCE" >&2; exit 2; }

bench_home
output="$home/programs.log"
hz="$(getconf CLK_TCK)"

# The two homes: the system's fonts only, and those with the extra files.
plain="$home/plain"
crowded="$home/crowded"
mkdir -p "$plain" "$crowded/.fonts"
cp "$font_source" "$crowded/.fonts/extra-0.ttf"
for ((i = 1; i < font_files; i++)); do
    ln "$crowded/.fonts/extra-0.ttf" "$crowded/.fonts/extra-$i.ttf" 2>/dev/null \
        || cp "$crowded/.fonts/extra-0.ttf" "$crowded/.fonts/extra-$i.ttf"
done

# in_home HOME COMMAND...: COMMAND with HOME and its XDG folders there.
in_home() {
    local h="$1"
    shift
    HOME="$h" XDG_CONFIG_HOME="$h/.config" XDG_DATA_HOME="$h/.local/share" "$@"
}

# first_window HOME PROGRAM [LINGER_MS]: milliseconds to PROGRAM's first mapped window.
first_window() {
    local ms
    if ! ms="$(in_home "$1" "$watch" --linger-ms "${3:-0}" "$2" 2>>"$output")"; then
        echo "$2 mapped no window:" >&2
        tail -20 "$output" >&2
        exit 1
    fi
    echo "$ms"
}

# cpu_of_start HOME: CPU seconds the application uses in its first cpu_seconds.
cpu_of_start() {
    local started used
    started="$(date +%s%N)"
    # Started as a command of its own, so that $! is the application.
    HOME="$1" XDG_CONFIG_HOME="$1/.config" XDG_DATA_HOME="$1/.local/share" "$app" >>"$output" 2>&1 &
    pid=$!
    # A fixed window of time is what is measured here.
    sleep "$(awk -v s="$cpu_seconds" -v t0="$started" -v t1="$(date +%s%N)" 'BEGIN { printf "%.3f", s - (t1 - t0) / 1e9 }')"
    kill -0 "$pid" 2>/dev/null || { echo "the application ended before ${cpu_seconds} s:" >&2; tail -20 "$output" >&2; exit 1; }
    used="$(bench_ticks "/proc/$pid/stat")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    awk -v t="$used" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }'
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "extra font files: $font_files copies of $font_source in the second home's ~/.fonts"

for name in plain crowded; do
    h="${!name}"
    # Untimed first starts: the home is written whole (settings, folders).
    first_window "$h" "$app" 5000 >/dev/null
    first_window "$h" "$empty" 1000 >/dev/null

    apps=() empties=()
    for ((pair = 1; pair <= pairs; pair++)); do
        load="$(cut -d' ' -f1 /proc/loadavg)"
        if (( pair % 2 )); then
            a="$(first_window "$h" "$app")"; e="$(first_window "$h" "$empty")"
        else
            e="$(first_window "$h" "$empty")"; a="$(first_window "$h" "$app")"
        fi
        apps+=("$a") empties+=("$e")
        awk -v w="$name" -v n="$pair" -v a="$a" -v e="$e" -v l="$load" 'BEGIN {
            printf "%s home, pair %d: application %.0f ms, empty window %.0f ms, ratio %.2f (load %s)\n", w, n, a, e, a / e, l }'
    done
    ma="$(printf '%s\n' "${apps[@]}" | median)"
    me="$(printf '%s\n' "${empties[@]}" | median)"

    cpus=()
    for ((run = 1; run <= runs; run++)); do
        c="$(cpu_of_start "$h")"
        cpus+=("$c")
        echo "$name home, run $run: ${c} CPU-s in the first ${cpu_seconds} s (load $(cut -d' ' -f1 /proc/loadavg))"
    done
    mc="$(printf '%s\n' "${cpus[@]}" | median)"

    awk -v w="$name" -v n="$pairs" -v ma="$ma" -v me="$me" -v r="$runs" -v mc="$mc" -v s="$cpu_seconds" 'BEGIN {
        printf "%s home: first window median of %d pairs: application %.0f ms, empty window %.0f ms, ratio %.2f; CPU in the first %d s, median of %d: %.2f CPU-s\n",
               w, n, ma, me, ma / me, s, r, mc }' | tee -a "$home/summary"
done

echo "summary:"
cat "$home/summary"
