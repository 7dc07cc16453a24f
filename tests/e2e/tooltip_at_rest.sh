#!/usr/bin/env bash
# A tooltip at rest, on the unmodified application with the simulated
# product 128 preloaded: the pointer rests at the screen's centre, which is
# where a fresh pointer stands and where the master strip's EQ button lies.
#  1. its tip "Show/Hide the EQ panel" (22 characters: 165 x 25) shows
#     beside the pointer, as the framework places a tip (24 pixels right of
#     it, 6 below), never under it;
#  2. sampled for 5 s at rest, the tip shows in every sample, in the same
#     window at the same place, drawn whole also where it stands past the main
#     window's edge (not left black), and the EQ button under the pointer
#     keeps its look (no flicker between its hover colour and white);
#  3. a move takes the tip away, a new rest brings it back once; the pointer
#     leaving the window takes it away.
# Screenshots go to SHOTS_DIR: tooltip-at-rest.png (the screen around the
# button and its tip) and tooltip-moved.png.
#
#   tooltip_at_rest.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

# tip: the tooltip window that shows now, as "id width height x y", or
# nothing. The framework names the window after its component, "tooltip".
tip() {
    xwininfo -root -children 2>/dev/null \
        | awk '/"tooltip"/ { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, a, /[x+]/); print $1, a[1], a[2], a[3], a[4]; exit } }' || true
}

# tip_window ID: that window as tip gives it while it shows, or nothing once
# it has gone or is unmapped (asking one window is quick where listing every
# window is not).
tip_window() {
    xwininfo -id "$1" 2>/dev/null | awk -v id="$1" '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } /Map State: IsViewable/ { shown = 1 }
        END { if (shown) print id, w, h, x, y }' || true
}
tip_shows() { [ -n "$(tip)" ]; }
tip_gone() { [ -z "$(tip)" ]; }

start_ready 128
eval "$(xdotool getdisplaygeometry --shell)"
cx=$((WIDTH / 2)); cy=$((HEIGHT / 2))
e2e_main_window
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X; wy=$Y; ww=$WIDTH; wh=$HEIGHT
(( cx > wx && cx < wx + ww && cy > wy && cy < wy + wh )) || fail "the screen's centre is not on the main window ($ww x $wh at $wx, $wy)"

# The pointer comes from outside the window and rests at the centre.
xdotool mousemove 0 0
e2e_wait_until 10 "the tip gone with the pointer outside" tip_gone
xdotool mousemove "$cx" "$cy"
e2e_wait_until 10 "a tip at rest" tip_shows

# 1. Its place and size: the EQ button's tip, beside the pointer.
read -r id tw th tx ty <<<"$(tip)"
[ "$tw x $th" = "165 x 25" ] || fail "the tip is $tw x $th, not the EQ button's 165 x 25"
[ "$tx,$ty" = "$((cx + 24)),$((cy + 6))" ] || fail "the tip stands at $tx,$ty, not beside the pointer at $((cx + 24)),$((cy + 6))"

# 2. Sampled for 5 s at rest. The EQ button lies left of and around the
# pointer, clear of the tip; the tip reaches past the main window's right edge.
eq="44x40+$((cx - 37))+$((cy - 9))"
past=$((tx + tw - (wx + ww)))
(( past > 20 )) || fail "the tip does not reach past the window's edge ($past pixels): the check below would be empty"
beyond="$((past - 6))x$((th - 8))+$((wx + ww))+$((ty + 4))"
# The tip's window is looked at often (a tip that went and came back would
# be a new window); the screen's picture, which takes a while to grab, every
# fourth look.
samples=0 pictures=0
start_ns="$(date +%s%N)"
while :; do
    now="$(tip_window "$id")"
    [ "$now" = "$id $tw $th $tx $ty" ] || fail "sample $samples at rest: the tip is '${now:-gone}', not '$id $tw $th $tx $ty' (it went, came back or moved)"
    if (( samples % 4 == 0 )); then
        import -window root "$E2E_HOME/screen.ppm"
        convert "$E2E_HOME/screen.ppm" -crop "$eq" +repage "$E2E_HOME/eq-$pictures.ppm"
        if (( pictures > 0 )); then
            e2e_same "$E2E_HOME/eq-0.ppm" "$E2E_HOME/eq-$pictures.ppm" \
                || fail "picture $pictures at rest: the EQ button under the pointer changed its look ($(differing "$E2E_HOME/eq-0.ppm" "$E2E_HOME/eq-$pictures.ppm") pixels)"
        fi
        # The tip's part past the window's edge is its dark ground and its
        # text, not the black of the screen behind it.
        black="$(convert "$E2E_HOME/screen.ppm" -crop "$beyond" +repage -fill white +opaque black \
            -format '%[fx:int((1 - mean) * w * h + 0.5)]' info:)"
        (( black == 0 )) || fail "picture $pictures at rest: $black pixels of the tip past the window's edge are black"
        pictures=$((pictures + 1))
    fi
    samples=$((samples + 1))
    # At rest for 5 s at least, and looked at enough meanwhile: a loaded
    # machine that takes few looks in 5 s looks on until it has them.
    (( $(date +%s%N) - start_ns >= 5000000000 && samples >= 5 && pictures >= 2 )) && break
done
convert "$E2E_HOME/screen.ppm" -crop "$((tx + tw + 40 - (cx - 120)))x120+$((cx - 120))+$((cy - 60))" +repage "$shots/tooltip-at-rest.png"
echo "tooltip at rest: $samples looks and $pictures pictures in 5 s, one tip ($id) beside the pointer in all"

# 3. A move takes it away; a new rest brings it back, beside the pointer.
# (Gone and back may both fall between two looks: the new place and a new
# window tell that the first tip went.) Now below the screen's middle, the
# tip goes above the pointer.
xdotool mousemove "$((cx - 10))" "$((cy + 8))"
moved="$((cx - 10 + 24)) $((cy + 8 - th - 6))"
tip_moved() { [ "$(tip | cut -d' ' -f4-)" = "$moved" ]; }
e2e_wait_until 10 "the tip back beside the pointer at $moved after a move and a new rest (last: '$(tip)')" tip_moved
read -r id2 tw2 th2 tx2 ty2 <<<"$(tip)"
[ "$id2" != "$id" ] || fail "the tip did not go when the pointer moved"
import -window root "$E2E_HOME/screen.ppm"
convert "$E2E_HOME/screen.ppm" -crop "$((tx2 + tw2 + 40 - (cx - 130)))x120+$((cx - 130))+$((cy - 60))" +repage "$shots/tooltip-moved.png"
xdotool mousemove 0 0
e2e_wait_until 10 "the tip gone with the pointer outside the window" tip_gone

stop
echo "tooltip at rest: screenshots in $shots"
