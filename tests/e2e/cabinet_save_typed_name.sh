#!/usr/bin/env bash
# The cabinet save window's name on the real binary with the simulated
# device, products 144 and 128. The window opens with the keys in the chosen
# slot's name; what is typed there is kept whatever ends the typing, except
# Escape and Cancel, and goes to the slot chosen while it was typed:
#  1. "Tone" typed at once, then SAVE PATCH and Yes: the device gets the
#     slot's name message (exact bytes) before the store, the one store, and
#     its slot holds the name;
#  2. a name typed, then a click on another slot's button: the slot typed in
#     takes the name, once; a name then typed and Cancel: nothing is sent;
#  3. a name typed, then a click on another slot's picture: the slot typed in
#     takes it; a name typed in the slot picked there, then a click beside
#     the slots: that slot takes it; a name typed and Escape: nothing sent;
#  4. Return enters a name, and a letter typed after it opens the editor
#     again on the name's end: the next click enters the longer name.
# Then product 128 in Spanish, French and Portuguese: 1, 2 and 4 again
# (the languages' settings in PELLMARCH_E2E_LANGUAGES, default "2 3 4"; set
# it empty for the English runs alone). PELLMARCH_E2E_PARTS (default
# "1 2 3 4") names the parts the English runs take, so that one part can be
# run again and again.
# Pictures (the language ends each name):
#   cabinet-name-typed-<product>-<language>.png    the name typed at once
#   cabinet-name-saved-<product>-<language>.png    the success box after it
#   cabinet-name-other-slot-<product>-<language>.png  slot 2 picked, slot 1
#                                                  showing the typed name
#   cabinet-name-after-return-<product>-<language>.png  the letter after
#                                                  Return in the editor again
#
#   cabinet_save_typed_name.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_OMIT=" -- HID -- "
languages=("" english spanish french portuguese)

# Places in the 687 x 468 save window: the slots' buttons (slot_x, at
# height 338), their upper pictures at height 190 (the only one of 144,
# channel one of 128), the alert's own background above the chooser,
# SAVE PATCH and Cancel.
slot_x() { echo $((160 + 183 * ($1 - 1))); }
button_y=338
picture_y=190
beside=(343 20)
save_patch=(514 433)
cancel=(614 433)
name_row=(343 93)

# name_message SLOT NAME: the 64 bytes of the name message for the slot, as
# the simulator records them: opcode 02, name 02, the slot, the name's
# length, its bytes, zeros.
name_message() {
    local hex bytes
    hex="$(printf '%s' "$2" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
    bytes="02 02 $(printf '%02x' "$1") $(printf '%02x' "$(printf '%s' "$2" | wc -c)") $hex"
    while (( $(wc -w <<<"$bytes") < 64 )); do bytes="$bytes 00"; done
    echo "$bytes"
}

# sent_lines FROM: what the program sent after its first FROM messages, one
# message a line, without "sent ".
sent_lines() { grep '^sent ' "$record" | tail -n +"$(($1 + 1))" | cut -d' ' -f2- || true; }
# names_since FROM: the name messages among them.
names_since() { sent_lines "$1" | grep '^02 02 ' || true; }

# expect_names FROM SLOT NAME...: waits until the name messages after FROM
# are exactly these (pairs of slot and name), in order.
expect_names() {
    local from="$1" want="" got
    shift
    while (( $# )); do want+="$(name_message "$1" "$2")"$'\n'; shift 2; done
    want="${want%$'\n'}"
    e2e_wait_until 20 "the name messages" eval '[ "$(names_since "$from")" = "$want" ]' || true
    got="$(names_since "$from")"
    [ "$got" = "$want" ] || fail "the device got the names
${got:-(none)}
not
${want:-(none)}"
}

# typed_at_once WINDOW NAME: letters typed as the window opens land in the
# name's editor.
typed_at_once() {
    local before
    before=$(count_of "$log" " to juce::TextEditor in \"$dialog_name\"")
    type_into "$dialog" "$1"
    (( $(count_of "$log" " to juce::TextEditor in \"$dialog_name\"") - before >= $(letters_in "$1") )) \
        || fail "the letters of $1 did not go to the name's editor"
}

# name_editor: a click on the name opens its editor, the name selected.
name_editor() {
    click_in "$dialog" "${name_row[@]}"
    wait_keys_at "TextEditor in \"$dialog_name\""
}

# the_other_window BEFORE WHY: waits until the program shows one window
# besides its main one, and not BEFORE; sets win to it (fails with WHY).
the_other_window() {
    e2e_wait_until 30 "one window besides the main one" \
        eval '[ "$(e2e_windows "$pid" | wc -l)" = 2 ] && [ "$(e2e_windows "$pid" | grep -vx "$wid" | tail -1)" != "$1" ]' \
        || fail "$2"
    win="$(e2e_windows "$pid" | grep -vx "$wid" | tail -1)"
}

# save_typed_at_once PRODUCT LANGUAGE: part 1.
save_typed_at_once() {
    local n slot stores lines rename store question try
    n=$(sent_count)
    e2e_open_cabinet_save "$2"
    slot=1
    typed_at_once "Tone"
    shot_of "$dialog" "$shots/cabinet-name-typed-$1-$2.png"
    click_closing "$dialog" "${save_patch[@]}" || fail "$2: SAVE PATCH did not close the window"
    # The overwrite question, then the success box: their titles are
    # translated, so each is found as the one window besides the main one.
    the_other_window "$dialog" "$2: no overwrite question"
    question="$win"
    for try in 1 2 3 4 5 6; do
        e2e_key_taken "$question" Return && break
        (( try < 6 )) || fail "$2: the overwrite question did not take Return"
    done
    the_other_window "$question" "$2: no box after Yes"
    shot_of "$win" "$shots/cabinet-name-saved-$1-$2.png"
    for try in 1 2 3 4 5 6; do
        e2e_key_taken "$win" Return && break
        (( try < 6 )) || fail "$2: the success box did not take Return"
    done
    e2e_wait_alone "$pid" 10 || fail "$2: a window stayed after the save"
    expect_names "$n" "$slot" "Tone"
    stores="$(sent_lines "$n" | grep '^af ' || true)"
    [ "$(cut -d' ' -f1-2 <<<"$stores")" = "af 00" ] || fail "$2: the stores were '$stores', not one of slot 1"
    lines="$(sent_lines "$n")"
    rename=$(grep -n '^02 02 ' <<<"$lines" | cut -d: -f1)
    store=$(grep -n '^af ' <<<"$lines" | cut -d: -f1)
    (( rename < store )) || fail "$2: the slot was stored (message $store) before it was named (message $rename)"
    [ "$(slot_line "$slot" name)" = "Tone" ] || fail "$2: slot $slot is named '$(slot_line "$slot" name)', not Tone"
}

# other_slot_then_cancel PRODUCT LANGUAGE: part 2.
other_slot_then_cancel() {
    local n
    n=$(sent_count)
    e2e_open_cabinet_save "$2"
    typed_at_once "Amp"
    click_in "$dialog" "$(slot_x 2)" "$button_y"
    expect_names "$n" 1 "Amp"
    shot_of "$dialog" "$shots/cabinet-name-other-slot-$1-$2.png"
    name_editor
    type_into "$dialog" "Lost"
    click_closing "$dialog" "${cancel[@]}" || fail "$2: Cancel did not close the window"
    e2e_wait_alone "$pid" 10 || fail "$2: a window stayed after Cancel"
    expect_names "$n" 1 "Amp"
    [ -z "$(sent_lines "$n" | grep '^af ' || true)" ] || fail "$2: Cancel stored"
    [ "$(slot_line 1 name)" = "Amp" ] || fail "$2: slot 1 is named '$(slot_line 1 name)', not Amp"
}

# letter_after_return PRODUCT LANGUAGE: part 4.
letter_after_return() {
    local n
    n=$(sent_count)
    e2e_open_cabinet_save "$2"
    typed_at_once "Lead"
    key_to "$dialog" Return
    expect_names "$n" 1 "Lead"
    type_into "$dialog" "s"
    # The trace names the key in capitals.
    [[ "$(grep -F " -- INPUT -- Key: S " "$log" | tail -1)" == *" to TorVanSaveComponent::NameLabel in \"$dialog_name\"" ]] \
        || fail "$2: the letter after Return went elsewhere: $(grep -F " -- INPUT -- Key: S " "$log" | tail -1)"
    wait_keys_at "TextEditor in \"$dialog_name\""
    shot_of "$dialog" "$shots/cabinet-name-after-return-$1-$2.png"
    click_in "$dialog" "${beside[@]}"
    expect_names "$n" 1 "Lead" 1 "LEADs"
    click_closing "$dialog" "${cancel[@]}" || fail "$2: Cancel did not close the window"
    e2e_wait_alone "$pid" 10 || fail "$2: a window stayed after Cancel"
}

# picture_then_beside: part 3.
picture_then_beside() {
    local n
    n=$(sent_count)
    e2e_open_cabinet_save
    typed_at_once "Cab"
    click_in "$dialog" "$(slot_x 3)" "$picture_y"
    expect_names "$n" 1 "Cab"
    name_editor
    type_into "$dialog" "Room"
    click_in "$dialog" "${beside[@]}"
    expect_names "$n" 1 "Cab" 3 "Room"
    name_editor
    type_into "$dialog" "Gone"
    press_until_gone "^$dialog_name\$" Escape
    e2e_wait_alone "$pid" 10 || fail "a window stayed after Escape"
    expect_names "$n" 1 "Cab" 3 "Room"
    [ "$(slot_line 3 name)" = "Room" ] || fail "slot 3 is named '$(slot_line 3 name)', not Room"
}

parts=" ${PELLMARCH_E2E_PARTS-1 2 3 4} "
for product in 144 128; do
    [ -n "${parts// /}" ] || break
    start_ready "$product" "$E2E_HOME/p$product"
    main_width=$WIDTH
    [[ "$parts" != *" 1 "* ]] || save_typed_at_once "$product" english
    [[ "$parts" != *" 2 "* ]] || other_slot_then_cancel "$product" english
    [[ "$parts" != *" 3 "* ]] || picture_then_beside
    [[ "$parts" != *" 4 "* ]] || letter_after_return "$product" english
    stop
done

for index in ${PELLMARCH_E2E_LANGUAGES-2 3 4}; do
    e2e_language "$index"
    e2e_start_two_channel_cabinet "$E2E_HOME/p128-language-$index" "${languages[$index]}"
    save_typed_at_once 128 "${languages[$index]}"
    other_slot_then_cancel 128 "${languages[$index]}"
    letter_after_return 128 "${languages[$index]}"
    stop
done

echo "typed names kept (parts${parts% } in English; languages ${PELLMARCH_E2E_LANGUAGES-2 3 4}): through SAVE PATCH, another slot's button and picture, a click beside, a letter after Return; dropped by Cancel and Escape"
