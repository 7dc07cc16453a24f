#!/usr/bin/env bash
# The main road of one edit, with the unmodified application and the
# simulated device preloaded in place of the hidapi library:
#  1. the device is found, the handshake runs, the model is identified and
#     the patch names are read;
#  2. the amp panel shows the device's current values;
#  3. a knob dragged with the mouse reaches the device as the exact 0x03
#     message;
#  4. a knob turned on the device moves the panel's knob and sends nothing back;
#  5. product 32: a voice in the second bank shows with Bank on, and clicking
#     Bank sends the voice mapped into the other bank;
#  6. unplugged, the not-connected view covers the panel; plugged in again,
#     the panel shows no sound until the device reports it, then that sound.
# Screenshots of steps 2 and 6 go to SHOTS_DIR.
#
#   amp_panel_main_road.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

# panel_geometry KNOB_ROW_WIDTH: the amp panel's place in the window (below
# the 50 pixel top bar, left of the patches panel, library_w pixels wide when
# shown, a third of the height) and the top-left of its centred row of 90
# pixel high knobs.
library_w=0
panel_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    panel_x=0
    panel_y=50
    panel_w=$((WIDTH - library_w))
    panel_h=$(awk -v h="$HEIGHT" 'BEGIN { printf "%d", (h - 50) * 0.33 }')
    (( panel_w >= $1 )) || fail "window too narrow for the knob row: $WIDTH x $HEIGHT"
    row_x=$(awk -v w="$panel_w" -v r="$1" 'BEGIN { printf "%d", (w - r) / 2 }')
    row_y=$((panel_y + (panel_h - 90) / 2))
}

panel_crop() { convert "$1" -crop "${panel_w}x${panel_h}+${panel_x}+${panel_y}" +repage "$2"; }

#===============================================================================
# Product 1, a QX Series model (range 15).
start 1

# 1. Found, handshake, identified, patch names read (128 slots).
e2e_wait_for "$log" " -- HID -- Device opened: /dev/hidraw0 (product id 1)" 15
e2e_wait_for "$log" " -- AMP CONNECTION -- Sending Handshake to: " 5
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: QX:15VXT" 10
e2e_wait_for "$log" "Name: Patch 128" 20
e2e_wait_alone "$pid" 20
(( $(count_of "$record" "sent 02 04 ") >= 128 )) || fail "not every patch name was asked for"
# The start is without the patches library; it is brought in (the panel then
# keeps to the room left of its 310 pixels).
show_library
library_w=310

# 2. The device reports its current sound (as it does when a slot is chosen
#    on it) and the panel shows it: the simulator's first sound holds
#    3 (k - 1) at id k for the knobs, voice 0 (shown as 1), valve 3 (shown
#    as 4, KT66) and the VXT switch off.
echo "sound" >>"$control"
e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 1 GAIN 3 VOLUME 6 BASS 9 MIDDLE 12 TREBLE 15 KSH 18 VXT 4 RESONANCE 30 PRESENCE 33 BANK 0 VXT-SWITCH 0 at " 10
panel_geometry 850
shoot_settled "$shots/e1-step2-product1-values.png"

# 3. Drag Gain up by 100 pixels: 100 / 250 of the range on top of 3 is 53.8,
#    which the knob's step makes 54 (0x36).
gain_x=$((row_x + 230 + 37))
gain_y=$((row_y + 45))
before=$(count_of "$record" "sent 03 ")
xdotool mousemove --window "$wid" "$gain_x" "$gain_y" mousedown 1
xdotool mousemove --window "$wid" "$gain_x" $((gain_y - 100))
e2e_wait_for "$record" "sent 03 02 00 01 36 " 5
xdotool mouseup 1
last_gain=$(grep -F "sent 03 02 00 01 " "$record" | tail -1 | cut -d' ' -f2-6)
[ "$last_gain" = "03 02 00 01 36" ] || fail "last gain message was '$last_gain'"
sent_by_drag=$(( $(count_of "$record" "sent 03 ") - before ))
(( sent_by_drag >= 1 )) || fail "the drag sent nothing"
if grep -F "sent 03 " "$record" | tail -n "$sent_by_drag" | grep -vqF "sent 03 02 00 01 "; then
    fail "the drag sent something other than Gain"
fi
away

# 4. Gain turned on the device: the knob follows, nothing goes back.
before=$(count_of "$record" "sent 03 ")
echo "knob 2 90" >>"$control"
e2e_wait_for "$log" " GAIN 90 VOLUME " 5
shoot_settled "$run/before-unplug.png"
(( $(count_of "$record" "sent 03 ") == before )) || fail "the panel echoed a device value"

# 6. Unplug: the not-connected view covers the panel. Plug in: the panel again.
echo "unplug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Disconnecting... " 5
panel="${panel_w}x${panel_h}+${panel_x}+${panel_y}"
shoot_settled "$shots/e1-step6-unplugged.png" "$run/before-unplug.png" "$panel"   # the view fades in
blank=$(count_of "$log" " -- AMP PANEL -- Shows no sound")
echo "replug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: QX:15VXT" 10 2
e2e_wait_ready "$pid" 2 || fail "the patches were not read again, or the reading's window stayed"
# Plugged in again, the panel shows no sound until the device reports it;
# then it shows that sound (the same as before the pull).
e2e_wait_for "$log" " -- AMP PANEL -- Shows no sound" 10 $((blank + 1))
echo "sound" >>"$control"
e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 1 GAIN 90 VOLUME " 10
shoot_settled "$shots/e1-step6-replugged.png" "$shots/e1-step6-unplugged.png" "$panel"

for f in before-unplug; do panel_crop "$run/$f.png" "$run/$f-panel.png"; done
panel_crop "$shots/e1-step6-unplugged.png" "$run/unplugged-panel.png"
panel_crop "$shots/e1-step6-replugged.png" "$run/replugged-panel.png"
area=$((panel_w * panel_h))
covered=$(differing "$run/before-unplug-panel.png" "$run/unplugged-panel.png")
back=$(differing "$run/before-unplug-panel.png" "$run/replugged-panel.png")
echo "panel pixels changed: unplugged $covered, re-plugged $back of $area"
(( covered * 20 > area )) || fail "the not-connected view did not cover the panel ($covered of $area pixels changed)"
(( back * 200 < area )) || fail "the panel did not come back as it was ($back of $area pixels differ)"
stop

#===============================================================================
# Product 32: two voice banks, without the library (as every start).
start 32
library_w=0
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: QX:Cell VANTLE" 15
echo "sound" >>"$control"
e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 1 " 10

# 5. Voice 7 is the second voice of the second bank.
echo "knob 1 7" >>"$control"
e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 2 GAIN " 5
grep -F " -- AMP PANEL -- Shows VOICE 2 GAIN " "$log" | tail -1 | grep -qF " BANK 1 " || fail "voice 7 did not show with Bank on"
panel_geometry 720
shoot_settled "$shots/e1-step5-product32-bank.png"

bank_x=$((row_x + 100 + 90))
bank_y=$((row_y + 70))
e2e_wait_alone "$pid" 30
before=$(count_of "$record" "sent 03 ")
xdotool mousemove --window "$wid" "$bank_x" "$bank_y" click 1
e2e_wait_for "$record" "sent 03 01 00 01 01 " 5      # Bank off: voice 2 of the first bank
xdotool click 1
e2e_wait_for "$record" "sent 03 01 00 01 07 " 5      # Bank on again
(( $(count_of "$record" "sent 03 ") - before == 2 )) || fail "Bank clicks sent more than the voice"
stop

echo "main road of product 1 and 32: screenshots in $shots"
