#!/usr/bin/env bash
# A question that destroys a file takes no key pressed before it could be
# seen. Product 1 (simulated), "Save Local Patch" under a name that exists:
#  1. two Returns 150 ms apart: the first saves, which raises "PATCH ALREADY
#     EXISTS"; the second is held back and the file stays as it was; a Return
#     pressed once the question takes keys answers OVERWRITE and the file is
#     written;
#  2. two Returns 300 ms apart: held back the same; Escape cancels;
#  3. Return held down through the save and on while the question shows,
#     repeating: nothing answers it; let go, the file is as it was;
#  4. Return, then Escape 150 ms later, before the question takes other
#     keys: Escape destroys nothing, so it is taken and answers at once; the
#     file is as it was.
# Pictures: save-local-chooser.png, overwrite-question-held-back.png.
#
#   overwrite_question_keys.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
question="^PATCH ALREADY EXISTS\$"
patches="$E2E_HOME/Documents/Tarnowick/Saved Patches/Patches"
E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_OMIT=" -- HID -- "

start_ready 1
main_width=$WIDTH

# open_save_dialog: the save button, then "Save Local Patch" in the chooser
# (its second choice, below "Save Patch to Device"); the dialog shows with
# the current patch's name filled in and the keys in that field, and Tab
# takes them down the fields to its Save button.
open_save_dialog() {
    click_in "$wid" $((main_width / 2 + 175)) 25
    window "^SAVE PATCH TO DEVICE\$"
    [ -f "$shots/save-local-chooser.png" ] || import -window "$win" "$shots/save-local-chooser.png"
    click_in "$win" 187 127
    window "^SAVE LOCAL PATCH\$"
    wait_keys_at 'TextEditor "Name" in "SAVE LOCAL PATCH"'
    tab_until "$win" 'TextButton "Save" in "SAVE LOCAL PATCH"' 8
    xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
}

# asked FROM: the keys the question got after the program's first FROM keys.
asked() { question_keys "PATCH ALREADY EXISTS" "$1"; }

# mark: the saved file with a line of its own at the end, which a save
# over it would not write.
mark() { echo "<!-- kept as it was -->" >>"$file"; sum=$(md5sum <"$file"); }
unchanged() { [ -f "$file" ] && [ "$(md5sum <"$file")" = "$sum" ]; }

# answered_or_asked: the question shows, or the file was written without one
# (a Return answered it before it could be seen).
answered_or_asked() { xdotool search --onlyvisible --name "$question" >/dev/null 2>&1 || ! unchanged; }

# The first save writes the file under the patch's name: no question yet.
open_save_dialog
press_return "^SAVE LOCAL PATCH\$"
e2e_wait_until 10 "a saved patch in $patches" compgen -G "$patches/*.tarnw" >/dev/null || fail "no patch was saved"
file="$(compgen -G "$patches/*.tarnw" | head -1)"
e2e_wait_alone "$pid" 10 || fail "a window stayed after the first save"

# ---- 1. and 2. two Returns 150 or 300 ms apart ------------------------------
# The first Return saves, which raises the question; the second is held back.
# Then a key pressed once the question takes keys answers it: Return
# (OVERWRITE) writes the file, Escape (Cancel) keeps it.
#   delay (ms)  answer  picture of the question with the key held back
rows=(
    "150         Return  overwrite-question-held-back.png"
    "300         Escape  -"
)
for row in "${rows[@]}"; do
    read -r delay answer picture <<<"$row"
    mark
    open_save_dialog
    keys=$(key_count)
    xdotool key --delay "$delay" Return Return
    e2e_wait_until 20 "the overwrite question" answered_or_asked || fail "the second save neither asked nor wrote"
    unchanged || fail "the file was overwritten by the second of two Returns $delay ms apart"
    window "$question"
    e2e_wait_until 10 "the second Return at the question" eval '[ -n "$(asked "$keys")" ]' \
        || fail "the second Return did not reach the question"
    [ "$(asked "$keys")" = "held back" ] \
        || fail "the question took a Return pressed $delay ms after the one before, before it showed: $(asked "$keys")"
    [ "$picture" = - ] || e2e_settled "$win" "$shots/$picture" || fail "the question did not settle"
    unchanged || fail "the file was overwritten by a Return pressed before the question showed"
    if [ "$answer" = Return ]; then
        press_return "$question"
        e2e_wait_until 10 "the file overwritten" eval '! unchanged' || fail "OVERWRITE did not write the file"
        e2e_wait_alone "$pid" 10 || fail "a window stayed after OVERWRITE"
    else
        press_until_gone "$question" Escape
        e2e_wait_alone "$pid" 10 || fail "a window stayed after Cancel"
        unchanged || fail "the file changed after Cancel"
    fi
done

# ---- 3. Return held down ----------------------------------------------------
# The server repeats a held key; the repeats come to the question before and
# after it begins to take keys.
open_save_dialog
keys=$(key_count)
lines=$(wc -l <"$log")
xdotool keydown Return
e2e_wait_until 20 "the overwrite question" answered_or_asked || { xdotool keyup Return; fail "the held Return did not save into the question"; }
unchanged || { xdotool keyup Return; fail "the file was overwritten by a held Return"; }
held_key_repeats "PATCH ALREADY EXISTS" Return "$lines"
[ "$(asked "$keys" | sort -u)" = "held back" ] || fail "the question took the held Return: $(asked "$keys" | sort | uniq -c)"
xdotool search --onlyvisible --name "$question" >/dev/null || fail "the question went while Return was held"
unchanged || fail "the file was overwritten by a held Return"
press_until_gone "$question" Escape
e2e_wait_alone "$pid" 10 || fail "a window stayed after Cancel"
unchanged || fail "the file changed after Cancel"

# ---- 4. Return, then Escape 150 ms later -------------------------------------
# The Escape comes while the question is new. Tried again only when it
# provably did not show that: it reached the save dialog before the question
# came (the dialog takes no Escape), or the question had begun to take keys
# before it (a slow machine).
escape_in() { grep -F " -- INPUT -- Key: escape " <<<"$(tail -n +"$((lines + 1))" "$log")" | grep -cF " in \"$1\"" || true; }
early=""
for try in 1 2 3 4 5; do
    mark
    open_save_dialog
    keys=$(key_count)
    lines=$(wc -l <"$log")
    xdotool key --delay 150 Return Escape
    e2e_wait_until 20 "the Escape at the question or at the dialog" \
        eval '[ -n "$(asked "$keys")" ] || (( $(escape_in "SAVE LOCAL PATCH") > 0 ))' || fail "the Escape went nowhere"
    if [ -z "$(asked "$keys")" ]; then
        window "$question"
        press_until_gone "$question" Escape
        e2e_wait_alone "$pid" 10 || fail "a window stayed after Cancel"
        continue
    fi
    [ "$(asked "$keys")" = "taken" ] || fail "the question held back Escape: $(asked "$keys")"
    e2e_wait_window "$question" 10 gone || fail "Escape did not answer the question"
    e2e_wait_alone "$pid" 10 || fail "a window stayed after Escape"
    unchanged || fail "the file changed after Escape"
    since="$(tail -n +"$((lines + 1))" "$log")"
    ready_at=$( (grep -nF -- " -- INPUT -- Keys taken by \"PATCH ALREADY EXISTS\"" <<<"$since" || true) | head -1 | cut -d: -f1)
    escape_at=$( (grep -nF -- " -- INPUT -- Key: " <<<"$since" | grep -F " in \"PATCH ALREADY EXISTS\"" || true) | head -1 | cut -d: -f1)
    if [ -z "$ready_at" ] || (( escape_at < ready_at )); then early=1; break; fi
done
[ -n "$early" ] || fail "no Escape reached the question while it was new"

stop
echo "the overwrite question took only keys pressed once it could be seen, and Escape at once; $(basename "$file") kept"
