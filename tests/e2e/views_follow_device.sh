#!/usr/bin/env bash
# The real application with the simulated device preloaded: the splash shows
# first, then the not-connected view; plugging the device in switches to the
# product's view once it is identified, unplugging it brings the
# not-connected view back. Screenshots of each state go to SHOTS_DIR.
#
#   views_follow_device.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="${PELLMARCH_SHOTS_DIR:-${3:-$PWD/shots}}"
mkdir -p "$shots"
e2e_setup

control="$E2E_HOME/sim-control"
# The device starts unplugged; the shim reads this before the app looks.
echo "unplug" > "$control"

PELLMARCH_SIM_PRODUCTS=1 PELLMARCH_SIM_CONTROL="$control" LD_PRELOAD="$sim" "$app" \
    >"$E2E_HOME/app.log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")

title="Tarnowick Pellmarch"

# Share of near-white pixels in a picture: the not-connected view draws its
# picture, logo and message in white on near-black; the product views of
# this build draw nothing white.
white_share() {
    convert "$1" -colorspace Gray -threshold 90% -format "%[fx:mean]" info:
}

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

shoot_window() {
    local wid
    wid="$(xdotool search --onlyvisible --name "$title" | head -1)"
    import -window "$wid" "$1"
}

# wait_for_view STATE SECONDS: polls the window until the not-connected
# view is gone (connected) or back (not-connected).
wait_for_view() {
    local want="$1" limit="$2" i
    for ((i = 0; i < limit * 2; i++)); do
        shoot_window "$E2E_HOME/poll.png"
        share="$(white_share "$E2E_HOME/poll.png")"
        if [ "$want" = connected ] && ! above "$share" 0.002; then return 0; fi
        if [ "$want" = not-connected ] && above "$share" 0.01; then return 0; fi
        sleep 0.5
    done
    echo "window did not become $want within ${limit}s (white share $share)" >&2
    cat "$E2E_HOME/app.log" >&2
    return 1
}

# 1. The splash shows while the main window is still hidden.
splash_share=0
for ((i = 0; i < 40; i++)); do
    sleep 0.25
    kill -0 "$pid" || { cat "$E2E_HOME/app.log" >&2; exit 1; }
    if xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; then
        break   # the start-up delay is over
    fi
    import -window root "$E2E_HOME/root.png"
    splash_share="$(convert "$E2E_HOME/root.png" -colorspace Gray -threshold 5% -format "%[fx:mean]" info:)"
    if above "$splash_share" 0.05; then
        cp "$E2E_HOME/root.png" "$shots/g2-splash.png"
        break
    fi
done
above "$splash_share" 0.05 || { echo "no splash before the main window ($splash_share)" >&2; exit 1; }

# 2. The main window with the not-connected view.
e2e_wait_window "$title" 30
wait_for_view not-connected 20
sleep 1.5  # the fade-in ends
shoot_window "$shots/g2-not-connected.png"

# 3. Plug in: identified, the product's view replaces the not-connected view.
echo "replug" >> "$control"
wait_for_view connected 20
sleep 1
shoot_window "$shots/g2-connected.png"

# 4. Unplug: the not-connected view comes back.
echo "unplug" >> "$control"
wait_for_view not-connected 10
sleep 1.5  # the fade-in ends
shoot_window "$shots/g2-unplugged.png"

kill -TERM "$pid"
e2e_wait_exit "$pid" 10
echo "splash, not connected, connected, not connected again: screenshots in $shots"
