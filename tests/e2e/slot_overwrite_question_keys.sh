#!/usr/bin/env bash
# A question whose answer replaces what a device slot holds takes no key
# pressed before it could be seen. Product 144 (simulated), its cabinet save
# window with slot 2 chosen; "SAVE PATCH" raises "OVERWRITE":
#  1. a Return 150 ms after the click (as the second of two Returns would
#     come): held back, nothing is stored; a Return pressed once the
#     question takes keys answers Yes and
#     the device gets the store of slot 2 (its bytes: af, slot index 1);
#  2. a Return 300 ms after the click: held back the same; Escape answers
#     No and nothing is stored;
#  3. Return held down through the click and on while the question shows,
#     repeating: nothing answers it; let go, nothing was stored.
# Product 18, the save-to-slot dialog opened on voice 2 (slot 3 proposed),
# the voice turned to 0 meanwhile: Save raises "SAVING PATCH TO WRONG SLOT!"
# (its OVERWRITE stores into the voice's slot 1):
#  4. two Returns 150 ms apart in the dialog: the first saves and raises
#     the warning, the second is held back and nothing is written; a fresh
#     Return writes slot 1's name and values.
# Pictures: cabinet-overwrite-held-back.png, voice-overwrite-held-back.png.
#
#   slot_overwrite_question_keys.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_OMIT=" -- HID -- "

# stores_since COUNT: the slot stores the device got after its first COUNT
# messages (cabinet store "af", name and values "02 02" / "02 03").
stores_since() { sent_since "$1" | grep -E "^(af|02 0[23]) " || true; }

# held_back NAME DELAY: clicks at the pointer (the button under it raises
# the question NAME) and presses Return DELAY ms later, as a second Return
# meant for the window before would come; the Return reaches the question
# held back and nothing is stored.
held_back() {
    local name="$1" keys n
    keys=$(key_count)
    n=$(sent_count)
    xdotool click 1 sleep "0.$2" key Return
    window "^$name\$"
    e2e_wait_until 10 "the Return at the question" eval '[ -n "$(question_keys "$name" "$keys")" ]' \
        || fail "the Return did not reach the question"
    [ "$(question_keys "$1" "$keys")" = "held back" ] \
        || fail "the question took a Return pressed $2 ms after the click that raised it: $(question_keys "$1" "$keys")"
    [ -z "$(stores_since "$n")" ] || fail "a Return pressed before the question could be seen stored: $(stores_since "$n")"
}

# ---- product 144: the cabinet save window ------------------------------------
start_ready 144 "$E2E_HOME/p144"
main_width=$WIDTH

# open_cabinet_save: the save button, "Save Patch to Device", slot 2, and the
# pointer on "SAVE PATCH".
open_cabinet_save() {
    click_in "$wid" "$(save_x "$main_width")" 25
    window "^SAVE PATCH TO DEVICE\$"
    click_in "$win" 187 77
    window " - PATCH SAVING\$"
    click_in "$win" 343 338
    xdotool mousemove --window "$win" 514 433
}

# 1. two Returns 150 ms apart, then a fresh one
open_cabinet_save
held_back OVERWRITE 150
e2e_settled "$win" "$shots/cabinet-overwrite-held-back.png" || fail "the question did not settle"
n=$(sent_count)
answer_question OVERWRITE Return
e2e_wait_until 10 "the store of slot 2" eval '[ -n "$(stores_since "$n")" ]' || fail "Yes stored nothing"
# The store names the slot from 0; the rest of the message is filler.
[ "$(stores_since "$n" | cut -d' ' -f1-2)" = "af 01" ] || fail "Yes sent '$(stores_since "$n")', not the store of slot 2"
window "^SAVE SUCCESSFUL\$"
press_return "^SAVE SUCCESSFUL\$"
e2e_wait_alone "$pid" 10 || fail "a window stayed after saving"

# 2. two Returns 300 ms apart, then Escape
open_cabinet_save
held_back OVERWRITE 300
n=$(sent_count)
answer_question OVERWRITE Escape
# No opens the save window again: nothing was stored.
window " - PATCH SAVING\$"
[ -z "$(stores_since "$n")" ] || fail "No stored: $(stores_since "$n")"
press_until_gone " - PATCH SAVING\$" Escape
e2e_wait_alone "$pid" 10 || fail "a window stayed after cancelling"

# 3. Return held down through the click
open_cabinet_save
keys=$(key_count)
n=$(sent_count)
lines=$(wc -l <"$log")
xdotool click 1 keydown Return
held_key_repeats OVERWRITE Return "$lines"
[ "$(question_keys OVERWRITE "$keys" | sort -u)" = "held back" ] \
    || fail "the question took the held Return: $(question_keys OVERWRITE "$keys" | sort | uniq -c)"
xdotool search --onlyvisible --name "^OVERWRITE\$" >/dev/null || fail "the question went while Return was held"
[ -z "$(stores_since "$n")" ] || fail "a held Return stored: $(stores_since "$n")"
answer_question OVERWRITE Escape
window " - PATCH SAVING\$"
press_until_gone " - PATCH SAVING\$" Escape
e2e_wait_alone "$pid" 10 || fail "a window stayed after cancelling"
[ -z "$(stores_since "$n")" ] || fail "something was stored after a held Return: $(stores_since "$n")"
stop

# ---- product 18: the save-to-slot dialog's voice warning ---------------------
# The dialog proposes the voice's slot (3 for voice 2); the voice turned to
# 0 on the device while it is open, Save warns that slot 3 is not the
# voice's, and OVERWRITE stores into slot 1.
start_ready 18 "$E2E_HOME/p18"
main_width=$WIDTH
set_voice() {
    local r
    r=$(read_count "03 01 00 01 0$1")
    echo "knob 1 $1" >>"$control"
    e2e_wait_for "$record" "knob 1 $1" 5 || fail "the simulator did not set the voice"
    wait_read "03 01 00 01 0$1" "$r"
}
set_voice 2
device_reports_sound
drawn
click_in "$wid" $((main_width / 2 + 175)) 25
window "^SAVE PATCH TO DEVICE\$"
click_in "$win" 187 77
e2e_wait_window "^SAVE PATCH TO DEVICE\$" 10
win="$(xdotool search --onlyvisible --name "^SAVE PATCH TO DEVICE\$" | tail -1)"
e2e_settled "$win" "$E2E_HOME/dialog.png" || fail "the save-to-slot dialog did not settle"
eval "$(xdotool getwindowgeometry --shell "$win")"
set_voice 0
# The dialog opens with the keys in its name field, where Return saves
# nothing; Tab takes them to Save. Two Returns 150 ms apart: the first
# saves, which raises the warning; the second reaches it held back.
wait_keys_at 'TextEditor "Patch Name" in "SAVE PATCH TO DEVICE"'
tab_until "$win" 'TextButton "Save" in "SAVE PATCH TO DEVICE"' 2
question="SAVING PATCH TO WRONG SLOT!"
keys=$(key_count)
n=$(sent_count)
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool key --delay 150 Return Return
window "^$question\$"
# The second Return may also land while no window of the program has the
# focus (the dialog gone, the warning not yet focused); it must never be
# taken by the warning.
e2e_wait_until 10 "the second Return at the warning" eval '[ -n "$(question_keys "$question" "$keys")" ]' || true
[ -z "$(question_keys "$question" "$keys" | grep -v "held back")" ] \
    || fail "the warning took the second of two Returns 150 ms apart: $(question_keys "$question" "$keys")"
xdotool search --onlyvisible --name "^$question\$" >/dev/null || fail "the warning went after two Returns"
[ -z "$(stores_since "$n")" ] || fail "the second of two Returns stored: $(stores_since "$n")"
e2e_settled "$win" "$shots/voice-overwrite-held-back.png" || fail "the voice warning did not settle"
n=$(sent_count)
answer_question "$question" Return
e2e_wait_until 10 "slot 1 written" eval '[ "$(stores_since "$n" | wc -l)" -ge 2 ]' || fail "OVERWRITE wrote nothing"
# Slot 1's name ("Patch 1", 7 bytes) and its 43 values, the voice 0 first.
[ "$(stores_since "$n" | tr '\n' ',')" = "02 02 01 07 50,02 03 01 2b 00," ] \
    || fail "OVERWRITE sent '$(stores_since "$n" | tr '\n' ',')', not slot 1's name and values"
e2e_wait_alone "$pid" 10 || fail "a window stayed after OVERWRITE"
stop
echo "the slot overwrite questions took only keys pressed once they could be seen"
