# Shared helpers for the end-to-end scripts. Each test runs the app with a
# HOME of its own so it never touches the user's settings or documents.
# A script that preloads the simulated device fails at its end when the
# device got a message it did not expect (the stand-in writes those to
# PELLMARCH_SIM_UNEXPECTED), whatever else it checked.
set -euo pipefail

# xdotool's search asks every window for its attributes; a window that
# closes in the middle of that makes the whole search fail with an X error
# (BadWindow), however unrelated the window was. Every script's searches go
# through this stand-in, which searches again when that happens; whatever
# else the search says or returns is passed on as it is.
xdotool() {
    [ "${1:-}" = search ] || { command xdotool "$@"; return; }
    local errors out status try
    errors="$(mktemp)"
    for try in 1 2 3 4 5; do
        status=0
        out="$(command xdotool "$@" 2>"$errors")" || status=$?
        grep -qE "X Error|BadWindow" "$errors" || break
        sleep 0.1
    done
    cat "$errors" >&2
    rm -f "$errors"
    [ -z "$out" ] || printf '%s\n' "$out"
    return "$status"
}

e2e_setup() {
    E2E_HOME="$(mktemp -d)"
    export HOME="$E2E_HOME"
    export XDG_CONFIG_HOME="$E2E_HOME/.config"
    export XDG_RUNTIME_DIR="$E2E_HOME/run"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    export PELLMARCH_SIM_UNEXPECTED="$E2E_HOME/sim-unexpected.txt"
    E2E_PIDS=()
    trap e2e_teardown EXIT
}

# e2e_sim_files DIR: where one run of the app with the simulated device keeps
# its files: the simulator's record ($record), the control file it reads
# ($control, emptied) and the app's output ($log).
e2e_sim_files() {
    mkdir -p "$1"
    record="$1/record.txt"
    control="$1/control.txt"
    log="$1/app.log"
    : >"$control"
}

# e2e_launch APP SIM_LIBRARY PRODUCTS: starts APP against the simulated
# PRODUCTS (the library preloaded), recording into the files e2e_sim_files
# named; sets pid and leaves the process to the teardown.
e2e_launch() {
    PELLMARCH_SIM_PRODUCTS="$3" PELLMARCH_SIM_RECORD="$record" PELLMARCH_SIM_CONTROL="$control" \
        LD_PRELOAD="$2" "$1" >"$log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
}

e2e_teardown() {
    local status=$?
    for pid in "${E2E_PIDS[@]:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    # The folder goes once the programs have stopped writing into it.
    for pid in "${E2E_PIDS[@]:-}"; do
        [ -n "$pid" ] && e2e_wait_exit "$pid" 10 2>/dev/null || true
    done
    e2e_check_unexpected || status=1
    rm -rf "$E2E_HOME"
    exit "$status"
}

# e2e_check_unexpected: fails, listing them, when the simulated device got
# messages it did not expect.
e2e_check_unexpected() {
    [ -s "${PELLMARCH_SIM_UNEXPECTED:-}" ] || return 0
    echo "the simulated device got $(wc -l < "$PELLMARCH_SIM_UNEXPECTED") message(s) it did not expect:" >&2
    cat "$PELLMARCH_SIM_UNEXPECTED" >&2
    return 1
}

# e2e_limit SECONDS: a wait's limit stretched by PELLMARCH_E2E_TIME_SCALE
# (a whole number, default 1), for builds that run many times slower, such as
# the sanitizer builds. The waits below take their limits through it.
e2e_limit() {
    echo $(( $1 * ${PELLMARCH_E2E_TIME_SCALE:-1} ))
}

# e2e_wait_window NAME SECONDS: waits until a visible window with that name shows.
e2e_wait_window() {
    local name="$1" limit
    limit="$(e2e_limit "$2")"
    local end=$((SECONDS + limit))
    while :; do
        if xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; then
            return 0
        fi
        (( SECONDS < end )) || break
        sleep 0.1
    done
    echo "window '$name' did not show within ${limit}s" >&2
    return 1
}

# e2e_wait_exit PID SECONDS: waits for a process to end; fails if it does not.
e2e_wait_exit() {
    local pid="$1" limit i
    limit="$(e2e_limit "$2")"
    for ((i = 0; i < limit * 10; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    echo "process $pid still running after ${limit}s" >&2
    # Where it hangs, when a debugger can tell.
    if command -v gdb >/dev/null 2>&1; then
        timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt 30" 2>/dev/null | grep -E "^(Thread|#)" | head -300 >&2 || true
    fi
    return 1
}

# e2e_wait_for FILE PATTERN SECONDS [COUNT]: waits for COUNT (default 1) lines
# holding PATTERN (a fixed string) in FILE; on failure shows the file's end.
e2e_wait_for() {
    local file="$1" pattern="$2" limit count="${4:-1}" found
    limit="$(e2e_limit "$3")"
    local end=$((SECONDS + limit))
    while :; do
        found=$(grep -cF -- "$pattern" "$file" 2>/dev/null) || true
        (( ${found:-0} >= count )) && return 0
        (( SECONDS < end )) || break
        sleep 0.1
    done
    echo "no '$pattern' in $file within ${limit}s" >&2
    echo "--- $file (last lines):" >&2; tail -60 "$file" >&2 || true
    return 1
}

# e2e_shoot_window NAME FILE: writes a PNG picture of the first visible
# window with that name.
e2e_shoot_window() {
    local wid
    wid="$(xdotool search --onlyvisible --name "$1" | head -1)"
    import -window "$wid" "$2"
}

# e2e_wait_alone PID SECONDS: waits until the process shows one visible window,
# its main window (a modal progress window, such as the patch reading's, takes
# the mouse until it closes).
e2e_wait_alone() {
    local limit
    limit="$(e2e_limit "$2")"
    local end=$((SECONDS + limit))
    while [ "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l)" != 1 ]; do
        if (( SECONDS >= end )); then
            echo "another window of process $1 still shows after $limit s" >&2
            return 1
        fi
        sleep 0.1
    done
}

# e2e_wait_slots_read LOG PID LAST [TIMES] [SECONDS]: waits until the slot
# reading after an identification has logged its LAST slot's name TIMES times
# (default once), then until its modal progress window has gone. Waiting for
# the window alone races: it may not have opened yet when the count is taken.
e2e_wait_slots_read() {
    local limit="${5:-30}"
    e2e_wait_for "$1" " -- PATCHNAME -- Slot: $3 " "$limit" "${4:-1}" || return 1
    e2e_wait_alone "$2" "$limit"
}

# e2e_wait_ready PID [TIMES] [SECONDS]: after an identification, waits until
# the slot reading has read the device's last slot TIMES times (default once)
# and its window has gone. The simulator records how many slots the device
# keeps ("slots N" in $record) when it is opened; the reading logs each name.
e2e_wait_ready() {
    local times="${2:-1}" limit="${3:-60}" slots
    e2e_wait_for "$record" "slots " 10 || return 1
    slots="$(grep '^slots ' "$record" | tail -1 | cut -d' ' -f2)"
    if [ "${slots:-0}" = 0 ]; then
        e2e_wait_alone "$1" "$limit"
    else
        e2e_wait_slots_read "$log" "$1" "$slots" "$times" "$limit"
    fi
}

# e2e_shots_dir [DIR]: the folder screenshots go to, made when missing:
# PELLMARCH_SHOTS_DIR, else DIR, else ./shots.
e2e_shots_dir() {
    local dir="${PELLMARCH_SHOTS_DIR:-${1:-$PWD/shots}}"
    mkdir -p "$dir" && echo "$dir"
}

# e2e_click WINDOW X Y [CLICKS]: clicks (or double-clicks with CLICKS 2) at a
# place in the window.
e2e_click() {
    if [ "${4:-1}" = 2 ]; then
        xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1
    else
        xdotool mousemove --window "$1" "$2" "$3" click 1
    fi
}

# e2e_drag WINDOW X1 Y1 X2 Y2: presses at the first place, moves to the second
# in small steps (a drag starts only after some movement and follows each
# move), and lets go there.
e2e_drag() {
    local wid="$1" x1="$2" y1="$3" x2="$4" y2="$5" i
    xdotool mousemove --window "$wid" "$x1" "$y1" mousedown 1
    sleep 0.2
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --window "$wid" $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
        sleep 0.05
    done
    sleep 0.3
    xdotool mousemove --window "$wid" "$x2" "$y2" mouseup 1
}

# e2e_pixel IMAGE X Y: the colour of one pixel as six hex digits (RRGGBB).
e2e_pixel() {
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# e2e_rows_drawn IMAGE X Y WIDTH ROW_HEIGHT ROWS: how many of ROWS rows, the
# first at (X, Y) in the picture, show anything on their ground (a row of one
# colour counts as empty). Counts up to the first empty row.
e2e_rows_drawn() {
    local image="$1" x="$2" y="$3" w="$4" h="$5" rows="$6" n=0 spread
    while (( n < rows )); do
        spread="$(convert "$image" -crop "${w}x${h}+${x}+$((y + n * h))" +repage -format "%[fx:maxima.r-minima.r+maxima.g-minima.g+maxima.b-minima.b]" info:)"
        [ "$spread" = 0 ] && break
        n=$((n + 1))
    done
    echo "$n"
}

# e2e_focus_type WINDOW KEYS TEXT: gives the window the keyboard focus, then
# presses KEYS (xdotool key names, may be empty) and types TEXT as a user
# would (events sent to a window that lacks the focus are not taken).
e2e_focus_type() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
    [ -z "$2" ] || xdotool key --delay 50 $2
    [ -z "$3" ] || xdotool type --delay 60 "$3"
}
