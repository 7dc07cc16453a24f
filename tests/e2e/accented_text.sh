#!/usr/bin/env bash
# Accented text on the real program with the simulated device, in each of the
# four languages (setting "language" 1 to 4), product 1:
#  1. the save-to-slot dialog takes only what the device keeps of a name:
#     "Mélodie éthérée ça" typed (18 letters in 23 bytes) stops where the
#     cedilla would not fit, the name is drawn in one face and size, and the
#     slot is named what the dialog showed;
#  2. the letters of the pedals' headings, types and type names and of the
#     library's rows (with that name in a row) are drawn the same before and
#     after a box whose text is not plain ASCII (a patch file with an
#     accented name handed over by a second start, which cannot be loaded).
# Pictures for a person to look at:
#   accents-save-to-slot-<language>.png   the dialog with the name typed
#   accents-before-<language>.png         pedals and library before the box
#   accents-box-<language>.png            the box with accented text
#   accents-after-<language>.png          pedals and library after it
#
#   accented_text.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup
e2e_keymap_with_accents

title="Tarnowick Pellmarch"
languages=("" english spanish french portuguese)
save_titles=("" "SAVE PATCH TO DEVICE" "GUARDAR PATCH EN EL DISPOSITIVO" "ENREGISTRER LE PATCH DANS L'APPAREIL"
             "GUARDAR PATCH NO DISPOSITIVO")
typed="Mélodie éthérée ça"
kept="Mélodie éthérée a"     # the cedilla would take the name to 22 bytes; the a fits

# button_tops PICTURE FROM TO: the first row from FROM down to before TO that
# holds exactly two runs of white longer than 8 pixels (the top edges of a
# box's two buttons along the row just below their tops), as "Y FROM_X TO_X"
# with the first run's ends; nothing when no row does. One reading of the
# picture for all rows.
button_tops() {
    convert "$1" -crop "$(identify -format %w "$1")x$(($3 - $2))+0+$2" +repage -depth 8 txt:- 2>/dev/null \
        | awk -F'[,:() ]+' -v top="$2" '
            function row_done() { if (row >= 0 && runs == 2) { print row + top, first; found = 1; exit } }
            BEGIN { row = -1; start = -1 }
            NR > 1 {
                x = $1; y = $2
                if (y != row) { row_done(); row = y; start = -1; runs = 0 }
                white = ($3 > 200 && $4 > 200 && $5 > 200)
                if (white && start < 0) start = x
                if (! white && start >= 0) { if (x - start > 8) { runs++; if (runs == 1) first = start " " (x - 1) } start = -1 }
            }
            END { if (! found) row_done() }'
}

# letters PICTURE REGION OUT: the letters inside REGION (WxH+X+Y) of PICTURE,
# white on black, whatever their colours and ground: a pixel counts where it
# stands apart from the ground along its row (what is left when runs shorter
# than a letter's width are taken away, light and dark alike).
letters() {
    convert "$1" -crop "$2" +repage \( +clone -morphology Open Rectangle:25x1 -morphology Close Rectangle:25x1 \) \
        -compose Difference -composite -separate -evaluate-sequence Max -threshold 35% "$3"
}

# other_window: the id of a window of the program besides its main one.
other_window() { e2e_windows "$pid" | grep -vx "$wid" | head -1; }

for index in 1 2 3 4; do
    language="${languages[$index]}"
    e2e_language "$index"
    # As start_ready, but the log's categories are in the language too: the
    # identification shows as the amplifier's views.
    start 1 "$E2E_HOME/run-$index"
    e2e_wait_for "$log" " -- Showing: ampPanel, effects" 60 || fail "$language: no amplifier panel"
    e2e_wait_ready "$pid" || fail "$language: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn
    main_width=$WIDTH
    save_title="^${save_titles[$index]}\$"
    device_reports_sound

    # ---- 1. the save-to-slot dialog --------------------------------------
    click_in "$wid" $((main_width / 2 + 175)) 25
    window "$save_title"
    click_in "$win" $((WIDTH / 2)) 77     # "Save Patch to Device", the chooser's first choice
    e2e_wait_until 20 "the save-to-slot dialog" bash -c "[ \$(xdotool search --onlyvisible --name \"$save_title\" | wc -l) -ge 1 ]"
    win="$(xdotool search --onlyvisible --name "$save_title" | tail -1)"
    e2e_settled "$win" "$E2E_HOME/dialog.png" || fail "$language: the save-to-slot dialog did not settle"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    click_in "$win" $((WIDTH / 2)) 88
    # Select all, then the name: each key one line of the input trace. A
    # busy display now and then drops an accented letter before the program
    # sees it; typing over the selection again is the same edit, so only a
    # name whose keys provably did not all arrive is typed again.
    for attempt in 1 2 3; do
        before=$(key_count)
        xdotool key ctrl+a
        xdotool type --delay 60 "$typed"
        e2e_wait_until 20 "the name's keys in the dialog" keys_since "$before" $((1 + $(letters_in "$typed"))) && break
        (( attempt < 3 )) || fail "$language: the dialog never got all the keys of the name"
    done
    e2e_settled "$win" "$shots/accents-save-to-slot-$language.png" || fail "$language: the dialog did not settle after typing"
    # The buttons' top edges: the first row from the bottom third down that
    # holds two white runs (Save, then Cancel).
    from=""
    read -r y from to <<<"$(button_tops "$shots/accents-save-to-slot-$language.png" $((HEIGHT * 2 / 3)) $((HEIGHT - 5)))"
    [ -n "$from" ] || fail "$language: no Save button found in the dialog"
    click_closing "$win" $(((from + to) / 2)) $((y + 12)) || fail "$language: the dialog stayed after Save"
    e2e_wait_alone "$pid" 10 || fail "$language: a window stayed after saving"

    slot=$((16#$(grep "^sent 02 02 " "$record" | tail -1 | cut -d' ' -f4)))
    name="$(slot_line "$slot" name)"
    [ "$name" = "$kept" ] || fail "$language: slot $slot is named '$name' on the device, the dialog took '$kept'"

    # ---- 2. the pedals and the library around a box with accented text ---
    show_library
    # The device's types on the pedals: modulation, delay and reverb.
    for knob in "18 1 12" "23 2 17" "29 1 1d"; do
        read -r id value hex <<<"$knob"
        r=$(read_count "03 $hex 00 01 0$value")
        echo "knob $id $value" >>"$control"
        wait_read "03 $hex 00 01 0$value" "$r"
    done
    away
    shoot_settled "$shots/accents-before-$language.png"

    patch="$E2E_HOME/Crème brûlée $index.tarnw"
    echo '<Sound/>' >"$patch"
    e2e_second_start "$(basename "$patch")" || fail "$language: the second start did not hand over"
    e2e_wait_until 30 "the box about the file" list_open || fail "$language: no box about the accented file"
    box="$(other_window)"
    e2e_settled "$box" "$shots/accents-box-$language.png" || fail "$language: the box did not settle"
    e2e_key_taken "$box" Return || e2e_key_taken "$box" Return || fail "$language: the box did not take Return"
    e2e_wait_until 30 "the box gone" e2e_gone "$box" || fail "$language: the box stayed"
    e2e_wait_alone "$pid" 10 || fail "$language: a window stayed after the box"
    away
    shoot_settled "$shots/accents-after-$language.png"

    # The pedals' headings, type boxes and type names, and the library's rows:
    # their letters alike before and after the box. Only the letters are
    # compared: the pedals' tempo lights blink, and a row may be selected
    # (white on red) in one picture and marked (red on the ground) in the other.
    shown_width="$(identify -format %w "$shots/accents-before-$language.png")"
    for region in "pedal headings and types:668x62+136+300" "pedal type names:668x24+136+551" \
                  "library rows:285x462+$((shown_width - 300))+128"; do
        letters "$shots/accents-before-$language.png" "${region#*:}" "$E2E_HOME/letters-before.png"
        letters "$shots/accents-after-$language.png" "${region#*:}" "$E2E_HOME/letters-after.png"
        differ="$(differing "$E2E_HOME/letters-before.png" "$E2E_HOME/letters-after.png")"
        (( ${differ%% *} <= 60 )) || fail "$language: ${region%%:*}: $differ pixels of letters changed after the box"
    done
    stop
done

echo "the save-to-slot dialog and the pedals and library around an accented box in four languages: pictures accents-*.png in $shots"
