#!/usr/bin/env bash
# The device settings page on the side panel, with the unmodified application
# and the simulated device preloaded in place of the hidapi library:
#  1. an amplifier (product 1, range 100): each kind of setting (a choice
#     box, the audio mode, a routing switch, stereo widening with its three
#     values) sends exactly its message and nothing else; values the device
#     reports move the controls and nothing goes back;
#  2. a cabinet simulator (product 128): the line-out level and its save,
#     the bias window, which polls the device only while it is open and
#     shows the bias the device measures; unplugged while the bias window is
#     open, the window closes and the polling stops; plugged in again, the
#     page comes back;
#  3. product 48: the footcontroller dialog opens; unplugged while it is
#     open, it closes and nothing is sent;
#  4. products 17 (in the four languages) and 32: PATCH1 and PATCH2 show the
#     voices of the system block the device sent at connection from the
#     start; a report of id 29 alone moves PATCH1, and PATCH2 and the rest
#     of the page stay as they were; nothing goes back.
# Screenshots go to SHOTS_DIR.
#
#   device_settings_page.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

# The side panel: its button is the top bar's right-most slot; the bar ends
# where the patches panel begins (cabinet simulators) or at the window's edge.
# Open once its red left edge shows; clicked again only when the program did
# not take the press.
panel_edge_is_red() { e2e_side_panel_in "$W"; }
open_side_panel() {
    e2e_click_taken "$wid" $(($1 - 35)) 25
    # The panel slides in: its red edge reaches its place, then the picture
    # holds.
    e2e_wait_until 30 "the side panel's edge" panel_edge_is_red || fail "the side panel did not open"
    drawn
}

# page_click X Y: a click at a point of the settings page, which sits at
# (20, 90) in the panel's content, below its 50 pixel title, 310 pixels from
# the window's right edge.
page_x() { echo $((W - 310 + 20 + $1)); }
page_y() { echo $((50 + 90 + $1)); }
page_click() { xdotool mousemove --window "$wid" "$(page_x "$1")" "$(page_y "$2")" click 1; }
# open_bias_instructions WHEN: clicks the bias button and waits for its
# instructions; clicked again only when the program did not take the press
# (one that comes while the page is still being laid out after a re-plug may
# land on a button still switched off).
open_bias_instructions() {
    e2e_click_taken "$wid" "$(page_x 135)" "$(page_y "$bias_y")"
    e2e_wait_window "^BIAS INFORMATION\$" 30 || fail "no bias instructions$1"
}
# toggle_click X Y MESSAGE...: clicks a switch of the page and expects its
# messages (click_sends, in the page's own places).
toggle_click() { click_sends "$(page_x "$1")" "$(page_y "$2")" "${@:3}"; }
# choose_next X Y: opens the choice box there and, once its list shows, takes
# the item below the current one.
choose_next() {
    page_click "$1" "$2"
    e2e_wait_until 10 "the list of the box at $1 $2" list_open || fail "no list opened at $1 $2"
    xdotool key Down
    xdotool key Return
}

########################################################################
# 1. Product 1, range 100: title, noise gate, MIDI channel, audio mode,
#    then the switches in rows of 20 from y 255.
start_ready "1:100" "$E2E_HOME/run-1-100"
W="$WIDTH"; H="$HEIGHT"
open_side_panel "$W"
e2e_shoot_window "^$title\$" "$shots/e4-settings-page-product-1.png"

# The device's own values, which give each control below a known start:
# the page follows and sends nothing back.
n=$(sent_count); r=$(read_count "08 19 00 01 00")
for v in "26 0" "13 0" "32 25" "14 0" "15 0" "25 0"; do echo "setting $v" >>"$control"; done
wait_read "08 19 00 01 00" "$r"   # the last of them
expect_sends "$n"
e2e_shoot_window "^$title\$" "$shots/e4-settings-page-product-1-device-values.png"

# Each change starts from what the device reported.
n=$(sent_count); choose_next 60 75
expect_sends "$n" "08 1a 00 01 01"                        # noise gate Off -> Low
n=$(sent_count); choose_next 60 150
expect_sends "$n" "08 0d 00 01 01"                        # MIDI channel 1 -> 2
n=$(sent_count); choose_next 60 225
expect_sends "$n" "0f 28 00 01 01"                        # audio mode: mono emulated
toggle_click 30 265 "08 21 00 01 64" "08 22 00 01 64" "08 20 00 01 64"   # stereo widening on
toggle_click 30 305 "08 0e 00 01 01"                        # effects loop on
toggle_click 30 340 "08 0f 00 01 01"                        # line in to emulated output on
toggle_click 30 400 "08 19 00 01 01"                        # USB in to power amp on
e2e_shoot_window "^$title\$" "$shots/e4-settings-page-product-1-edited.png"

# The device changes them again: stereo widening off (25), the noise gate to
# High (the last item: the menu's next one wraps round to Off), USB to the
# power amp off. Nothing goes back, and the next clicks start from there.
n=$(sent_count); r=$(read_count "08 19 00 01 00")
printf 'setting 32 25\nsetting 26 2\nsetting 25 0\n' >>"$control"
wait_read "08 19 00 01 00" "$r"
expect_sends "$n"
n=$(sent_count); page_click 30 265
expect_sends "$n" "08 21 00 01 64" "08 22 00 01 64" "08 20 00 01 64"   # on again: it had gone off
n=$(sent_count); page_click 30 400
expect_sends "$n" "08 19 00 01 01"                        # on again: the device had turned it off
n=$(sent_count); choose_next 60 75
expect_sends "$n" "08 1a 00 01 00"                        # from High the next is Off
stop

########################################################################
# 2. Product 128 (firmware 1.4): the title, then the line-out block and the
#    bias button at the bottom of the page.
start_ready 128 "$E2E_HOME/run-128"
W="$WIDTH"; H="$HEIGHT"
open_side_panel "$W"   # without the library (as every start), the bar runs to the edge
ph=$((H - 205)); r=$((ph - 30))
save_h=$(( (r * 3 / 10) * 225 / 1000 ))
save_y=$((30 + r * 5 / 100 + save_h / 2))
bias_h=$((r * 75 / 1000))
bias_y=$((ph - 10 - bias_h / 2))
e2e_shoot_window "^$title\$" "$shots/e4-settings-page-product-128.png"

# The save: system values 0 to 5 (the first, the range, is 10) stored in one
# message, then the confirmation once the button has been greyed out.
n=$(sent_count); page_click 135 "$save_y"
e2e_wait_window "^SETTINGS SAVED SUCCESSFULLY!\$" 10 || fail "no save confirmation"
xdotool key Return
expect_sends "$n" "08 00 01 06 0a"

# The bias window: the instructions first, then the readout, which polls.
echo "bias 22" >>"$control"
open_bias_instructions ""
xdotool key Return
e2e_wait_window "^VALMSEY BIAS\$" 10 || fail "no bias window"
polls=$(count_of "$record" "sent 08 00 00 06 ")
e2e_wait_for "$record" "sent 08 00 00 06 " 30 $((polls + 10))
e2e_settled "$(xdotool search --onlyvisible --name "^VALMSEY BIAS\$" | head -1)" "$shots/e4-bias-window.png" \
    || fail "the bias window's picture did not settle"
# Return closes it (pressed again only when the key went to another window).
# On a loaded machine the program, polling every 20 ms meanwhile, can take
# several seconds to reach the key.
press_return "^VALMSEY BIAS\$"
closed=$(count_of "$record" "sent 08 00 00 06 ")
# The window polled every 20 ms: a poll that outlived it would come before the
# main window's picture holds again.
drawn
[ "$(count_of "$record" "sent 08 00 00 06 ")" = "$closed" ] || fail "the bias window polls after it closed"
# Nothing but polls went out while it was open.
sent_since "$n" | grep -vE "^08 00 (00|01) 06" && fail "the bias window sent something besides its polls"

# Open again and unplug: the window closes by itself and the polling stops.
open_bias_instructions " the second time"
xdotool key Return
e2e_wait_window "^VALMSEY BIAS\$" 10 || fail "no bias window the second time"
echo "unplug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Disconnecting... " 30
end=$((SECONDS + $(e2e_limit 30)))
while xdotool search --onlyvisible --name "^VALMSEY BIAS\$" >/dev/null 2>&1; do
    (( SECONDS < end )) || fail "the bias window stayed open after the unplug"
    sleep 0.1
done
n=$(sent_count)
drawn   # the not-connected view; a poll that outlived the window would have come
[ "$(sent_count)" = "$n" ] || fail "something was sent after the unplug: $(sent_since "$n")"

# Plugged in again: identified anew, the page shows again.
models=$(count_of "$log" " -- AMP CONNECTION -- Model: ")
echo "replug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 20 $((models + 1))
e2e_wait_ready "$pid" $((models + 1)) || fail "the patches were not read again, or the reading's window stayed"
shoot_settled "$shots/e4-settings-page-product-128-replugged.png"

# Asked to quit (as a logout does) while the bias window is open: the program
# ends cleanly, without crashing in the window's code after shutting down.
open_bias_instructions " the third time"
xdotool key Return
e2e_wait_window "^VALMSEY BIAS\$" 30 || fail "no bias window the third time"
kill -TERM "$pid"
e2e_wait_exit "$pid" 60 || fail "the program did not end when asked to quit with the bias window open"
status=0; wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status when asked to quit with the bias window open"

########################################################################
# 3. Product 48: title, noise gate, stereo widening, reamping, then the
#    footswitch mode box and the five-button footcontroller's settings.
start_ready "48:80" "$E2E_HOME/run-48-80"
W="$WIDTH"; H="$HEIGHT"
open_side_panel "$W"
e2e_shoot_window "^$title\$" "$shots/e4-settings-page-product-48.png"
n=$(sent_count); page_click 135 235
window "^FOOTCONTROLLER SETTINGS\$"
e2e_shoot_window "^FOOTCONTROLLER SETTINGS\$" "$shots/e4-footcontroller-dialog.png"
echo "unplug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Disconnecting... " 30
end=$((SECONDS + $(e2e_limit 30)))
while xdotool search --onlyvisible --name "^FOOTCONTROLLER SETTINGS\$" >/dev/null 2>&1; do
    (( SECONDS < end )) || fail "the footcontroller dialog stayed open after the unplug"
    sleep 0.1
done
expect_sends "$n"
stop

########################################################################
# 4. Products 17 and 32: the patch pickers from the connection on. The
#    simulated device keeps voices 1 and 2 (Clean Warm, Clean Bright) in ids
#    29 and 30. The boxes' tops in the page: 270 on product 17 (noise gate,
#    three switches, the footcontroller mode), 325 on product 32 (the audio
#    mode too); each box 130 x 30, PATCH2 140 to the right of PATCH1.
languages=("" english spanish french portuguese)
# box_crop X Y: the text inside a picker (its outline and arrow left out).
box_crop() { echo "90x20+$(page_x $(($1 + 5)))+$(page_y $(($2 + 5)))"; }
# lit_in PICTURE CROP: how many light pixels (the entry's letters) the crop holds.
lit_in() { convert "$1" -crop "$2" +repage -colorspace Gray -threshold 60% -format "%[fx:round(mean*w*h)]" info:; }
for run in "17 1 270" "17 2 270" "17 3 270" "17 4 270" "32 1 325"; do
    read -r product index boxes_y <<<"$run"
    language="${languages[$index]}"
    e2e_language "$index"
    # As start_ready, but the log's categories are in the language too.
    start "$product" "$E2E_HOME/run-$product-$language"
    e2e_wait_for "$log" " -- Showing: ampPanel, effects" 60 || fail "$product $language: no amplifier panel"
    e2e_wait_ready "$pid" || fail "$product $language: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn
    W="$WIDTH"; H="$HEIGHT"
    open_side_panel "$W"
    away
    first="$shots/e4-patch-pickers-product-$product-$language.png"
    shoot_settled "$first"
    for x in 0 140; do
        (( $(lit_in "$first" "$(box_crop "$x" "$boxes_y")") > 20 )) \
            || fail "$product $language: the picker at $x shows no voice although the device sent one at connection"
    done

    n=$(sent_count); r=$(read_count "08 1d 00 01 04")
    echo "setting 29 4" >>"$control"
    wait_read "08 1d 00 01 04" "$r"
    expect_sends "$n"
    moved="$shots/e4-patch-pickers-product-$product-$language-patch1-moved.png"
    shoot_settled "$moved" "$first" "$(box_crop 0 "$boxes_y")"
    crop_differs "$first" "$moved" "$(box_crop 0 "$boxes_y")" || fail "$product $language: PATCH1 did not follow id 29"
    for still in "$(box_crop 140 "$boxes_y")" "270x$((boxes_y - 10))+$(page_x 0)+$(page_y 0)"; do
        ! crop_differs "$first" "$moved" "$still" || fail "$product $language: a report of id 29 alone changed $still besides PATCH1"
    done
    stop
done
e2e_language 1
echo "device settings page: all checks passed"
