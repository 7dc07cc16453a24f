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
# xdotool reads the text it types in the locale's encoding: where none is set
# (an empty environment, as a minimal CI runner has), it refuses anything
# beyond ASCII, so it always gets C.UTF-8, which every Debian system has. The
# program under test keeps the environment it was given.
xdotool() {
    [ "${1:-}" = search ] || { LC_ALL=C.UTF-8 command xdotool "$@"; return; }
    local errors out status try
    errors="$(mktemp)"
    for try in 1 2 3 4 5; do
        status=0
        out="$(LC_ALL=C.UTF-8 command xdotool "$@" 2>"$errors")" || status=$?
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
    # Every press, key and pointer leaving the program takes goes into its
    # log (the input trace), so a script can tell a click the program never
    # took from one it took and has yet to act on.
    export PELLMARCH_TRACE_INPUT=1
    E2E_PIDS=()
    trap e2e_teardown EXIT
}

# e2e_begin "$@": the usual start of a script run as SCRIPT APP
# HIDSIM_LIBRARY [SHOTS_DIR]: sets app and sim (their full paths) and shots
# (e2e_shots_dir), gives the script a HOME of its own (e2e_setup) and sets
# title to the main window's.
e2e_begin() {
    app="$(realpath "$1")"
    sim="$(realpath "$2")"
    shots="$(e2e_shots_dir "${3:-}")"
    e2e_setup
    title="Tarnowick Pellmarch"
}

# e2e_keymap_with_accents: the display's keyboard map holds every accented
# letter the scripts type (a French map), until the script ends. Without it
# xdotool types a letter missing from the map by remapping a spare key for a
# moment, and a program that reads the key after the map is back (on a busy
# machine) loses the letter.
e2e_keymap_with_accents() {
    E2E_KEYMAP_BEFORE="$(setxkbmap -query | awk '$1 == "layout:" { print $2 }')"
    setxkbmap fr
}

# e2e_language LANGUAGE: the settings file of the next start holds only the
# language setting (2 Spanish, 3 French, 4 Portuguese; others English).
e2e_language() {
    mkdir -p "$XDG_CONFIG_HOME/Pellmarch"
    cat > "$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="language" val="$1"/>
</PROPERTIES>
XML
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
    [ -z "${E2E_KEYMAP_BEFORE:-}" ] || setxkbmap "$E2E_KEYMAP_BEFORE" || true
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

# e2e_limit SECONDS: a wait's limit, SECONDS stretched by
# PELLMARCH_TEST_TIME_SCALE (a positive number, default 1) and rounded up to
# whole seconds. It is the one scale of every wait in the tests (the unit
# tests read it too, tests/rigs/TestTime.h): the commands that run the suite
# set it for builds that run slower (the sanitizer builds) and for a busy
# machine (scripts/busy-loops). Every wait below takes its limit through it.
case "${PELLMARCH_TEST_TIME_SCALE:-1}" in
    *[!0-9.]*|*.*.*|.|'') echo "PELLMARCH_TEST_TIME_SCALE must be a positive number, not '$PELLMARCH_TEST_TIME_SCALE'" >&2; exit 2 ;;
esac
awk -v k="${PELLMARCH_TEST_TIME_SCALE:-1}" 'BEGIN { exit !(k + 0 > 0) }' \
    || { echo "PELLMARCH_TEST_TIME_SCALE must be a positive number, not '$PELLMARCH_TEST_TIME_SCALE'" >&2; exit 2; }
e2e_limit() {
    awk -v s="$1" -v k="${PELLMARCH_TEST_TIME_SCALE:-1}" 'BEGIN { v = s * k; r = int(v); print (r < v ? r + 1 : r) }'
}

# The base limit of a wait for something that comes (a picture that holds,
# a window, a line): the wait ends as soon as it holds, so a long limit costs
# only a run that fails.
E2E_PATIENCE=60

# e2e_second_start ARG...: a second start of $app in $E2E_HOME with ARGs. It
# ends by itself once the first start has taken the path, or has given up on
# a first that does not run; the limit only ends one that hangs, past the
# minute a second start waits for a first that runs on a busy machine.
e2e_second_start() {
    (cd "$E2E_HOME" && timeout "$(e2e_limit 120)" "$app" "$@")
}

# e2e_wait_window NAME SECONDS [gone]: waits until a visible window with that
# name shows, or with "gone" until none shows.
e2e_wait_window() {
    local name="$1" limit want="${3:-shown}"
    limit="$(e2e_limit "$2")"
    local end=$((SECONDS + limit))
    while :; do
        if xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; then
            [ "$want" = shown ] && return 0
        else
            [ "$want" = gone ] && return 0
        fi
        (( SECONDS < end )) || break
        sleep 0.1
    done
    echo "window '$name' was not $want within ${limit}s" >&2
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
        timeout "$(e2e_limit 60)" gdb -p "$pid" -batch -ex "thread apply all bt 30" 2>/dev/null | grep -E "^(Thread|#)" | head -300 >&2 || true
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

# e2e_wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds;
# fails, saying WHAT did not come, when it has not within SECONDS.
e2e_wait_until() {
    local limit what="$2"
    limit="$(e2e_limit "$1")"
    shift 2
    local end=$((SECONDS + limit))
    until "$@"; do
        if (( SECONDS >= end )); then
            echo "not $what within ${limit}s" >&2
            return 1
        fi
        sleep 0.1
    done
}

# e2e_same A B [GEOMETRY] [ALLOWANCE]: whether two pictures are alike: no
# more than ALLOWANCE pixels (default none) differ, inside GEOMETRY (such as
# 300x200+10+50) when that is given and not empty; pictures of different
# sizes differ.
e2e_same() {
    local a="$1" b="$2" d
    if [ -n "${3:-}" ]; then
        a="$E2E_HOME/same-a.ppm" b="$E2E_HOME/same-b.ppm"
        convert "$1" -crop "$3" +repage "$a" 2>/dev/null || return 1
        convert "$2" -crop "$3" +repage "$b" 2>/dev/null || return 1
    fi
    cmp -s "$a" "$b" && return 0   # the same bytes (the quick answer)
    d="$(compare -metric AE "$a" "$b" null: 2>&1)" || true
    [[ "$d" =~ ^[0-9]+$ ]] && (( d <= ${4:-0} ))
}

# e2e_settled WINDOW FILE [SECONDS] [CHANGED_FROM [GEOMETRY]]: waits (up to
# E2E_PATIENCE seconds when SECONDS is empty or missing) until
# the window's picture holds (two pictures in a row alike; taking one takes a
# few tenths of a second: fades, slides, resizes and repaints are over) and,
# given CHANGED_FROM, differs from that picture (inside GEOMETRY when given);
# writes the last picture to FILE. Returns 2 when the window has gone
# meanwhile.
# A picture holds while fewer than E2E_SETTLE_PIXELS (default 2500) pixels
# change between two: the pedals' tempo lights blink for as long as they
# show, a few hundred pixels each.
# Once the picture holds, the program has taken what the script did before
# and drawn it, so a check that nothing more was sent may follow.
e2e_settled() {
    local win="$1" file="$2" limit from="${4:-}" geometry="${5:-}"
    limit="$(e2e_limit "${3:-$E2E_PATIENCE}")"
    # Pictures are taken uncompressed (PNG's compression is slow); the last
    # is written as PNG.
    local end=$((SECONDS + limit)) last="$E2E_HOME/settle-last.ppm" now="$E2E_HOME/settle-now.ppm"
    rm -f "$last"
    while :; do
        # A window that goes while it is taken can hold the taking up.
        [ "$win" = root ] || e2e_viewable "$win" || return 2
        if ! timeout "$(e2e_limit 10)" import -window "$win" "$now" 2>/dev/null; then
            rm -f "$last"
            sleep 0.1
        elif [ -f "$last" ] && e2e_same "$last" "$now" "" "${E2E_SETTLE_PIXELS:-2500}" \
            && { [ -z "$from" ] || ! e2e_same "$from" "$now" "$geometry"; }; then
            convert "$now" "$file"
            return 0
        else
            mv "$now" "$last"
        fi
        if (( SECONDS >= end )); then
            echo "the picture of window $win did not settle${from:+ away from $from} within ${limit}s" >&2
            return 1
        fi
    done
}

# e2e_shoot_window NAME FILE: writes a PNG picture of the first visible
# window with that name.
e2e_shoot_window() {
    local wid
    wid="$(xdotool search --onlyvisible --name "$1" | head -1)" || true
    # Without a window, import would wait for one to be picked by hand.
    [ -n "$wid" ] || { echo "no window '$1' to shoot" >&2; return 1; }
    # A window that goes while it is taken can hold the taking up.
    timeout "$(e2e_limit 10)" import -window "$wid" "$2"
}

# e2e_wait_alone PID SECONDS: waits until the process shows one visible window,
# its main window (a modal progress window, such as the patch reading's, takes
# the mouse until it closes).
e2e_wait_alone() {
    e2e_wait_until "$2" "process $1 alone with its main window (another window still shows)" e2e_alone "$1"
}
e2e_alone() { [ "$(e2e_windows "$1" | wc -l)" = 1 ]; }

# e2e_windows PID: the visible windows of a process, one id a line, but for
# a tooltip's: a tip stays up for as long as the pointer rests on a control
# that has one (where the pointer stood when the script began, say), and it
# takes neither the mouse nor the keyboard.
e2e_windows() {
    local all tips
    all="$(xdotool search --onlyvisible --pid "$1" 2>/dev/null)" || true
    tips="$(xdotool search --all --onlyvisible --pid "$1" --name '^tooltip$' 2>/dev/null)" || true
    [ -n "$all" ] || return 0
    if [ -z "$tips" ]; then
        printf '%s\n' "$all"
    else
        printf '%s\n' "$all" | grep -vxF -e "$tips" || true
    fi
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

# e2e_click WINDOW X Y [CLICKS [BUTTON]]: clicks (or double-clicks with
# CLICKS 2) at a place in the window, with BUTTON (default 1, the left; 3 is
# the right).
e2e_click() {
    if [ "${4:-1}" = 2 ]; then
        xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 "${5:-1}"
    else
        xdotool mousemove --window "$1" "$2" "$3" click "${5:-1}"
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

# ---------------------------------------------------------------------------
# The helpers below use the script's own variables where it has them: $app,
# $sim and $title, and what e2e_sim_files and e2e_launch set ($record,
# $control, $log, $pid); $wid is the main window.

# e2e_tail COUNT: passes on the last COUNT lines of its input, or all of them.
e2e_tail() {
    if [ "$1" = all ]; then cat; else tail -n "$1"; fi
}

# e2e_omit ERE: passes on the lines of its input not matching ERE (all of
# them when ERE is empty).
e2e_omit() {
    if [ -z "$1" ]; then cat; else grep -vE -- "$1" || true; fi
}

# e2e_died LINE COMMAND: set -e ends a script at a command that fails outside
# any check without a word; this names the command and shows the record and
# the log as a failed check does. Command substitutions and pipelines run in
# subshells that set -e never ended; their failures are left as they were.
# It writes to the script's own error output: the failing command's may have
# been sent elsewhere (2>/dev/null).
e2e_died() {
    [ "$BASHPID" = "$$" ] || return 0
    local where="line $1 of $(basename "${BASH_SOURCE[1]:-$0}")" i
    for (( i = 1; i < ${#BASH_LINENO[@]} - 1; i++ )); do
        where+=", called from line ${BASH_LINENO[i]} of $(basename "${BASH_SOURCE[i + 1]}")"
    done
    fail "the script stopped where a command failed ($where): $2" 2>&"$E2E_STDERR"
}
exec {E2E_STDERR}>&2
set -E
trap 'e2e_died "$LINENO" "$BASH_COMMAND"' ERR

# fail MESSAGE...: ends the script with MESSAGE, followed by the end of the
# simulator's record and of the application's log when the script has them.
# A script whose failures are better read with other lines sets, before the
# first call (an empty pattern shows every line; a count is a number, "all",
# or 0 to leave the file out):
#   E2E_FAIL_RECORD_KEEP   record lines shown (ERE; default every line)
#   E2E_FAIL_RECORD_OMIT   record lines left out (ERE; default the sent messages
#                          and the reports read)
#   E2E_FAIL_RECORD_LINES  how many (default 20)
#   E2E_FAIL_LOG_OMIT      log lines left out (ERE; default none)
#   E2E_FAIL_LOG_LINES     how many (default 40)
#   E2E_FAIL_ALSO          further files shown whole (such as a server's log)
fail() {
    echo "$*" >&2
    local lines file
    lines="${E2E_FAIL_RECORD_LINES:-20}"
    if [ "$lines" != 0 ] && [ -f "${record:-}" ]; then
        echo "--- simulator record ($lines last lines):" >&2
        grep -E -- "${E2E_FAIL_RECORD_KEEP:-}" "$record" | e2e_omit "${E2E_FAIL_RECORD_OMIT-^(sent|read) }" | e2e_tail "$lines" >&2 || true
    fi
    lines="${E2E_FAIL_LOG_LINES:-40}"
    if [ "$lines" != 0 ] && [ -f "${log:-}" ]; then
        echo "--- application log ($lines last lines):" >&2
        e2e_omit "${E2E_FAIL_LOG_OMIT:-}" <"$log" | e2e_tail "$lines" >&2 || true
    fi
    for file in ${E2E_FAIL_ALSO:-}; do
        echo "--- $file:" >&2; cat "$file" >&2 2>/dev/null || true
    done
    e2e_process_report >&2 || true
    exit 1
}

# e2e_process_report: whether the program started last ($pid) still runs
# and, when it does, where each of its threads waits and which programs it
# has started; a start that never showed its window says here whether it
# ended or hung, and in what.
e2e_process_report() {
    [ -n "${pid:-}" ] || return 0
    # The state follows the name, which is in brackets and may hold spaces.
    local task state
    state="$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1)" || true
    if [ -z "$state" ] || [ "$state" = Z ]; then
        # Above 128: ended by the signal that number less 128 names.
        wait "$pid" 2>/dev/null && state=0 || state=$?
        echo "--- the program (process $pid) has ended (exit status $state)"
        return 0
    fi
    echo "--- the program (process $pid) is running; its threads (name, state, waiting in):"
    for task in /proc/"$pid"/task/*; do
        printf '%s %s %s\n' "$(cat "$task/comm" 2>/dev/null)" \
            "$(sed 's/.*) //' "$task/stat" 2>/dev/null | cut -d' ' -f1)" "$(cat "$task/wchan" 2>/dev/null)"
    done
    echo "--- the programs it started:"
    ps -o pid=,stat=,etime=,args= --ppid "$pid" 2>/dev/null || true
}

# count_of FILE TEXT: how many lines of FILE hold TEXT (0 for a missing file).
count_of() { grep -cF -- "$2" "$1" 2>/dev/null || true; }

# count_matching FILE ERE: how many lines of FILE match ERE.
count_matching() { grep -cE -- "$2" "$1" 2>/dev/null || true; }

# read_count PREFIX: how many reports starting with PREFIX (hex bytes, such
# as "a9 03") the application has read from the simulated device.
read_count() { count_of "$record" "read $1"; }

# wait_read PREFIX BEFORE: waits until the application has read one more
# report starting with PREFIX than the BEFORE it had read (read_count).
wait_read() {
    e2e_wait_for "$record" "read $1" 10 $(($2 + 1)) >/dev/null || fail "the application did not read the report '$1'"
}

# device_reports_sound: the simulated device reports every value of the sound
# it plays (as when a patch is chosen on it), and waits until the program
# has read it: a save of the current sound stores only a sound the program
# has received.
device_reports_sound() {
    local r
    r=$(read_count "03 01 00 2b")
    echo "sound" >>"$control"
    wait_read "03 01 00 2b" "$r"
}

# arm COMMAND N: gives the simulator a command that waits for a later message
# (unplug-at, unplug-at-chunk, term-at-slot-write) and waits until it has
# taken it.
arm() {
    local before
    before=$(count_of "$record" "$1 $2 armed")
    echo "$1 $2" >>"$control"
    e2e_wait_for "$record" "$1 $2 armed" 10 $((before + 1)) >/dev/null || fail "the simulator did not take '$1 $2'"
}

# sent_count: how many messages the simulated device has got so far.
sent_count() { count_of "$record" "sent "; }

# sent_since COUNT: the messages the device got after its first COUNT, each
# as its first five bytes.
sent_since() { grep -F "sent " "$record" | tail -n +"$(($1 + 1))" | cut -d' ' -f2-6 || true; }

# edits_since COUNT: sent_since without the requests the application sends
# on its own (the script's ERE $own; when it has none, every message).
edits_since() { sent_since "$1" | e2e_omit "${own:-}"; }

# click_at X Y: clicks at a place in the main window (moving and clicking at
# once: a tooltip that shows under a resting mouse would take the click).
click_at() { e2e_click "$wid" "$1" "$2"; }

# list_open: whether the application started last shows a window besides its
# main one (a choice box's list, a menu).
list_open() { (( $(e2e_windows "$pid" | wc -l) > 1 )); }

# e2e_viewable WINDOW: whether the window is there and shows.
e2e_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }
# e2e_gone WINDOW: whether the window no longer shows.
e2e_gone() { ! e2e_viewable "$1"; }

# click_in WINDOW X Y: clicks at a place in a window and waits until the click
# has landed: the window's picture holds, or the window has gone.
click_in() {
    e2e_click "$1" "$2" "$3"
    local status=0
    e2e_settled "$1" "$E2E_HOME/click.png" || status=$?
    (( status != 1 )) || fail "the window $1 did not settle after a click"
}

# click_closing WINDOW X Y: clicks a button that closes its window (OK, Save)
# until the program has taken the press (e2e_click_taken), then waits until
# the window has gone.
click_closing() {
    e2e_click_taken "$1" "$2" "$3"
    e2e_wait_until 30 "window $1 gone" e2e_gone "$1"
}

# shoot FILE: writes a PNG picture of the main window.
shoot() { import -window "$wid" "$1"; }

# shoot_settled FILE [CHANGED_FROM [GEOMETRY]]: writes a PNG picture of the
# main window once its picture holds (e2e_settled), away from CHANGED_FROM
# when given.
shoot_settled() {
    e2e_settled "$wid" "$1" "" "${2:-}" "${3:-}" || fail "the main window's picture did not settle for $1"
}

# drawn: waits until the main window's picture holds: the program has taken
# what came last (a click, a device value) and drawn it.
drawn() { shoot_settled "$E2E_HOME/drawn.png"; }

# start PRODUCTS [DIR]: starts the application against the simulated PRODUCTS
# with its files in DIR (default $E2E_HOME/PRODUCTS) and waits for its main
# window; sets run to that folder, pid and wid (empty when the window was
# replaced in the meantime, as a board's first window is).
start() {
    run="${2:-$E2E_HOME/$1}"
    e2e_sim_files "$run"
    e2e_launch "$app" "$sim" "$1"
    e2e_wait_window "^$title\$" 60 || fail "no main window"
    wid="$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" | head -1)" || true
}

# start_ready PRODUCTS [DIR]: start, then waits until the device is identified
# and its patch names read, with the reading's window gone, and the main
# window's size and picture hold; looks the main window up again (wid) and
# sets WIDTH and HEIGHT to its size.
start_ready() {
    start "$@"
    e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 60 || fail "the device was not identified"
    e2e_wait_ready "$pid" || fail "the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn
}

# e2e_main_window: looks up the main window of the application started last
# (wid), waiting a little for it: a window being replaced or resized for the
# product may be missing from a search for a moment.
e2e_main_window() {
    local end=$((SECONDS + $(e2e_limit 30)))
    while :; do
        wid="$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -1)" || true
        [ -n "$wid" ] && return 0
        (( SECONDS < end )) || fail "no main window of process $pid"
        sleep 0.2
    done
}

# e2e_side_panel_in WIDTH: whether the side panel has slid into the main
# window (WIDTH wide): its red left edge shows 310 pixels from the right.
e2e_side_panel_in() {
    local pixel
    pixel="$(import -window "$wid" -crop "1x1+$(($1 - 310))+300" txt:- 2>/dev/null | tail -1)"
    [[ "$pixel" =~ srgb\(([0-9]+),([0-9]+),([0-9]+) ]] || return 1
    (( BASH_REMATCH[1] > 150 && BASH_REMATCH[2] < 80 && BASH_REMATCH[3] < 100 ))
}

# stop: ends the application started last and waits until it has gone.
stop() {
    kill -TERM "$pid"
    e2e_wait_exit "$pid" 30
}

# window NAME: waits for a window with that name and until its picture holds
# (its size taken, its content drawn); sets win to it and WIDTH and HEIGHT to
# its size.
window() {
    e2e_wait_window "$1" 20 || fail "no window $1"
    win="$(xdotool search --onlyvisible --name "$1" | tail -1)"
    e2e_settled "$win" "$E2E_HOME/window.png" || fail "the window $1 did not settle"
    eval "$(xdotool getwindowgeometry --shell "$win")"
}

# slot_line N FIELD: the simulator's record of slot N's FIELD ("name" or
# "values"), asked for afresh.
slot_line() {
    local before
    before=$(grep -c "^slot $1 $2" "$record" 2>/dev/null) || true
    echo "slot $1" >>"$control"
    e2e_wait_for "$record" "slot $1 $2" 5 $((${before:-0} + 1)) >/dev/null || fail "the simulator did not report slot $1"
    grep "^slot $1 $2" "$record" | tail -1 | cut -d' ' -f4-
}

# show_library: every start begins without the patches library; brings it in
# as a user may (a double click on the top bar's patch name does what its
# patches button does), waits until the views show it and the window has
# taken its size for it, and looks the main window up again (wid, WIDTH,
# HEIGHT). Clicks again only when the program did not take the double click
# (e2e_click_taken).
show_library() {
    local before
    before=$(count_of "$log" ", patchesPanel")
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    e2e_click_taken "$wid" $((WIDTH / 2)) 25 2
    e2e_wait_for "$log" ", patchesPanel" 30 $((before + 1)) || fail "the library did not come in"

    # A cabinet simulator's window widens for it.
    e2e_window_settles
}

# e2e_window_settles: waits until the main window's size holds (the size
# follows the views), then looks it up again (wid, WIDTH, HEIGHT). No event
# marks a size as the last one, so it counts as held once two looks 0.3 s
# apart find the same.
e2e_window_settles() {
    local size="" now
    while :; do
        sleep 0.3
        e2e_main_window
        # A cabinet simulator's window is made anew while the program takes
        # its size: the id just found may be gone already (looked up again).
        now="$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')" || now=""
        [ "$now" = "$size" ] && break
        size="$now"
    done
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# start_view PRODUCT VIEW: start_ready, with the product's VIEW shown beside
# the patches panel (brought in: every start begins without it).
start_view() {
    start_ready "$1"
    e2e_wait_for "$log" " -- VIEWS -- Showing: $2" 60 || fail "product $1: no $2"
    show_library
    e2e_wait_for "$log" " -- VIEWS -- Showing: $2, patchesPanel" 60 || fail "product $1: no $2 beside the library"
}

# expect_sends N EXPECTED...: waits until the edits after the first N
# messages (edits_since) are exactly EXPECTED, in order, and nothing more
# comes.
expect_sends() {
    local first="$1"; shift
    local want; want="$(printf '%s\n' "$@")"
    [ $# -gt 0 ] || want=""
    local end=$((SECONDS + $(e2e_limit 30)))
    while (( $(edits_since "$first" | grep -c . || true) < $# )) && (( SECONDS < end )); do sleep 0.1; done
    # Anything more would have been sent before the window's picture holds
    # (the program has then taken the edit and drawn it). A message that still
    # came later shows in the next check, which counts every message after
    # its own first.
    drawn
    local got; got="$(edits_since "$first")"
    [ "$got" = "$want" ] || fail "$(printf 'expected:\n%s\ngot:\n%s' "$want" "$got")"
}

# press_count: how many presses the program's input trace has logged.
press_count() { count_of "$log" " -- INPUT -- Press: "; }

# e2e_press_after COUNT: waits until the program has logged a press after its
# first COUNT and prints that press's line. Fails when none comes: the click
# never reached the program, and nothing would then tell a second click from
# a double one.
e2e_press_after() {
    e2e_wait_for "$log" " -- INPUT -- Press: " 30 $(($1 + 1)) >/dev/null || return 1
    grep -F " -- INPUT -- Press: " "$log" | sed -n "$(($1 + 1))p"
}

# e2e_press_missed LINE WINDOW_NAME: whether the traced press provably reached
# no control of that window: it landed in another window (a tooltip, a box
# that was closing), a modal box held it back, or what it hit was switched
# off. Any other press was taken, and a second click could only repeat it.
e2e_press_missed() {
    [[ "$1" != *" in \"$2\" at "* || "$1" == *", held back"* || "$1" == *", switched off"* ]]
}

# e2e_click_taken WINDOW X Y [CLICKS [BUTTON]]: clicks (or double-clicks with
# CLICKS 2; BUTTON as e2e_click) at a place in a window, and again only while
# the program's trace shows it did not take the press (e2e_press_missed; a
# double click also when the program did not count its second press as
# one), never on a timer: a click
# the program takes late is acted on late, and a second one would double it.
# Before clicking again it waits until the program is alone with its main
# window (a box held the press back) or the window's picture holds.
e2e_click_taken() {
    local win="$1" x="$2" y="$3" clicks="${4:-1}" button="${5:-1}" name before line i try
    name="$(xdotool getwindowname "$win" 2>/dev/null)" || fail "no window $win to click in"
    for try in 1 2 3 4 5; do
        before=$(press_count)
        e2e_click "$win" "$x" "$y" "$clicks" "$button"
        for (( i = 0; i < clicks; i++ )); do
            if ! line="$(e2e_press_after $((before + i)))"; then
                # The program took the first press; a second whose
                # component is deleted as it takes it leaves no line (the
                # trace hears nothing more of it), and clicking again could
                # only double it: the caller's own wait shows whether the
                # double click did its work.
                (( i > 0 )) && return 0
                fail "the program logged no press from a click at $x, $y in \"$name\""
            fi
            e2e_press_missed "$line" "$name" && break
        done
        if ! e2e_press_missed "$line" "$name" && { (( clicks == 1 )) || [[ "$line" == *", $clicks clicks"* ]]; }; then
            return 0
        fi
        echo "the program did not take the click at $x, $y in \"$name\" ($line): clicking again" >&2
        e2e_after_miss "$win" "$name" "$line"
    done
    fail "the program took none of five clicks at $x, $y in \"$name\""
}

# e2e_after_miss WINDOW NAME LINE: before a press the program did not take
# (LINE, its trace) is made again: waits until the program is alone with its
# main window when a box held the press back there, else until the window's
# picture holds.
e2e_after_miss() {
    if [[ "$3" == *", held back"* ]] && [ "$2" = "${title:-}" ]; then
        e2e_wait_alone "$pid" 60 || fail "a box held the main window's clicks back and stayed"
    else
        e2e_settled "$1" "$E2E_HOME/missed.png" || true
    fi
}

# e2e_drag_taken WINDOW X1 Y1 X2 Y2: e2e_drag, made again only while the
# program's trace shows it did not take the drag's press (e2e_press_missed).
e2e_drag_taken() {
    local name before line try
    name="$(xdotool getwindowname "$1" 2>/dev/null)" || fail "no window $1 to drag in"
    for try in 1 2 3 4 5; do
        before=$(press_count)
        e2e_drag "$@"
        line="$(e2e_press_after "$before")" || fail "the program logged no press from a drag at $2, $3 in \"$name\""
        e2e_press_missed "$line" "$name" || return 0
        echo "the program did not take the drag from $2, $3 in \"$name\" ($line): dragging again" >&2
        e2e_after_miss "$1" "$name" "$line"
    done
    fail "the program took none of five drags from $2, $3 in \"$name\""
}

# click_sends X Y EXPECTED...: clicks at a place in the main window and
# expects exactly EXPECTED (as expect_sends). The click is made again only
# when the program's trace shows it did not take the press
# (e2e_click_taken): a slow machine that takes a click late sends late, never
# twice.
click_sends() {
    local x="$1" y="$2" first; shift 2
    first=$(sent_count)
    e2e_click_taken "$wid" "$x" "$y"
    expect_sends "$first" "$@"
}

# crop_differs A B GEOMETRY: the two pictures differ inside the region (a
# failing comparison fails the test rather than counting as a difference).
crop_differs() {
    local d
    convert "$1" -crop "$3" +repage "$E2E_HOME/crop-a.png"
    convert "$2" -crop "$3" +repage "$E2E_HOME/crop-b.png"
    d="$(compare -metric AE "$E2E_HOME/crop-a.png" "$E2E_HOME/crop-b.png" null: 2>&1)" || [ $? = 1 ] \
        || fail "could not compare $1 and $2: $d"
    [ "${d%% *}" != 0 ]
}

# differing A B: how many pixels differ by more than a tenth between two
# pictures of the same size.
differing() { compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true; }

# away: moves the mouse off the program's windows and waits until the
# program has taken that, and the main window's picture holds: a knob's
# value popup goes as soon as the pointer leaves it. The pointer first comes
# into the main window's corner, so that there is a leaving to wait for
# whether it was in or out; the place it leaves for (the screen's far
# corner) tells this leaving from any earlier one.
away() {
    local x y before under
    read -r x y <<<"$(xdotool getdisplaygeometry)"
    x=$((x - 1)) y=$((y - 1))
    before=$(e2e_left_for "$x" "$y")
    xdotool mousemove --window "$wid" 1 1 mousemove "$x" "$y"
    under="$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')"
    if xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$under"; then
        fail "a window of the program covers the screen's corner $x, $y: the pointer cannot leave it there"
    fi
    e2e_wait_until 30 "the program taking the pointer's leaving for $x, $y" e2e_left_since "$x" "$y" "$before" \
        || fail "the program did not take the pointer's leaving for $x, $y"
    drawn
}
# e2e_left_for X Y: how many times the program's trace saw the pointer leave
# its windows for that place of the screen.
e2e_left_for() { count_matching "$log" " -- INPUT -- Pointer left .* for $1, $2\$"; }
e2e_left_since() { (( $(e2e_left_for "$1" "$2") > $3 )); }

# above A B: whether the number A is greater than B (decimals too).
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# press_until_gone NAME KEY: KEY on the window of that name until it is gone.
# The key is pressed again only when the program's trace shows it went to
# another window (e2e_key_taken): a Return the box took and acts on late
# would, pressed again, reach whatever box comes next and answer it unseen.
# The window gets the focus and the key goes to the focused window as a
# keyboard's would, press and release alike. Aimed at the window instead, the
# tool sends the release as a made-up event whenever the focus has moved on
# in between (the box closes on the press): the server then still holds the
# key down and repeats it into the next box, which it answers seconds later.
press_until_gone() {
    local w try
    for try in 1 2 3 4 5 6; do
        w=$(xdotool search --onlyvisible --name "$1" | head -1) || true
        [ -n "$w" ] || return 0
        if e2e_key_taken "$w" "$2"; then
            e2e_wait_window "$1" 30 gone || fail "the '$1' window took $2 and stayed"
            return 0
        fi
    done
    fail "the '$1' window did not take $2"
}

# answer_question NAME KEY: KEY on the question NAME, pressed again only when
# it provably did not take it (held back, or gone elsewhere). The question
# leaves the screen as it takes the key; what its answer opens (a box, the
# save window again) is for the caller to wait for.
answer_question() {
    local try w
    w="$(xdotool search --onlyvisible --name "^$1\$" | tail -1)"
    for try in 1 2 3 4 5 6; do
        e2e_key_taken "$w" "$2" && return 0
    done
    fail "the question $1 did not take $2"
}

# press_return NAME: press_until_gone with Return.
press_return() { press_until_gone "$1" Return; }

# key_count: how many keys the program's input trace has logged.
key_count() { count_of "$log" " -- INPUT -- Key: "; }

# keys_since FROM COUNT: whether COUNT keys or more have been logged after
# the program's first FROM keys (key_count).
keys_since() { (( $(key_count) - $1 >= $2 )); }

# letters_in TEXT: how many letters (not bytes) TEXT holds, whatever the
# locale the script runs in.
letters_in() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-32LE | wc -c | awk '{ print $1 / 4 }'; }

# question_keys NAME FROM: the keys the window NAME got after the program's
# first FROM keys (key_count), one a line: "taken" or "held back".
question_keys() {
    grep -F " -- INPUT -- Key: " "$log" | tail -n +"$(($2 + 1))" | grep -F " in \"$1\"" \
        | sed -e 's/.*, held back$/held back/' -e t -e 's/.*/taken/' || true
}

# held_key_repeats NAME KEY FROM: KEY was pressed and is held down (since
# before the window NAME showed, the log then FROM lines long); waits until
# NAME begins to take keys after those lines and then until the server's
# repeats of the held KEY have reached it held back three times since, and
# lets KEY go. When either does not come it lets KEY go and fails.
held_key_repeats() {
    local name="$1" key="$2" ready
    e2e_wait_until 20 "\"$name\" taking keys" e2e_lines_since "$3" " -- INPUT -- Keys taken by \"$name\"" 1 \
        || { xdotool keyup "$key"; fail "\"$name\" never began to take keys"; }
    ready=$(( $3 + $(tail -n +"$(($3 + 1))" "$log" | grep -nF -- " -- INPUT -- Keys taken by \"$name\"" | head -1 | cut -d: -f1) ))
    # Counted at each look, not once when the wait begins.
    e2e_wait_until 20 "three repeats of the held $key after \"$name\" took keys" \
        e2e_lines_since "$ready" " in \"$name\", held back" 3 \
        || { xdotool keyup "$key"; fail "the held $key did not repeat into \"$name\""; }
    xdotool keyup "$key"
}

# e2e_lines_since FROM TEXT COUNT: whether the log holds COUNT lines or more
# with TEXT after its first FROM lines.
e2e_lines_since() { (( $(tail -n +"$(($1 + 1))" "$log" | grep -cF -- "$2" || true) >= $3 )); }

# e2e_key_taken WINDOW KEY: gives the window the keyboard focus and presses
# KEY; succeeds when the program's trace shows the key went to that window,
# or the window went before the key was logged (it closes as it takes the
# key). Fails when the key went to a component of another window, or the
# window held it back (a box whose answer destroys something takes no key
# before it could be seen: the trace writes such a key "held back" and the
# moment the box begins to take keys, which is waited for here): it was not
# taken, and pressing it again is safe. The box may begin to take keys after
# the press but before the key is logged (a key down before that moment is
# held back all the same), so the moment is looked for from the press on.
e2e_key_taken() {
    local win="$1" name before line end from
    name="$(xdotool getwindowname "$win" 2>/dev/null)" || return 0
    before=$(key_count)
    from=$(( $(wc -l <"$log") + 1 ))
    xdotool windowfocus --sync "$win" key "$2" 2>/dev/null || true
    end=$((SECONDS + $(e2e_limit 30)))
    while (( $(key_count) <= before )); do
        e2e_viewable "$win" || return 0
        (( SECONDS < end )) || fail "the program logged no key after $2 on \"$name\""
        sleep 0.1
    done
    line="$(grep -F " -- INPUT -- Key: " "$log" | sed -n "$((before + 1))p")"
    [[ "$line" == *" in \"$name\"" ]] && return 0
    if [[ "$line" == *" in \"$name\", held back" ]]; then
        echo "\"$name\" held back $2 (it could not be seen yet, or the key was down before): pressing it again once it takes keys" >&2
        end=$((SECONDS + $(e2e_limit 30)))
        until tail -n +"$from" "$log" | grep -qF -- " -- INPUT -- Keys taken by \"$name\""; do
            e2e_viewable "$win" || return 0
            (( SECONDS < end )) || fail "\"$name\" never began to take keys"
            sleep 0.1
        done
        return 1
    fi
    echo "the key $2 for \"$name\" went elsewhere ($line): pressing it again" >&2
    return 1
}

# keys_to_count: how many times the keys have gone to a control so far.
keys_to_count() { count_of "$log" " -- INPUT -- Keys to: "; }
# keys_at: where the keys go now (the trace's last "Keys to:" line, from
# the control on).
keys_at() { grep -F " -- INPUT -- Keys to: " "$log" | tail -1 | sed 's/.* -- INPUT -- Keys to: //'; }

# window_of_keys: the name of the window the keys go to now.
window_of_keys() { keys_at | sed 's/.* in "\(.*\)"$/\1/'; }

# key_to WINDOW KEY: presses KEY in WINDOW and waits until the program has
# taken it (the trace's key line).
key_to() {
    local before
    before=$(key_count)
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    xdotool key "$2"
    e2e_wait_until 20 "the key $2" keys_since "$before" 1 || fail "the program took no key $2"
}

# tab_until WINDOW TEXT LIMIT: Tab in WINDOW until the keys go to a control
# whose trace line holds TEXT, at most LIMIT times.
tab_until() {
    local n=0 moved
    while [[ "$(keys_at)" != *"$2"* ]]; do
        (( n < $3 )) || fail "$3 Tabs did not reach $2 (the keys are at $(keys_at))"
        moved=$(keys_to_count)
        key_to "$1" Tab
        e2e_wait_until 20 "the keys moving on" eval '(( $(keys_to_count) > moved ))' || fail "Tab moved no keys"
        n=$((n + 1))
    done
}

# wait_keys_at TEXT: waits until the keys go to a control whose trace line
# holds TEXT (a window that opens with the keys in a field).
wait_keys_at() {
    local want="$1"
    e2e_wait_until 20 "the keys at $want" eval '[[ "$(keys_at)" == *"$want"* ]]' \
        || fail "the keys went to $(keys_at), not to $want"
}

# shot_of WINDOW FILE: a picture of the window once it holds.
shot_of() { e2e_settled "$1" "$2" || fail "the window $1 did not settle for $2"; }

# type_into WINDOW TEXT: types TEXT and waits until the program has taken
# every letter.
type_into() {
    local before
    before=$(key_count)
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    xdotool type --delay 40 -- "$2"
    e2e_wait_until 20 "the letters of $2" keys_since "$before" "$(letters_in "$2")" || fail "the program did not take '$2'"
}

# e2e_start_two_channel_cabinet DIR LANGUAGE: as start_ready for product 128,
# in a language whose log names its categories in that language too: waits
# for the cabinet view, the patches read and the window settled; sets
# main_width.
e2e_start_two_channel_cabinet() {
    start 128 "$1"
    e2e_wait_for "$log" " -- Showing: dovaneView" 60 || fail "$2: no cabinet view"
    e2e_wait_ready "$pid" || fail "$2: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn
    main_width=$WIDTH
}

# e2e_open_cabinet_save [LANGUAGE]: on a cabinet simulator whose main window
# (wid) is main_width wide, the top bar's save button, then "Save Patch to
# Device": the cabinet save window opens with the keys in its name's editor.
# Sets dialog, dialog_name, dialog_w and dialog_h.
e2e_open_cabinet_save() {
    local before
    before=$(keys_to_count)
    click_in "$wid" "$(save_x "$main_width")" 25
    e2e_wait_until 20 "the save chooser" eval '(( $(keys_to_count) > before )) && [ "$(window_of_keys)" != "$title" ]' \
        || fail "${1:-english}: no save chooser took the keys"
    chooser="$(window_of_keys)"
    window "^$chooser\$"
    before=$(keys_to_count)
    click_in "$win" 187 77
    e2e_wait_until 20 "the cabinet save window" \
        eval '(( $(keys_to_count) > before )) && [ "$(window_of_keys)" != "$chooser" ] && [ "$(window_of_keys)" != "$title" ]' \
        || fail "${1:-english}: the cabinet save window did not take the keys"
    dialog_name="$(window_of_keys)"
    wait_keys_at "TextEditor in \"$dialog_name\""
    window "^$dialog_name\$"
    dialog="$win"
    dialog_w=$WIDTH
    dialog_h=$HEIGHT
}
# save_x BAR: where the top bar's save button sits, right of the patch name's
# box, which is centred and a third of the bar (less its margins) wide; the
# bar spans BAR pixels.
save_x() { echo $(($1 / 2 + ($1 - 40) / 6 + 25)); }

# e2e_own_display WIDTHxHEIGHT: a display of the script's own, so that a
# window manager never meets another script's windows; it goes with the
# script (the teardown ends what it started). Sets DISPLAY.
e2e_own_display() {
    exec 3>"$E2E_HOME/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >"$E2E_HOME/xvfb.log" 2>&1 &
    E2E_PIDS+=("$!")
    exec 3>&-
    e2e_wait_until 30 "a display" e2e_display_up || fail "the script's own display did not start"
    export DISPLAY=":$(head -1 "$E2E_HOME/display")"
}
# The display writes its number, then a line break, once it takes clients.
e2e_display_up() { (( $(wc -l <"$E2E_HOME/display") > 0 )); }

# e2e_display_scale FACTOR: the display's scale as a desktop sets it for a
# HiDPI screen (the XSETTINGS window scaling factor, served by xsettingsd),
# read by every program started afterwards.
e2e_display_scale() {
    printf 'Gdk/WindowScalingFactor %s\n' "$1" >"$E2E_HOME/xsettingsd.conf"
    xsettingsd -c "$E2E_HOME/xsettingsd.conf" >"$E2E_HOME/xsettingsd.log" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_wait_until 30 "the display's settings" e2e_settings_served || fail "xsettingsd did not start: $(cat "$E2E_HOME/xsettingsd.log")"
}
# xsettingsd says when it serves the display.
e2e_settings_served() { grep -q "Took ownership of selection" "$E2E_HOME/xsettingsd.log"; }

# e2e_window_manager NAME: starts the window manager NAME (openbox, metacity,
# xfwm4 or the tiling i3) on the display and waits until it manages it; its
# output goes into a failure's report; E2E_MANAGER_PID is its process.
e2e_window_manager() {
    case "$1" in
        openbox)  openbox --sm-disable >"$E2E_HOME/wm.log" 2>&1 & ;;
        metacity) metacity --sm-disable >"$E2E_HOME/wm.log" 2>&1 & ;;
        # Its settings live in a session service: a session of its own.
        xfwm4)    dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >"$E2E_HOME/wm.log" 2>&1 & ;;
        # A configuration of its own (none would start its set-up wizard):
        # windows tiled without borders, no bar.
        i3)       printf '# i3 config file (v4)\ndefault_border none\ndefault_floating_border none\n' >"$E2E_HOME/i3.conf"
                  i3 -c "$E2E_HOME/i3.conf" >"$E2E_HOME/wm.log" 2>&1 & ;;
        *)        fail "no window manager $1" ;;
    esac
    E2E_PIDS+=("$!")
    E2E_MANAGER_PID=$!
    e2e_wait_until 30 "the window manager $1" e2e_manager_ready || fail "$1 did not start: $(cat "$E2E_HOME/wm.log")"
    if [ "$1" = xfwm4 ]; then E2E_MANAGER_PID="$(pgrep -P "$E2E_MANAGER_PID" -x xfwm4)"; fi
    E2E_FAIL_ALSO="$E2E_HOME/wm.log"
}
e2e_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# e2e_geometry WINDOW: the window's client area on the screen, "X Y WIDTH
# HEIGHT" (the display's own pixels).
e2e_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

# The main window ($wid) under a window manager:
# geometry: its client area, "X Y WIDTH HEIGHT".
geometry() { e2e_geometry "$wid"; }
geometry_is() { [ "$(geometry)" = "$1" ]; }
# resize_lines: the log's lines about the window's size.
resize_lines() { count_of "$log" " -- WINDOW -- "; }
# allows ACTION: the manager offers the action (MAXIMIZE_HORZ, FULLSCREEN...).
allows() { xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS | grep -q "_NET_WM_ACTION_$1"; }
# in_state STATE: the manager holds the window in the state (FULLSCREEN...).
in_state() { xprop -id "$wid" _NET_WM_STATE | grep -q "_NET_WM_STATE_$1"; }

# settled: waits until the window's geometry holds between two pictures that
# hold (the program has taken the size and drawn it); sets X Y W H.
settled() {
    local before
    e2e_main_window
    while :; do
        before="$(geometry)"
        drawn
        [ "$(geometry)" = "$before" ] && break
    done
    read -r X Y W H <<<"$before"
}


# ratio: the locked ratio the window tells the manager, "WIDTH HEIGHT", empty
# for none.
# (The window gives the manager a pixel's play in the width either side.)
ratio() {
    xprop -id "$wid" WM_NORMAL_HINTS | awk -F'[:/ ]+' '
        /minimum aspect ratio/ { low = $(NF - 1); height = $NF }
        /maximum aspect ratio/ { high = $(NF - 1) }
        END { if (height) print (low + high) / 2, height }'
}

