#!/usr/bin/env bash
# The save button's road on the real binary with the simulated device:
#  0. product 1, before the device has reported the sound it plays: "Save
#     Patch to Device" stores nothing and says so in its box
#     (no-sound-save-box-<language>.png, in the four languages);
#  1. product 1, the sound reported: save -> the save chooser -> "Save Patch
#     to Device" -> the save-to-slot dialog -> slot 5 with a new name -> the
#     device holds the current sound's values and the name in slot 5;
#  2. product 144: save -> the chooser -> the cabinet save window -> slot 2
#     -> "SAVE PATCH" -> "OVERWRITE" answered Yes -> "SAVE SUCCESSFUL" (the
#     question gone from the screen) -> the device holds its cabinet values
#     in slot 2;
#  3. product 128, into a slot that holds a patch: the OVERWRITE question
#     goes as soon as it is answered: under "SAVE SUCCESSFUL" after Yes,
#     under the save window after Escape (No), only one window shows
#     besides the main one.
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

# ---- 0. product 1 before the device has reported its sound -----------------
# The panel shows no sound of the device's: "Save Patch to Device" stores
# nothing and says so in a box of its own (the chooser gone), in each of the
# four languages; the device's slots keep what they held.
no_sound_titles=("" "SOUND NOT RECEIVED" "SONIDO NO RECIBIDO" "SON NON REÇU" "SOM NÃO RECEBIDO")
languages=("" english spanish french portuguese)
for index in 1 2 3 4; do
    e2e_language "$index"
    # As start_ready, but the log's categories are in the language too.
    start 1 "$E2E_HOME/p1-no-sound-$index"
    e2e_wait_for "$log" " -- Showing: ampPanel, effects" 60 || fail "${languages[$index]}: no amplifier panel"
    e2e_wait_ready "$pid" || fail "${languages[$index]}: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn
    slot1="$(slot_line 1 values)"
    n=$(sent_count)
    click_in "$wid" $((WIDTH / 2 + 175)) 25
    e2e_wait_until 30 "the save chooser" list_open || fail "${languages[$index]}: no save chooser"
    chooser="$(e2e_windows "$pid" | grep -vx "$wid" | tail -1)"
    e2e_settled "$chooser" "$E2E_HOME/chooser.png" || fail "${languages[$index]}: the save chooser did not settle"
    click_in "$chooser" 187 77
    # The box, found by the program's process (an accented title is not
    # matched by name): the chooser gone, it is the one window besides the
    # main one.
    e2e_wait_until 30 "the chooser gone" e2e_gone "$chooser" || fail "${languages[$index]}: the chooser stayed"
    e2e_wait_until 30 "the box" list_open || fail "${languages[$index]}: no box"
    [ "$(e2e_windows "$pid" | wc -l)" = 2 ] || fail "${languages[$index]}: besides the box, $(($(e2e_windows "$pid" | wc -l) - 2)) more windows show"
    win="$(e2e_windows "$pid" | grep -vx "$wid" | tail -1)"
    [ "$(xdotool getwindowname "$win")" = "${no_sound_titles[$index]}" ] \
        || fail "${languages[$index]}: the box is '$(xdotool getwindowname "$win")', not '${no_sound_titles[$index]}'"
    e2e_settled "$win" "$shots/no-sound-save-box-${languages[$index]}.png" || fail "${languages[$index]}: the box did not settle"
    for try in 1 2 3 4 5 6; do
        e2e_key_taken "$win" Return && break
        (( try < 6 )) || fail "${languages[$index]}: the box did not take Return"
    done
    e2e_wait_alone "$pid" 10 || fail "${languages[$index]}: a window stayed after the box"
    stored="$(sent_since "$n" | grep -E "^02 0[23] " || true)"
    [ -z "$stored" ] || fail "${languages[$index]}: a sound never received was stored: $stored"
    [ "$(slot_line 1 values)" = "$slot1" ] || fail "${languages[$index]}: slot 1 changed"
    stop
done
e2e_language 1

# ---- 1. product 1: the current sound into slot 5 ----------------------------
start_ready 1 "$E2E_HOME/p1"
main_width=$WIDTH
# The gain turned on the device, then the device reports its whole sound: the
# app's current sound follows it.
r=$(read_count "03 02 00 01 65")
echo "knob 2 101" >>"$control"
e2e_wait_for "$record" "knob 2 101" 5 || fail "the simulator did not turn the gain"
wait_read "03 02 00 01 65" "$r"
device_reports_sound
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

# answered_gone: the question answered has gone from the screen: the box its
# answer opened is the only window besides the main one.
answered_gone() {
    e2e_wait_until 10 "the answered question gone" eval '[ "$(e2e_windows "$pid" | wc -l)" = 2 ]' \
        || fail "$(($(e2e_windows "$pid" | wc -l) - 2)) windows stay mapped under the one the answer opened"
    [ -z "$(xdotool search --onlyvisible --name "^OVERWRITE\$" 2>/dev/null)" ] || fail "the answered OVERWRITE question stays mapped"
}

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
answered_gone
click_closing "$win" $((WIDTH - 70)) $((HEIGHT - 35)) || fail "the success box stayed after OK"
e2e_wait_alone "$pid" 10 || fail "a window stayed after saving"

stored="$(slot_line 2 values | cut -d' ' -f1-84)"
[ "$stored" = "$cabinet" ] || fail "slot 2 holds '$stored', not the cabinet values '$cabinet'"
stop
echo "product 144: slot 2 holds the device's cabinet values"

# ---- 3. product 128: the answered OVERWRITE question goes at once ------------
# Slot 2 holds a patch, so the save asks before it replaces it. Each answer
# opens a window of its own (the success box, or the save window again); the
# question must be gone from the screen under it, not wait for that window.
start_ready 128 "$E2E_HOME/p128"
main_width=$WIDTH
open_save_128() {
    click_in "$wid" "$(save_x "$main_width")" 25
    window "^SAVE PATCH TO DEVICE\$"
    chooser_device_button
    window " - PATCH SAVING\$"
    click_in "$win" $((WIDTH / 2)) $((HEIGHT * 338 / 468))   # slot 2's tile
    click_in "$win" $((WIDTH * 514 / 687)) $((HEIGHT - 35))  # SAVE PATCH
    window "^OVERWRITE\$"
}

open_save_128
n=$(sent_count)
answer_question OVERWRITE Return                                      # Yes
window "^SAVE SUCCESSFUL\$"
answered_gone
e2e_settled "$win" "$shots/overwrite-answered-128-saved.png" || fail "the success box did not settle"
[ "$(sent_since "$n" | grep -c "^af 01")" = 1 ] || fail "Yes did not store slot 2 once: $(sent_since "$n")"
click_closing "$win" $((WIDTH - 70)) $((HEIGHT - 35)) || fail "the success box stayed after OK"
e2e_wait_alone "$pid" 10 || fail "a window stayed after saving"

open_save_128
n=$(sent_count)
answer_question OVERWRITE Escape                                      # No: the save window again
window " - PATCH SAVING\$"
answered_gone
e2e_settled "$win" "$shots/overwrite-answered-128-escape.png" || fail "the save window did not settle"
[ -z "$(sent_since "$n" | grep "^af ")" ] || fail "No stored: $(sent_since "$n")"
press_until_gone " - PATCH SAVING\$" Escape
e2e_wait_alone "$pid" 10 || fail "a window stayed after cancelling"
stop
echo "product 128: the OVERWRITE question went as soon as it was answered"
