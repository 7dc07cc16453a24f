#!/usr/bin/env bash
# The application's CPU under a real window manager, with a simulated product,
# on a 1920 x 1080 display of its own: as opened, then maximised, then full
# screen (each time after the window has had SETTLE_AFTER seconds to take
# the size), as % of one core from /proc/<pid>/stat (user + system time of
# all its threads) over IDLE_SECONDS, with the log lines the program wrote
# meanwhile. A program that answers each size it is given with another one
# shows here as a high figure and many lines.
#
#   bench/window_manager_cpu.sh APP HIDSIM_LIBRARY [MANAGER [PRODUCT]]
#
# MANAGER: openbox (default) or metacity; PRODUCT: default 128.
# Environment: IDLE_SECONDS (default 5), SETTLE_SECONDS (default 15, the
# identification and the patch reading), SETTLE_AFTER (default 2).
set -euo pipefail

app="$(realpath "${1:?usage: $0 APP HIDSIM_LIBRARY [MANAGER [PRODUCT]]}")"
sim="$(realpath "${2:?usage: $0 APP HIDSIM_LIBRARY [MANAGER [PRODUCT]]}")"
manager="${3:-openbox}"
product="${4:-128}"
seconds="${IDLE_SECONDS:-5}"
settle="${SETTLE_SECONDS:-15}"
after="${SETTLE_AFTER:-2}"

home="$(mktemp -d)"
pids=()
cleanup() {
    local p
    for p in "${pids[@]:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]:-}"; do [ -n "$p" ] && wait "$p" 2>/dev/null || true; done
    rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

exec 3>"$home/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids=("$!")
exec 3>&-
until (( $(wc -l <"$home/display") > 0 )); do sleep 0.1; done
export DISPLAY=":$(head -1 "$home/display")"

case "$manager" in
    openbox)  openbox --sm-disable >/dev/null 2>&1 & ;;
    metacity) metacity --sm-disable >/dev/null 2>&1 & ;;
    *) echo "no window manager $manager" >&2; exit 2 ;;
esac
pids=("$!" "${pids[@]}")
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.1; done

log="$home/app.log"
PELLMARCH_SIM_PRODUCTS="$product" PELLMARCH_SIM_RECORD="$home/record" PELLMARCH_SIM_CONTROL="$home/control" \
    LD_PRELOAD="$sim" "$app" >"$log" 2>&1 &
pid=$!
pids=("$pid" "${pids[@]}")
sleep "$settle"
wid="$(xdotool search --onlyvisible --pid "$pid" --name "^Tarnowick Pellmarch\$" | head -1)"

ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
hz="$(getconf CLK_TCK)"

measure() {
    local before lines after_ticks
    before="$(ticks)" lines="$(wc -l <"$log")"
    sleep "$seconds"
    after_ticks="$(ticks)"
    printf '%-12s %6.1f %% of a core, %s log lines, window %s\n' "$1" \
        "$(awk -v t=$((after_ticks - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { print 100 * t / hz / s }')" \
        $(($(wc -l <"$log") - lines)) "$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ { print $2 }')"
}

echo "product $product under $manager, ${seconds} s each:"
measure "as opened"
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
sleep "$after"
measure "maximised"
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
wmctrl -i -r "$wid" -b add,fullscreen
sleep "$after"
measure "full screen"
wmctrl -i -r "$wid" -b remove,fullscreen
sleep "$after"
measure "back"
