#!/usr/bin/env bash
# The delay pedal's time, with the unmodified application and the simulated
# device preloaded in place of the hidapi library (product 18: times from
# 100 to 1000 ms, the delay the fourth of five pedals):
#  1. the device's two time bytes move the time knob and nothing goes back;
#  2. the knob dragged with the mouse sends both bytes in one exact 0x03
#     message (low byte, then the high byte's four bits);
#  3. dragged past its end, the knob sends the longest time.
#
#   delay_pedal.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

# The effects row of five 160 x 375 pedals, 6 pixels either side, centred in
# the lower two thirds of the room left of the 310 pixel compact cabinet
# panel, below the 50 pixel top bar. The time knob stands 15 pixels below
# the pedal's middle.
start_ready 18
row_w=$((WIDTH - 310))
views_h=$((HEIGHT - 50))
amp_h=$(awk -v h="$views_h" 'BEGIN { printf "%d", h * 0.33 }')
row_y=$((50 + amp_h))
row_h=$((views_h - amp_h))
(( row_w >= 5 * 172 && row_h >= 375 )) || fail "window too small for the row: $WIDTH x $HEIGHT"
first_x=$(( (row_w - 5 * 172) / 2 + 6 ))
pedal_x=$((first_x + 3 * 172))
pedal_y=$((row_y + (row_h - 375) / 2))
knob_x=$((pedal_x + 80))
knob_y=$((pedal_y + 375 / 2 + 15))

# drag_knob PIXELS BYTES: drags the time knob up by PIXELS and lets go once
# the time message BYTES went out.
drag_knob() {
    xdotool mousemove --window "$wid" "$knob_x" "$knob_y" mousedown 1
    xdotool mousemove --window "$wid" "$knob_x" $((knob_y - $1))
    e2e_wait_for "$record" "sent $2 " 10 || { xdotool mouseup 1; fail "the drag did not send $2"; }
    xdotool mouseup 1
}
pedal_shot() { shoot "$run/window.png"; convert "$run/window.png" -crop "160x375+${pedal_x}+${pedal_y}" +repage "$1"; }

# 1. The device's time becomes 600 ms (88 + 2 x 256); the knob turns.
away
pedal_shot "$run/pedal-before.png"
before=$(sent_count)
echo "knob 27 88" >>"$control"
echo "knob 28 2" >>"$control"
e2e_wait_for "$record" "knob 28 2 at " 10
end=$((SECONDS + $(e2e_limit 20)))
while :; do
    pedal_shot "$run/pedal-600.png"
    moved=$(differing "$run/pedal-before.png" "$run/pedal-600.png")
    (( moved > 30 )) && break
    (( SECONDS < end )) || fail "the time knob did not follow the device ($moved pixels changed)"
    sleep 0.2
done
cp "$run/pedal-600.png" "$shots/e3-delay-pedal-600ms.png"
[ -z "$(sent_since "$before")" ] || fail "the pedal echoed the device's time: $(sent_since "$before")"

# 2. Dragged up 50 pixels: 50 / 250 of the range on top of 600 is 780 ms,
#    0x030c: 0x0c at id 27 (0x1b), 3 at id 28, one message.
before=$(sent_count)
drag_knob 50 "03 1b 00 02 0c 03"
if sent_since "$before" | grep -vqF "03 1b 00 02 "; then
    fail "the drag sent something other than the time: $(sent_since "$before")"
fi
(( $(count_of "$record" "sent 03 1b 00 02 58 02 ") == 0 )) || fail "the device's own time went back to it"
away

# 3. Dragged far past the top: the longest time, 1000 ms (0x03e8).
drag_knob 300 "03 1b 00 02 e8 03"
last=$(grep -F "sent 03 1b 00 02 " "$record" | tail -1 | cut -d' ' -f2-7)
[ "$last" = "03 1b 00 02 e8 03" ] || fail "the last time message was '$last'"
away
pedal_shot "$shots/e3-delay-pedal-1000ms.png"

stop
echo "delay pedal: PASS"
