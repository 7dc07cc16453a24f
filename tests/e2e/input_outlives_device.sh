#!/usr/bin/env bash
# What the user opened or began for a device ends with it, with the
# unmodified application and the simulated device preloaded in place of the
# hidapi library:
#  1. product 17: the modulation pedal's type list is open when the cable is
#     pulled: the list closes with the device (menu-unplugged.png); once the
#     device is back nothing is chosen from it (menu-replugged.png), and the
#     list opened afresh chooses a type with its exact message;
#  2. product 17: GAIN is held and dragged when the cable is pulled; plugged
#     in again and read afresh, the same drag goes on: nothing is sent
#     (drag-replugged-*.png), and the knob shows the device's value once let
#     go (drag-released-*.png);
#     a drag begun afresh sends its exact message;
#  3. products 17 and 16: the same, with 16 taken over once 17 is pulled;
#  4. products 128 and 144: the bias instructions are open when 128 is
#     pulled: they close, and nothing of the bias is asked of 144, which takes
#     over (bias-unplugged.png).
#
#   input_outlives_device.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

# The amplifier's window (products 17 and 16, without the library): the amp
# panel's knob row and the effects row are centred; GAIN is the second
# control of the knob row, the modulation pedal's type box the second box
# of the effects row.
amp_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH x $HEIGHT" = "1250 x 700" ] || fail "the amplifier's window is $WIDTH x $HEIGHT, not the 1250 x 700 these places are for"
    gain_x=$((WIDTH / 2 - 93)); gain_y=150
    type_x=$((WIDTH / 2 - 87)); type_y=343
}

# menu_window: the window of the open list (the program's one besides its
# main window), empty when none shows.
menu_window() { e2e_windows "$pid" | grep -vx "$wid" | head -1 || true; }

# pick_in_menu MENU: clicks the list's entry just above its last one, once
# the list is drawn. The framework's list lets a button go without choosing
# anything until a quarter of a second after it was made, and says nothing
# when it does so: a click that came earlier (the list made late on a busy
# machine) chose nothing and left the list open. The list was made before
# it showed, so a quarter of a second after it is seen is past that; no
# event marks the moment.
pick_in_menu() {
    local WIDTH HEIGHT X Y SCREEN
    e2e_settled "$1" "$E2E_HOME/menu.png" || fail "the type list's picture did not settle"
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" 60 $((HEIGHT - 45)) click 1
}

# mark_pull: marks where the record and the log stand before a pull, for
# identified_again.
mark_pull() {
    models=$(count_of "$log" " -- AMP CONNECTION -- Model: ")
    record_mark=$(wc -l <"$record")
    log_mark=$(wc -l <"$log")
}
# identified_again [STALE]: waits until a device is identified after the
# pull, its patch names are read (its last slot since the mark) and no
# window shows but the main one and STALE (a window left from before the
# pull, which the checks after this judge).
identified_again() {
    e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 60 $((models + 1)) || fail "no device was identified again"
    e2e_wait_until 30 "the device opened again" eval '[ -n "$(tail -n +$((record_mark + 1)) "$record" | grep "^slots " || true)" ]' \
        || fail "no device was opened again"
    local slots stale="${1:-none}"
    slots="$(tail -n +$((record_mark + 1)) "$record" | grep '^slots ' | tail -1 | cut -d' ' -f2)"
    e2e_wait_until 60 "slot $slots read again" eval 'tail -n +$((log_mark + 1)) "$log" | grep -qF " -- PATCHNAME -- Slot: $slots "' \
        || fail "the patches were not read again"
    e2e_wait_until 60 "the reading's window gone" eval '[ -z "$(e2e_windows "$pid" | grep -vx "$wid" | grep -vx "$stale" || true)" ]' \
        || fail "a window besides the main one shows after the re-plug"
}

# drag_step DY: moves the held mouse DY pixels up from GAIN, in steps.
drag_to() {
    local i
    for i in 1 2 3 4 5; do
        xdotool mousemove --window "$wid" "$gain_x" $((gain_y - $1 * i / 5))
    done
}

#===============================================================================
# 1. The type list at a pull.
start_ready 17 "$E2E_HOME/run-menu"
echo "sound" >>"$control"
e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 1 " 10 || fail "the device's sound did not show"
amp_geometry
drawn
e2e_click_taken "$wid" "$type_x" "$type_y"
e2e_wait_until 10 "the modulation type list" list_open || fail "no type list opened"
menu="$(menu_window)"
e2e_shoot_window "^$title\$" "$shots/menu-open.png"

mark_pull
echo "unplug" >>"$control"
e2e_wait_for "$log" " -- VIEWS -- Showing: notConnectedView" 30 || fail "the not-connected view did not show"
stayed=0
e2e_wait_until 20 "the list closing with its device" e2e_gone "$menu" || stayed=1
import -window root "$shots/menu-unplugged.png"

echo "replug" >>"$control"
identified_again "$menu"
drawn
n=$(sent_count)
# A list still open after the re-plug is picked from, as a user would.
if [ "$stayed" = 1 ] && e2e_viewable "$menu"; then
    pick_in_menu "$menu"
fi
drawn
import -window root "$shots/menu-replugged.png"
[ "$stayed" = 0 ] || fail "the type list stayed open after its device went; then it sent: $(sent_since "$n")"
[ "$(sent_count)" = "$n" ] || fail "something was sent after the re-plug: $(sent_since "$n")"
list_open && fail "a list is open after the re-plug"
grep -qF " -- DEVICE INPUT -- The device went while a menu was open; the menu closes, choosing nothing" "$log" \
    || fail "the closed list was not logged"

# Plugged in again, the pedals show no type until the device reports its
# sound; it does. Opened afresh, the list chooses: the entry above Tremolo
# (3) is Envelope (2).
device_reports_sound
drawn
e2e_click_taken "$wid" "$type_x" "$type_y"
e2e_wait_until 10 "the modulation type list again" list_open || fail "no type list opened after the re-plug"
menu="$(menu_window)"
n=$(sent_count)
pick_in_menu "$menu"
expect_sends "$n" "03 12 00 01 02"
stop

#===============================================================================
# 2. and 3. A drag held at a pull: the same device back, then another one.
for products in 17 "17,16"; do
    start_ready "$products" "$E2E_HOME/run-drag-${products/,/-}"
    echo "sound" >>"$control"
    e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 1 GAIN 3 " 10 || fail "the device's sound did not show"
    amp_geometry
    drawn
    n=$(sent_count)
    xdotool mousemove --window "$wid" "$gain_x" "$gain_y" mousedown 1
    drag_to 40
    e2e_wait_for "$record" "sent 03 02 00 01 " 10 || fail "the drag before the pull sent nothing"
    drawn
    # Product 17 keeps what the drag sent it; 16 has the gain of its sound (3).
    kept=$((16#$(grep -F "sent 03 02 00 01 " "$record" | tail -1 | cut -d' ' -f6)))

    mark_pull
    echo "unplug" >>"$control"
    e2e_wait_for "$log" " -- AMP CONNECTION -- Disconnecting... " 30 || fail "the pull was not noticed"
    # The device now connected: 17 again, or 16 at the second path.
    now=""
    if [ "$products" = 17 ]; then echo "replug" >>"$control"; else now="/dev/hidraw1 "; fi
    identified_again
    r=$(read_count "03 01 00 2b")
    echo "${now}sound" >>"$control"
    wait_read "03 01 00 2b" "$r"
    drawn
    n=$(sent_count)
    drag_to 80
    drag_to 120
    drawn
    shoot_settled "$shots/drag-replugged-${products/,/-}.png"
    # Let go, the knob shows the device's value again.
    [ "$products" = 17 ] || kept=3
    shown=$(count_of "$log" " -- AMP PANEL -- Shows VOICE 1 GAIN $kept ")
    xdotool mouseup 1
    e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 1 GAIN $kept " 10 $((shown + 1)) \
        || fail "the knob did not show the device's value ($kept) once let go"
    shoot_settled "$shots/drag-released-${products/,/-}.png"
    [ "$(sent_count)" = "$n" ] || fail "the drag held since the pull sent to the device now connected: $(sent_since "$n")"
    grep -qF " -- DEVICE INPUT -- An edit of a press begun for a device that went is not sent" "$log" \
        || fail "the dropped edit was not logged"
    # A turn of the device's own knob is drawn from there.
    away
    echo "${now}knob 2 4" >>"$control"
    e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 1 GAIN 4 " 10 || fail "the device's gain did not show"
    [ "$(sent_count)" = "$n" ] || fail "something was sent after the held drag: $(sent_since "$n")"

    # A drag begun afresh sends: 100 of the knob's 250 pixels for its 127 steps,
    # up from 4, is 55 (0x37).
    n=$(sent_count)
    xdotool mousemove --window "$wid" "$gain_x" "$gain_y" mousedown 1
    drag_to 100
    e2e_wait_for "$record" "sent 03 02 00 01 37 " 10 || fail "the fresh drag did not reach 55: $(sent_since "$n")"
    xdotool mouseup 1
    drawn
    sent_since "$n" | grep -vqF "03 02 00 01 " && fail "the fresh drag sent something other than Gain: $(sent_since "$n")"
    away
    stop
done

#===============================================================================
# 4. The bias instructions at a pull, with product 144 taking over.
start_ready "128,144" "$E2E_HOME/run-bias"
W="$WIDTH"; H="$HEIGHT"
# The side panel's button is the top bar's right-most slot; the settings page
# sits at (20, 90) in the panel, below its 50 pixel title, 310 pixels from the
# window's right edge; the bias button is at the page's foot.
panel_edge_is_red() { e2e_side_panel_in "$W"; }
e2e_click_taken "$wid" $((W - 35)) 25
e2e_wait_until 30 "the side panel's edge" panel_edge_is_red || fail "the side panel did not open"
drawn
ph=$((H - 205)); r=$((ph - 30))
bias_h=$((r * 75 / 1000))
bias_y=$((ph - 10 - bias_h / 2))
e2e_click_taken "$wid" $((W - 310 + 20 + 135)) $((50 + 90 + bias_y))
e2e_wait_window "^BIAS INFORMATION\$" 30 || fail "no bias instructions"
box="$(xdotool search --onlyvisible --name "^BIAS INFORMATION\$" | head -1)"

mark_pull
echo "unplug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Disconnecting... " 30 || fail "the pull was not noticed"
stayed=0
e2e_wait_until 20 "the instructions closing with their device" e2e_gone "$box" || stayed=1
identified_again "$box"
drawn
import -window root "$shots/bias-unplugged.png"
n=$(sent_count)
# Instructions still open are answered, as a user would.
if [ "$stayed" = 1 ] && e2e_viewable "$box"; then
    xdotool mousemove --window "$box" 10 10 key Return
    e2e_wait_window "^VALMSEY BIAS\$" 10 || true
fi
drawn
xdotool search --onlyvisible --name "^VALMSEY BIAS\$" >/dev/null 2>&1 && fail "the bias window opened over the device that took over"
[ "$stayed" = 0 ] || fail "the bias instructions stayed open after their device went"
sent_since "$n" | grep -qF "08 00 00 06" && fail "the bias was asked of the device that took over: $(sent_since "$n" | sort | uniq -c)"
e2e_wait_alone "$pid" 10 || fail "a box is open after the take-over"
grep -qF " -- DEVICE QUESTION -- The device went while it was asked about; the question closes as cancelled" "$log" \
    || fail "the closed instructions were not logged"
stop
echo "menus, held drags and the bias instructions ended with their device; fresh edits sent"
