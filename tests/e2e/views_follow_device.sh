#!/usr/bin/env bash
# The real application with the simulated device preloaded: the splash shows
# first, then the not-connected view; plugging the device in switches to the
# product's view once it is identified, unplugging it brings the
# not-connected view back. Screenshots of each state go to SHOTS_DIR:
# g2-splash.png, g2-not-connected.png, g2-connected.png, g2-unplugged.png.
#
#   views_follow_device.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
#
# The views shown are followed through the application's log ("VIEWS --
# Showing: ..."); a screenshot is taken once the window has stopped changing.
# Where the patch reading's progress window stood, the settled picture must
# show the view itself, not what the progress window last looked like
# (g2-progress.png is that window while it shows).
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
rm -f "$shots"/g2-*.png
e2e_setup

title="Tarnowick Pellmarch"
log="$E2E_HOME/app.log"
control="$E2E_HOME/sim-control"
# The device starts unplugged: the simulator applies this line before the
# application first looks for it.
echo "unplug" > "$control"

# Started by a relative path from its own folder, as from a terminal: start-up
# moves the working folder, and the program must still find its own file
# (else it stops on a warning that its folder cannot be written).
(cd "$(dirname "$app")" && \
    PELLMARCH_SIM_PRODUCTS=1 PELLMARCH_SIM_CONTROL="$control" LD_PRELOAD="$sim" \
    exec "./$(basename "$app")") >"$log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")

# A failure shows the whole application log.
E2E_FAIL_LOG_LINES=all

# Share of near-white pixels in the top third of the window, where the
# not-connected view draws its USB picture in white on near-black.
white_share() { convert "$1" -crop 100%x33%+0+0 -colorspace Gray -threshold 90% -format "%[fx:mean]" info:; }
# Share of pixels that differ between two pictures of the window.
differing_share() { compare -metric AE "$1" "$2" null: 2>&1 | awk -v a="$(convert "$1" -format "%[fx:w*h]" info:)" '{ print $1 / a }'; }
# Share of pixels that are not (nearly) black.
lit_share()   { convert "$1" -colorspace Gray -threshold 5% -format "%[fx:mean]" info:; }

main_window() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1; }

# settled_shot FILE SECONDS: grabs the main window's pixels until they have
# stayed the same for longer than the not-connected view's fade-in (1 s),
# then writes that picture to FILE.
settled_shot() {
    local file="$1" end=$((SECONDS + $(e2e_limit "$2"))) wid since=""
    wid="$(main_window)"
    [ -n "$wid" ] || fail "no main window"
    rm -f "$E2E_HOME/last.rgb"
    while (( SECONDS < end )); do
        kill -0 "$pid" 2>/dev/null || fail "the application ended"
        import -window "$wid" "rgb:$E2E_HOME/now.rgb" 2>/dev/null || { sleep 0.2; continue; }
        if [ -f "$E2E_HOME/last.rgb" ] && cmp -s "$E2E_HOME/last.rgb" "$E2E_HOME/now.rgb"; then
            [ -n "$since" ] || since="$(date +%s%N)"
            if (( $(date +%s%N) - since > 1500000000 )); then
                # The picture kept, checked against the settled pixels.
                import -window "$wid" "$file" 2>/dev/null \
                    && import -window "$wid" "rgb:$E2E_HOME/now.rgb" 2>/dev/null \
                    && cmp -s "$E2E_HOME/last.rgb" "$E2E_HOME/now.rgb" && return 0
                since=""
            fi
        else
            since=""
            mv "$E2E_HOME/now.rgb" "$E2E_HOME/last.rgb"
        fi
        sleep 0.2
    done
    fail "the window did not settle within $2 s for $file"
}

# showing_count TEXT: how many view changes so far showed exactly TEXT.
showing_count() { grep -cxE ".* -- VIEWS -- Showing: $1" "$log" || true; }

# wait_showing TEXT COUNT SECONDS: waits until the COUNT-th change to TEXT.
wait_showing() {
    local end=$((SECONDS + $(e2e_limit "$3")))
    while (( $(showing_count "$1") < $2 )); do
        (( SECONDS < end )) || fail "the views did not change to '$1' (time $2) within $(e2e_limit "$3") s"
        kill -0 "$pid" 2>/dev/null || fail "the application ended"
        sleep 0.1
    done
}

# 1. The splash: a window of the application shows while the main window is
# still hidden; it is caught once it has painted its picture.
# The splash shows for a few seconds only: each look is one search that
# names every visible window of the program and one picture of each other
# window, so that a busy machine still looks often enough.
end=$((SECONDS + $(e2e_limit 60)))
splash=""
while [ -z "$splash" ]; do
    (( SECONDS < end )) || fail "no splash screen within $(e2e_limit 60) s"
    kill -0 "$pid" 2>/dev/null || fail "the application ended"
    shown="$(LC_ALL=C.UTF-8 command xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" || true
    [ -n "$shown" ] || { sleep 0.05; continue; }
    names="$(LC_ALL=C.UTF-8 command xdotool search --onlyvisible --pid "$pid" getwindowname %@ 2>/dev/null)" || true
    ! grep -qx "$title" <<<"$names" || fail "the main window showed before any splash screen was seen"
    for wid in $shown; do
        if timeout "$(e2e_limit 10)" import -window "$wid" "$E2E_HOME/splash.png" 2>/dev/null \
           && above "$(lit_share "$E2E_HOME/splash.png")" 0.05; then
            splash="$wid"
            cp "$E2E_HOME/splash.png" "$shots/g2-splash.png"
        fi
    done
done

# 2. The main window with the not-connected view.
e2e_wait_window "^$title\$" 60 || fail "no main window"
wait_showing "notConnectedView" 1 5
settled_shot "$shots/g2-not-connected.png" 60
above "$(white_share "$shots/g2-not-connected.png")" 0.01 || fail "the not-connected view is not drawn"

# 3. Plugged in and identified: the product's views replace it. Product 1 is
# an amplifier: its panel and its effects (every start is without the
# patches library).
connected="ampPanel, effects"
# The reading of the patches under its progress window lasts a few seconds
# only; each of the program's writes is slowed (a reading of 128 slots then
# takes over 25 s) until the window has been seen, so that a busy machine
# cannot miss it.
echo "write-delay 100" >> "$control"
echo "replug" >> "$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 60 || fail "the device was not identified"
wait_showing "$connected" 1 30
# It then reads the device's 128 patches under a progress window, whose
# place and picture are kept once it has drawn its white frame: that frame
# line on the main window would mean its image was left behind there.
frame_white() { convert "$1" -crop "$2" +repage -crop "100%x1+0+1" +repage -colorspace Gray -threshold 80% -format "%[fx:mean]" info:; }
# The window shows only while the reading lasts: each look is one search and,
# for each window besides the main one, its place and an uncompressed picture,
# so that a busy machine still looks often enough.
main="$(main_window)"
end=$((SECONDS + $(e2e_limit 60)))
progress=""
while [ -z "$progress" ]; do
    (( SECONDS < end )) || fail "no progress window with its frame while the patches were read"
    for wid in $(LC_ALL=C.UTF-8 command xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$wid" = "$main" ] && continue
        place="$(LC_ALL=C.UTF-8 command xdotool getwindowgeometry --shell "$wid" 2>/dev/null)" || continue
        eval "$place"
        timeout "$(e2e_limit 10)" import -window "$wid" "$E2E_HOME/progress.ppm" 2>/dev/null || continue
        above "$(frame_white "$E2E_HOME/progress.ppm" "${WIDTH}x${HEIGHT}+0+0")" 0.5 || continue
        convert "$E2E_HOME/progress.ppm" "$shots/g2-progress.png"
        progress="$wid"
        progress_x=$X progress_y=$Y progress_w=$WIDTH progress_h=$HEIGHT
    done
    sleep 0.05
done
echo "write-delay 0" >> "$control"
e2e_wait_for "$log" " -- PATCHNAME -- Slot: 128 " 60 || fail "the patches were not read"
e2e_wait_alone "$pid" 60
settled_shot "$shots/g2-connected.png" 60
above "$(differing_share "$shots/g2-not-connected.png" "$shots/g2-connected.png")" 0.02 \
    || fail "the window looks as it did before the device was plugged in"

eval "$(xdotool getwindowgeometry --shell "$(main_window)")"
region="${progress_w}x${progress_h}+$((progress_x - X))+$((progress_y - Y))"
above 0.5 "$(frame_white "$shots/g2-connected.png" "$region")" \
    || fail "the progress window's image stays on the main window at $region"
# On a loaded machine the program can stall for longer than the settling time
# with a change of its own (a device value that came late) still to draw, so
# the picture the wake is checked against is one that came out the same from
# a second settling, with nothing sent to the window in between. A picture
# left stale until an event arrives stays stale through that second settling.
cp "$shots/g2-connected.png" "$E2E_HOME/quiet.png"
for try in 1 2 3 4 5; do
    settled_shot "$E2E_HOME/again.png" 60
    convert "$E2E_HOME/quiet.png" -crop "$region" +repage "$E2E_HOME/quiet-area.png"
    convert "$E2E_HOME/again.png" -crop "$region" +repage "$E2E_HOME/again-area.png"
    [ "$(compare -metric AE "$E2E_HOME/quiet-area.png" "$E2E_HOME/again-area.png" null: 2>&1 || true)" = 0 ] && break
    (( try < 5 )) || fail "the area where the progress window stood kept changing without any event"
    cp "$E2E_HOME/again.png" "$E2E_HOME/quiet.png"
done
# Any event from the X server makes the program read the ones still queued;
# a property change of its window is one the user does not see. The area
# must not change then: it already showed the view.
xprop -id "$(main_window)" -f _PELLMARCH_TEST 8s -set _PELLMARCH_TEST wake
settled_shot "$E2E_HOME/woken.png" 60
convert "$E2E_HOME/quiet.png" -crop "$region" +repage "$E2E_HOME/before.png"
convert "$E2E_HOME/woken.png" -crop "$region" +repage "$E2E_HOME/after.png"
differing="$(compare -metric AE "$E2E_HOME/before.png" "$E2E_HOME/after.png" null: 2>&1 || true)"
[ "$differing" = 0 ] || fail "$differing pixels where the progress window stood changed after the window was woken"

# 4. Unplugged: the not-connected view comes back.
echo "unplug" >> "$control"
wait_showing "notConnectedView" 2 30
settled_shot "$shots/g2-unplugged.png" 60
above "$(white_share "$shots/g2-unplugged.png")" 0.01 || fail "the not-connected view did not come back"

kill -TERM "$pid"
e2e_wait_exit "$pid" 30
echo "splash, not connected, connected, not connected again: screenshots in $shots"
