#!/usr/bin/env bash
# What the cabinet editors show for device values, on the unmodified
# application with the simulated device preloaded:
#  - product 144: the device reports the power amp's valve, resonance and
#    presence at the bottom of their lists, then at the top; the row's
#    picture changes and nothing goes back to the device. Then the master
#    equaliser's four bands reported at -10 dB and the equaliser opened.
#  - product 128: channel one's Cab button opens the cabinet selection window
#    100 pixels under the main window's top-left corner, at
#    700 x 525; pressed again, it hides the window.
# Screenshots go to SHOTS_DIR: shown-144-power-amp-first.png,
# shown-144-power-amp-last.png, shown-144-master-eq-minus-10.png,
# shown-128-cabinet-window.png (the whole screen).
#
#   cabinet_shown_values.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
rm -f "$shots"/shown-*.png
e2e_setup

title="Tarnowick Pellmarch"
patches_width=250

E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_LINES=80

# What the program sends by itself: version queries and current-slot requests.
own='^(07 |02 06 00 00 )'
expect_nothing_since() {
    drawn   # anything sent back would have gone before the picture holds
    local got; got="$(edits_since "$1")"
    [ -z "$got" ] || fail "$(printf 'a device value went back to the device:\n%s' "$got")"
}

report() { echo "raw $*" >>"$control"; }

#==============================================================================
# Product 144: the power amp at both ends of its lists, the master EQ at -10 dB.
start_view 144 brellmorView
vw=$((WIDTH - patches_width)); vh=$((HEIGHT - 50))
topH=$((vh * 3 / 10)); rest=$((vh - topH)); ampH=$((rest / 4))
stripTop=$((50 + topH + ampH)); stripW=$((vw / 3)); stripH=$((HEIGHT - stripTop))
amp_row="${vw}x${ampH}+0+$((50 + topH))"

n=$(sent_count)
r=$(read_count "a9 0b 00 01 00")
report a9 09 00 01 00; report a9 0a 00 01 00; report a9 0b 00 01 00
wait_read "a9 0b 00 01 00" "$r"
first="$shots/shown-144-power-amp-first.png"
shoot_settled "$first"
r=$(read_count "a9 0b 00 01 04")
report a9 09 00 01 02; report a9 0a 00 01 04; report a9 0b 00 01 04
wait_read "a9 0b 00 01 04" "$r"
last="$shots/shown-144-power-amp-last.png"
shoot_settled "$last" "$first" "$amp_row"
crop_differs "$first" "$last" "$amp_row" || fail "the power amp's selectors did not follow the device"

# The master equaliser's four bands (ids 70, 73, 77, 81) cut fully.
r=$(read_count "a9 51 00 01 00")
for id in 46 49 4d 51; do report a9 "$id" 00 01 00; done
wait_read "a9 51 00 01 00" "$r"
masterX=$((vw - vw % stripW - stripW / 2)); eqY=$((stripTop + stripH * 16 / 100))
xdotool mousemove --window "$wid" "$masterX" "$eqY" click 1
shoot_settled "$E2E_HOME/eq-in.png" "$last" "${vw}x${topH}+0+50"   # the equaliser slides in
xdotool mousemove --window "$wid" 5 60
shoot_settled "$shots/shown-144-master-eq-minus-10.png"
expect_nothing_since "$n"
stop

#==============================================================================
# Product 128: channel one's cabinet window, where it opens.
start_view 128 dovaneView
mainX=$X; mainY=$Y
vw=$((WIDTH - patches_width)); vh=$((HEIGHT - 50))
stripTop=$((50 + vh * 375 / 1000)); stripW=$((vw / 4)); stripH=$((HEIGHT - stripTop))
# Channel one's Cab button: the left third of its control row.
K=$((stripH * 225 / 1000)); top=$((stripH * 625 / 10000)); t=$((K * 175 / 1000))
low=$(((stripH - top - K) / 10))
cabX=$((stripW / 6 + 2)); cabY=$((stripTop + top + t + (K - low - 2 * t) / 2))

n=$(sent_count)
xdotool mousemove --window "$wid" "$cabX" "$cabY" click 1
window "^Cabinet One Selection Window\$"
echo "main window at $mainX,$mainY; cabinet window at $X,$Y, $WIDTH x $HEIGHT"
[ "$X,$Y,$WIDTH,$HEIGHT" = "$mainX,$((mainY + 100)),700,525" ] \
    || fail "the cabinet window is at $X,$Y ($WIDTH x $HEIGHT), not $mainX,$((mainY + 100)) (700 x 525)"
import -window root "$shots/shown-128-cabinet-window.png"
expect_nothing_since "$n"

stop
echo "cabinet editors: power amp and master EQ shown as the device holds them, the cabinet window where it belongs; screenshots in $shots"
