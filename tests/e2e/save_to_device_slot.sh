#!/usr/bin/env bash
# The save button's road on the real binary with the simulated device:
#  1. product 1: save -> the save chooser -> "Save Patch to Device" -> the
#     save-to-slot dialog -> slot 5 with a new name -> the device holds the
#     current sound's values and the name in slot 5;
#  2. product 144: save -> the chooser -> the cabinet save window -> slot 2
#     -> "SAVE PATCH" -> "OVERWRITE" answered Yes -> "SAVE SUCCESSFUL" -> the
#     device holds its cabinet values in slot 2.
# Screenshots of the chooser on both products and of the cabinet save window.
#
#   save_to_device_slot.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

E2E_FAIL_RECORD_LINES=0



# The chooser's buttons, at fixed places in its 375 x 208 window (two
# choices): "Save Patch to Device" on top.
chooser_device_button() { click_in "$win" 187 77; }

# ---- 1. product 1: the current sound into slot 5 ----------------------------
start_ready 1 "$E2E_HOME/p1"
main_width=$WIDTH
# The gain turned on the device: the app's current sound follows it.
r=$(read_count "03 02 00 01 65")
echo "knob 2 101" >>"$control"
e2e_wait_for "$record" "knob 2 101" 5 || fail "the simulator did not turn the gain"
wait_read "03 02 00 01 65" "$r"
drawn
# The amplifier's top bar spans the window; its patch box is 300 wide.
click_in "$wid" $((main_width / 2 + 175)) 25
window "^SAVE PATCH TO DEVICE\$"
[ "$WIDTH x $HEIGHT" = "375 x 208" ] || fail "the chooser is $WIDTH x $HEIGHT"
import -window "$win" "$shots/save-chooser-product-1.png"
chooser_device_button

# The save-to-slot dialog (350 x 221): name, slot (1 proposed), Save.
e2e_wait_window "^SAVE PATCH TO DEVICE\$" 10
win="$(xdotool search --onlyvisible --name "^SAVE PATCH TO DEVICE\$" | tail -1)"
e2e_settled "$win" "$E2E_HOME/dialog.png" || fail "the save-to-slot dialog did not settle"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH x $HEIGHT" = "350 x 221" ] || fail "the save-to-slot dialog is $WIDTH x $HEIGHT"
click_in "$win" 175 88
xdotool key ctrl+a
xdotool type --delay 30 "Crunch Five"
for _ in 1 2 3 4; do click_in "$win" 99 131; done
import -window "$win" "$shots/save-to-slot-product-1.png"
click_closing "$win" 135 195 || fail "the save-to-slot dialog stayed after Save"
e2e_wait_alone "$pid" 10 || fail "a window stayed after saving"

name="$(slot_line 5 name)"
[ "$name" = "Crunch Five" ] || fail "slot 5 is named '$name' on the device"
values="$(slot_line 5 values)"
gain="$(echo "$values" | cut -d' ' -f2)"
[ "$gain" = 101 ] || fail "slot 5 holds gain '$gain', not the current sound's 101: $values"
stop
echo "product 1: slot 5 is '$name' with values: $values"

# ---- 2. product 144: the cabinet settings into slot 2 ------------------------
start_ready 144 "$E2E_HOME/p144"
main_width=$WIDTH
echo cabinet >>"$control"
e2e_wait_for "$record" "cabinet " 5 || fail "the simulator did not report its cabinet values"
cabinet="$(grep '^cabinet ' "$record" | tail -1 | cut -d' ' -f2-85)"
# Without the patches library (as every start) the top bar spans the window.
click_in "$wid" "$(save_x "$main_width")" 25
window "^SAVE PATCH TO DEVICE\$"
import -window "$win" "$shots/save-chooser-product-144.png"
chooser_device_button

window " - PATCH SAVING\$"
[ "$WIDTH x $HEIGHT" = "687 x 468" ] || fail "the cabinet save window is $WIDTH x $HEIGHT"
click_in "$win" 343 338           # slot 2's button
import -window "$win" "$shots/cabinet-save-window-product-144.png"
click_in "$win" 514 433           # SAVE PATCH
window "^OVERWRITE\$"
import -window "$win" "$shots/cabinet-overwrite-product-144.png"
# Yes. The question overwrites a slot: it takes no key before it has shown
# for half a second, and the key is pressed again only when the program's
# trace says it was held back or went elsewhere. It stays behind the success
# box, which the answer opens.
question="$win"
for try in 1 2 3 4 5 6; do
    e2e_key_taken "$question" Return && break
    (( try < 6 )) || fail "the overwrite question did not take Return"
done
window "^SAVE SUCCESSFUL\$"
import -window "$win" "$shots/cabinet-saved-product-144.png"
click_closing "$win" $((WIDTH - 70)) $((HEIGHT - 35)) || fail "the success box stayed after OK"
e2e_wait_alone "$pid" 10 || fail "a window stayed after saving"

stored="$(slot_line 2 values | cut -d' ' -f1-84)"
[ "$stored" = "$cabinet" ] || fail "slot 2 holds '$stored', not the cabinet values '$cabinet'"
stop
echo "product 144: slot 2 holds the device's cabinet values"
