#!/usr/bin/env bash
# The keyboard on the real binary with the simulated device (product 1):
#  1. "Save Local Patch" opens with the keys in its name field: letters typed
#     at once replace the proposed name, and a Return pressed there saves
#     nothing (the dialog takes neither Return nor Escape); Tab goes down the
#     fields (the genre box marked red) to SAVE, which is then marked with a
#     ring, and Return on it saves the file under the typed name, the only
#     file written;
#  2. "Save Patch to Device" the same: letters land in the name field, a
#     Return there stores nothing (no name or values message reaches the
#     device); Tab goes from the name to the slot chooser's arrows (marked)
#     and number, then SAVE (marked), then CANCEL; SAVE stores the sound
#     under the typed name;
#  3. in the main window Tab reaches the gain knob (its circle turns red) and
#     the arrow keys step it: the device gets the exact edit messages; Tab
#     goes on to the round buttons: the VXT switch and a TAP button (a red
#     ring around each), a pedal's foot switch (its hexagon turns red);
#  4. product 128: "Set Value" on a fader's menu gives the value's editor the
#     keys (it shows the whole value) and a value typed there reaches the
#     device;
#  5. product 128: the cabinet save window opens with the keys in its name's
#     editor: a Return there at once sends nothing and presses no button
#     (Escape still closes the window); letters typed at once replace the
#     name, Return gives the slot that name, and SAVE PATCH (reached by Tab,
#     marked) stores the sound there under it;
#  6. in Spanish, French and Portuguese, "Save Local Patch" and the cabinet
#     save window open with the keys in their name fields, and SAVE is marked
#     once Tab reaches it.
# Pictures (each language's name ends the file's name):
#   keys-save-local-typed-*.png   the name typed at once
#   keys-save-local-genre.png     the genre box with the keys
#   keys-save-local-save-*.png    SAVE with the keys
#   keys-save-device-typed.png, keys-save-device-save.png,
#   keys-save-device-arrow.png    the same for "Save Patch to Device"
#   keys-gain-knob.png            the main window, the gain knob with the keys
#   keys-vxt-switch.png, keys-foot-switch.png, keys-tap-button.png
#                                 the same, a round button with the keys
#   keys-set-value-editor.png     128's first strip with the value's editor open
#   keys-cabinet-save-opened-english.png, keys-cabinet-save-typed-*.png,
#   keys-cabinet-save-button-english.png
#                                 128's cabinet save window as it opens, with
#                                 the name typed at once, with SAVE PATCH marked
#
#   keyboard_focus.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
patches="$E2E_HOME/Documents/Tarnowick/Saved Patches/Patches"
E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_OMIT=" -- HID -- "

# red_in FILE GEOMETRY: how many pixels of FILE within GEOMETRY (WxH+X+Y)
# are the program's red (0xd80a2e, with the smoothing of a drawn line).
red_in() {
    convert "$1" -crop "$2" +repage -fuzz 25% -fill black -opaque white -fill white -opaque '#d80a2e' \
        -fill black +opaque white \
        -format '%[fx:round(mean * w * h)]' info:
}

# new_red BEFORE AFTER: how many pixels are the program's red in the picture
# AFTER and not in BEFORE (two pictures of one window).
new_red() {
    convert "$2" "$1" -fuzz 25% -fill white -opaque '#d80a2e' -fill black +opaque white \
        -compose minus_src -composite -format '%[fx:round(mean * w * h)]' info:
}


# open_chooser: the top bar's save button; the chooser shows (its name is
# translated, so it is found by the window the keys go to).
open_chooser() {
    local before
    before=$(keys_to_count)
    click_in "$wid" $((main_width / 2 + 175)) 25
    e2e_wait_until 20 "the save chooser" eval '(( $(keys_to_count) > before )) && [ "$(window_of_keys)" != "$title" ]' \
        || fail "no save chooser took the keys"
    chooser="$(window_of_keys)"
    window "^$chooser\$"
}

# open_dialog Y EDITOR: the chooser's choice at height Y (77 "Save Patch to
# Device", 127 "Save Local Patch"); the dialog opens with the keys in its
# name field (a TextEditor whose trace line holds EDITOR). Sets dialog to
# its window and dialog_name to its name.
open_dialog() {
    local before
    before=$(keys_to_count)
    click_in "$win" 187 "$1"
    e2e_wait_until 20 "the dialog" eval '(( $(keys_to_count) > before )) && [[ "$(keys_at)" == *TextEditor* ]]' \
        || fail "the dialog did not open with the keys in a field: they went to $(keys_at)"
    [[ "$(keys_at)" == *"$2"* ]] || fail "the dialog opened with the keys in $(keys_at), not in its name field"
    dialog_name="$(window_of_keys)"
    window "^$dialog_name\$"
    dialog="$win"
    dialog_w=$WIDTH
    dialog_h=$HEIGHT
}

# The button row of a dialog: its buttons stand 50 pixels above its bottom,
# 30 high, between 20 pixels in and 40 from its right edge.
button_row() { echo "$((dialog_w - 60))x34+20+$((dialog_h - 52))"; }

start_ready 1
main_width=$WIDTH
echo "sound" >>"$control"
e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 1 GAIN 3 " 10 || fail "the panel did not show the device's sound"
drawn

# ---- 1. Save Local Patch -----------------------------------------------------
open_chooser
open_dialog 127 'TextEditor "Name"'
shot_of "$dialog" "$shots/keys-save-local-opened.png"
(( $(red_in "$shots/keys-save-local-opened.png" "$(button_row)") == 0 )) || fail "a button is marked while the name field has the keys"
type_into "$dialog" "Riff"
(( $(count_of "$log" " to juce::TextEditor \"Name\" in \"$dialog_name\"") >= 4 )) \
    || fail "the letters did not go to the name field"
key_to "$dialog" Return
# The Return went to the name field; whatever it would start comes before
# the next key's work, which saves (below): one file then says nothing was
# saved here.
[[ "$(grep -F " -- INPUT -- Key: return " "$log" | tail -1)" == *"to juce::TextEditor \"Name\" in \"$dialog_name\"" ]] \
    || fail "Return went elsewhere: $(grep -F " -- INPUT -- Key: return " "$log" | tail -1)"
e2e_viewable "$dialog" || fail "Return in the name field closed the dialog"
shot_of "$dialog" "$shots/keys-save-local-typed-english.png"

genre_before=$(red_in "$shots/keys-save-local-typed-english.png" "${dialog_w}x$((dialog_h - 60))+0+0")
tab_until "$dialog" 'ComboBox "Genre"' 3
shot_of "$dialog" "$shots/keys-save-local-genre.png"
genre_after=$(red_in "$shots/keys-save-local-genre.png" "${dialog_w}x$((dialog_h - 60))+0+0")
(( genre_after > genre_before + 40 )) || fail "the genre box with the keys is not marked ($genre_before red pixels before, $genre_after with)"

tab_until "$dialog" "TextButton \"Save\" in \"$dialog_name\"" 6
shot_of "$dialog" "$shots/keys-save-local-save-english.png"
ring=$(red_in "$shots/keys-save-local-save-english.png" "$(button_row)")
(( ring > 100 )) || fail "SAVE with the keys is not marked: $ring red pixels in the button row"
[ -z "$(compgen -G "$patches/*.tarnw" || true)" ] || fail "a patch was saved before SAVE: $(ls "$patches")"
key_to "$dialog" Return
e2e_wait_until 20 "the typed patch saved" test -f "$patches/Riff.tarnw" || fail "SAVE did not write Riff.tarnw: $(ls "$patches" 2>&1)"
e2e_wait_alone "$pid" 10 || fail "a window stayed after the save"
[ "$(compgen -G "$patches/*.tarnw")" = "$patches/Riff.tarnw" ] || fail "other patches were written: $(ls "$patches")"

# ---- 2. Save Patch to Device -------------------------------------------------
stores() { count_matching "$record" '^sent 02 0[23] '; }
open_chooser
open_dialog 77 'TextEditor "Patch Name"'
stored=$(stores)
type_into "$dialog" "Lead"
key_to "$dialog" Return
[[ "$(grep -F " -- INPUT -- Key: return " "$log" | tail -1)" == *"to juce::TextEditor \"Patch Name\" in \"$dialog_name\"" ]] \
    || fail "Return went elsewhere: $(grep -F " -- INPUT -- Key: return " "$log" | tail -1)"
e2e_viewable "$dialog" || fail "Return in the name field closed the dialog"
shot_of "$dialog" "$shots/keys-save-device-typed.png"
# Tab goes from the name down to the slot, its arrows (marked) and its
# number, and only then to SAVE and CANCEL: the slot is chosen before the
# button that stores into it.
from=$(keys_to_count)
moved=$(keys_to_count)
key_to "$dialog" Tab
e2e_wait_until 20 "the keys moving on" eval '(( $(keys_to_count) > moved ))' || fail "Tab moved no keys"
[[ "$(keys_at)" == *"Button \"SliderButton\" in \"$dialog_name\""* ]] \
    || fail "the first Tab from the name went to $(keys_at), not to the slot's arrows"
shot_of "$dialog" "$shots/keys-save-device-arrow.png"
# The slot chooser stands in the middle band, above the buttons.
arrow=$(red_in "$shots/keys-save-device-arrow.png" "${dialog_w}x$((dialog_h - 110))+0+50")
(( arrow > 40 )) || fail "the slot arrow with the keys is not marked: $arrow red pixels"
tab_until "$dialog" "TextButton \"Save\" in \"$dialog_name\"" 3
shot_of "$dialog" "$shots/keys-save-device-save.png"
ring=$(red_in "$shots/keys-save-device-save.png" "$(button_row)")
(( ring > 100 )) || fail "SAVE with the keys is not marked: $ring red pixels in the button row"
walked="$(grep -F " -- INPUT -- Keys to: " "$log" | tail -n +"$((from + 1))" | sed 's/.* -- INPUT -- Keys to: //')"
(( $(grep -c 'SliderButton' <<<"$walked") == 2 )) || fail "Tab did not pass both slot arrows before SAVE: $walked"
! grep -q 'TextButton "Cancel"' <<<"$walked" || fail "Tab reached CANCEL before SAVE: $walked"
(( $(stores) == stored )) || fail "the device got a store before SAVE: $(grep -E '^sent 02 0[23] ' "$record" | tail -n +"$((stored + 1))")"
moved=$(keys_to_count)
key_to "$dialog" Tab
e2e_wait_until 20 "the keys moving on" eval '(( $(keys_to_count) > moved ))' || fail "Tab moved no keys"
[[ "$(keys_at)" == *"TextButton \"Cancel\" in \"$dialog_name\""* ]] || fail "Tab from SAVE went to $(keys_at), not to CANCEL"
# Back to SAVE (Shift+Tab), which stores the sound under the typed name.
moved=$(keys_to_count)
key_to "$dialog" shift+Tab
e2e_wait_until 20 "the keys moving back" eval '(( $(keys_to_count) > moved ))' || fail "Shift+Tab moved no keys"
[[ "$(keys_at)" == *"TextButton \"Save\" in \"$dialog_name\""* ]] || fail "Shift+Tab from CANCEL went to $(keys_at), not to SAVE"
key_to "$dialog" Return
# The name message carries the typed name's bytes ("Lead").
e2e_wait_until 20 "the name stored" eval '(( $(count_matching "$record" "^sent 02 02 .* 4c 65 61 64 ") > 0 ))' \
    || fail "SAVE did not store the typed name"
e2e_wait_alone "$pid" 10 || fail "a window stayed after the save"

# ---- 3. Tab to the gain knob, arrows step it ---------------------------------
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
drawn
knob_before="$E2E_HOME/knob-before.png"
shoot "$knob_before"
tab_until "$wid" "Slider \"GAIN\" in \"$title\"" 80
shot_of "$wid" "$shots/keys-gain-knob.png"
# The gain knob: the second of the panel's centred 850 pixel row of knobs,
# 90 high, in the middle of the panel (the top third below the bar).
eval "$(xdotool getwindowgeometry --shell "$wid")"
gain_area="70x70+$(((WIDTH - 850) / 2 + 267 - 35))+$((50 + ((HEIGHT - 50) * 33 / 100 - 90) / 2 + 40 - 35))"
marked=$(red_in "$shots/keys-gain-knob.png" "$gain_area")
unmarked=$(red_in "$knob_before" "$gain_area")
(( marked > unmarked + 100 )) || fail "the gain knob with the keys is not marked ($unmarked red pixels without the keys, $marked with)"
first=$(sent_count)
own='^(07 |02 06 00 00 |08 )'
key_to "$wid" Up
key_to "$wid" Up
key_to "$wid" Down
expect_sends "$first" "03 02 00 01 04" "03 02 00 01 05" "03 02 00 01 04"

# Further on, Tab reaches the round buttons: the amplifier's VXT switch
# (a red ring around it), then a pedal's foot switch (its hexagon turns red)
# and a TAP button (a red ring around it). Each picture holds red pixels the
# one before did not, and the mark moves on with the keys.
next_round_button() {
    local moved
    moved=$(keys_to_count)
    key_to "$wid" Tab
    e2e_wait_until 20 "the keys moving on" eval '(( $(keys_to_count) > moved ))' || fail "Tab moved no keys"
    tab_until "$wid" "$1 in \"$title\"" 40
}
before="$shots/keys-gain-knob.png"
for round in "juce::TextButton|vxt-switch" "juce::TextButton|foot-switch" "TapButton|tap-button"; do
    next_round_button "${round%%|*}"
    shot_of "$wid" "$shots/keys-${round#*|}.png"
    marked=$(new_red "$before" "$shots/keys-${round#*|}.png")
    (( marked > 60 )) || fail "the ${round#*|} with the keys is not marked: $marked red pixels more than with the keys before it"
    before="$shots/keys-${round#*|}.png"
done
stop

# ---- 4. "Set Value" on a fader (product 128) --------------------------------
# Channel one's level: its strip is the first of four below the picture.
start_view 128 dovaneView
vw=$((WIDTH - 250))
strip_top=$((50 + (HEIGHT - 50) * 375 / 1000))
strip_w=$((vw / 4))
strip_h=$((HEIGHT - strip_top))
fx=$((strip_w / 2))
fy=$((strip_top + strip_h * 65 / 100))
xdotool mousemove --window "$wid" "$fx" "$fy" click 3
e2e_wait_until 20 "the fader's menu" list_open || fail "no menu on the fader"
# "Set Value" is the menu's first item: the menu takes the keys.
before=$(keys_to_count)
xdotool key Down Return
e2e_wait_until 20 "the value's editor with the keys" \
    eval '(( $(keys_to_count) > before )) && [[ "$(keys_at)" == *"TextEditor in \"$title\""* ]]' \
    || fail "Set Value did not give the value's editor the keys: they went to $(keys_at)"
shoot_settled "$E2E_HOME/set-value.png"
convert "$E2E_HOME/set-value.png" -crop "${strip_w}x${strip_h}+0+${strip_top}" +repage "$shots/keys-set-value-editor.png"
first=$(sent_count)
own='^(07 |02 06 00 00 )'
type_into "$wid" "-5"
key_to "$wid" Return
# -5 dB is (-5 + 12) x 127 / 24 = 37.04: 37 (0x25).
expect_sends "$first" "a9 03 00 01 25"
stop

# ---- 5. the cabinet save window (product 128) --------------------------------
# cabinet_stores: the slot stores (af) and names (02 02) the device got.
cabinet_stores() { count_matching "$record" '^sent (af|02 02) '; }

start_ready 128 "$E2E_HOME/p128-save"
main_width=$WIDTH
# A Return at once enters the name as it stands: nothing reaches the device,
# no button is pressed (no question comes), the window stays; Escape then
# closes it as ever.
e2e_open_cabinet_save
shot_of "$dialog" "$shots/keys-cabinet-save-opened-english.png"
stored=$(cabinet_stores)
key_to "$dialog" Return
[[ "$(grep -F " -- INPUT -- Key: return " "$log" | tail -1)" == *"to juce::TextEditor in \"$dialog_name\"" ]] \
    || fail "Return went elsewhere: $(grep -F " -- INPUT -- Key: return " "$log" | tail -1)"
shot_of "$dialog" "$E2E_HOME/cabinet-return.png"
e2e_viewable "$dialog" || fail "a Return at once closed the cabinet save window"
[ -z "$(xdotool search --onlyvisible --name "^OVERWRITE\$" 2>/dev/null)" ] || fail "a Return at once pressed SAVE PATCH"
(( $(cabinet_stores) == stored )) || fail "a Return at once reached the device: $(grep -E '^sent (af|02 02) ' "$record" | tail -n +"$((stored + 1))")"
press_until_gone "^$dialog_name\$" Escape
e2e_wait_alone "$pid" 10 || fail "a window stayed after Escape"
(( $(cabinet_stores) == stored )) || fail "the device got a store or a name: $(grep -E '^sent (af|02 02) ' "$record" | tail -n +"$((stored + 1))")"

# Letters typed at once replace the name; Return enters it (the device
# renames the slot, as the window does on its own); SAVE PATCH, reached by
# Tab, then stores the sound under it.
e2e_open_cabinet_save
type_into "$dialog" "Tone"
(( $(count_of "$log" " to juce::TextEditor in \"$dialog_name\"") >= 4 )) || fail "the letters did not go to the name field"
shot_of "$dialog" "$shots/keys-cabinet-save-typed-english.png"
key_to "$dialog" Return
e2e_wait_until 20 "the name sent" eval '(( $(count_matching "$record" "^sent 02 02 .* 54 6f 6e 65 ") > 0 ))' \
    || fail "Return did not give the slot the typed name"
tab_until "$dialog" "TextButton \"SAVE PATCH\" in \"$dialog_name\"" 8
shot_of "$dialog" "$shots/keys-cabinet-save-button-english.png"
ring=$(red_in "$shots/keys-cabinet-save-button-english.png" "$(button_row)")
(( ring > 100 )) || fail "SAVE PATCH with the keys is not marked: $ring red pixels in the button row"
(( $(count_matching "$record" '^sent af ') == 0 )) || fail "a store reached the device before SAVE PATCH"
press_until_gone "^$dialog_name\$" Return
window "^OVERWRITE\$"
answer_question OVERWRITE Return
e2e_wait_until 20 "the store" eval '(( $(count_matching "$record" "^sent af ") > 0 ))' || fail "SAVE PATCH and Yes stored nothing"
window "^SAVE SUCCESSFUL\$"
press_until_gone "^SAVE SUCCESSFUL\$" Return
e2e_wait_alone "$pid" 10 || fail "a window stayed after the save"
stored_slot=$(( 0x$(grep -E '^sent af ' "$record" | tail -1 | cut -d' ' -f3) + 1 ))
[ "$(slot_line "$stored_slot" name)" = "Tone" ] || fail "slot $stored_slot holds '$(slot_line "$stored_slot" name)', not the typed name"
stop

# ---- 6. the other languages --------------------------------------------------
languages=("" english spanish french portuguese)
for index in 2 3 4; do
    e2e_language "$index"
    # As start_ready, but the log's categories are in the language too:
    # the identification shows as the amplifier's views.
    start 1 "$E2E_HOME/language-$index"
    e2e_wait_for "$log" " -- Showing: ampPanel, effects" 60 || fail "${languages[$index]}: no amplifier panel"
    e2e_wait_ready "$pid" || fail "${languages[$index]}: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn
    main_width=$WIDTH
    open_chooser
    open_dialog 127 'TextEditor "'
    name_field="$(keys_at | sed 's/ in ".*//')"
    type_into "$dialog" "Riff"
    (( $(count_of "$log" " to $name_field in \"$dialog_name\"") >= 4 )) \
        || fail "${languages[$index]}: the letters did not go to the name field"
    shot_of "$dialog" "$shots/keys-save-local-typed-${languages[$index]}.png"
    tab_until "$dialog" "TextButton " 8
    shot_of "$dialog" "$shots/keys-save-local-save-${languages[$index]}.png"
    ring=$(red_in "$shots/keys-save-local-save-${languages[$index]}.png" "$(button_row)")
    (( ring > 100 )) || fail "${languages[$index]}: SAVE with the keys is not marked: $ring red pixels"
    stop

    # The cabinet save window opens with the keys in its name field too.
    e2e_start_two_channel_cabinet "$E2E_HOME/p128-language-$index" "${languages[$index]}"
    e2e_open_cabinet_save "${languages[$index]}"
    type_into "$dialog" "Tono"
    (( $(count_of "$log" " to juce::TextEditor in \"$dialog_name\"") >= 4 )) \
        || fail "${languages[$index]}: the letters did not go to the cabinet name field"
    shot_of "$dialog" "$shots/keys-cabinet-save-typed-${languages[$index]}.png"
    stop
done

echo "keys in the name fields at once, no save on Return there, SAVE, the genre box, the slot arrow and the gain knob marked; arrows sent the gain's steps"
