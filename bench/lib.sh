# Shared start of the benchmark scripts that run the application: an X
# display (the script runs itself again under xvfb-run when there is none)
# and a HOME of its own, removed at exit together with the application
# (whose process id the script keeps in `pid`).
#
#   source "$(dirname "$0")/lib.sh"; bench_under_x "$0" "$@"; bench_home
set -euo pipefail

bench_under_x() {
    if [ -z "${DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    fi
}

bench_cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    [ -n "${pid:-}" ] && wait "$pid" 2>/dev/null || true
    rm -rf "$home"
}

bench_home() {
    home="$(mktemp -d)"
    trap bench_cleanup EXIT
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# bench_built_beside APP NAME: the path of bench/empty_window/NAME (the empty
# window or the start watcher) in the build folder that holds APP; fails
# when there is none.
bench_built_beside() {
    local dir
    dir="$(cd "$(dirname "$1")" && pwd)"
    while [ "$dir" != "/" ]; do
        if [ -x "$dir/bench/empty_window/$2" ]; then
            echo "$dir/bench/empty_window/$2"
            return 0
        fi
        dir="$(dirname "$dir")"
    done
    return 1
}

# bench_start_programs APP: `empty`, the empty window, and `watch`, the start
# watcher (bench/empty_window), from the build folder that holds APP or as
# EMPTY_WINDOW and FIRST_WINDOW name them; ends the script when one is missing.
bench_start_programs() {
    empty="${EMPTY_WINDOW:-$(bench_built_beside "$1" pellmarch_empty_window || true)}"
    watch="${FIRST_WINDOW:-$(bench_built_beside "$1" pellmarch_first_window || true)}"
    [ -x "$empty" ] || { echo "no empty window program: build pellmarch_empty_window or set EMPTY_WINDOW" >&2; exit 2; }
    [ -x "$watch" ] || { echo "no start watcher: build pellmarch_first_window or set FIRST_WINDOW" >&2; exit 2; }
}

# bench_ticks FILE: user + system ticks of a /proc stat file (of a process:
# all its threads, those ended included). The fields after the command name,
# which may hold blanks: utime is the 12th and stime the 13th of those (14
# and 15 of the whole line).
bench_ticks() {
    local rest
    rest="$(sed 's/^.*) //' "$1")"
    set -- $rest
    echo $(( ${12} + ${13} ))
}
