#!/usr/bin/env bash
# The board (product 90) with the unmodified application and the simulated
# device preloaded in place of the hidapi library:
#  1. identified on the version reply; its own view shows, the patches panel
#     stays hidden, also after the library gesture, which leaves the window's
#     size and the board's drawing as they were;
#  2. each kind of control sends its exact patch-parameter message and
#     nothing else: TO ALL, USB IN, a BALANCED pair (the partner follows and
#     the pair's one value goes out once), a lower BALANCED switch and a
#     level knob dragged with the mouse;
#  3. unplugged, the not-connected view covers it; plugged in again, the view
#     shows reset and sends the reset values of exactly the controls that
#     had changed (TO ALL keeps its state).
# Screenshots go to SHOTS_DIR.
#
#   board_view.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

# The first window may be replaced while the program takes the board's size
# (the search then finds nothing for a moment); it is looked up again below.
start 90

# 1. Identified right after the version reply; the board's view alone.
e2e_wait_for "$log" " -- HID -- Device opened: /dev/hidraw0 (product id 90)" 15
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: Orlan Vada Zudir Izor" 30
e2e_wait_for "$log" " -- VIEWS -- Showing: orlanView" 15
grep -F " -- VIEWS -- Showing: " "$log" | tail -1 | grep -qF "patchesPanel" && fail "the patches panel shows for the board"
# The connection's own: the version query and the current-slot request.
own='^(07 |02 06 00 00 )'
sent_since 0 | grep -vqE "$own" && fail "something besides the handshake went out before any edit: $(sent_since 0)"
e2e_wait_alone "$pid" 30

# The view fills the content below the 50 pixel top bar; at the board
# window's smallest size (900 x 700) its controls sit on the reference
# drawing: columns 129 + 100 k, rows 113 (pairs), 187 (knobs), 274 (TO ALL),
# 374 (USB IN), 559 (lower BALANCED), plus the top bar.
# The window takes the board's size after the view shows (the amplifiers'
# 1250 x 700 until then), and the window the program showed at start may
# have been replaced meanwhile: it is looked up again at each look.
WIDTH="?" HEIGHT="?"
board_size() {
    e2e_main_window
    local geometry
    geometry="$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)" || return 1
    eval "$geometry"
    [ "$WIDTH x $HEIGHT" = "900 x 700" ]
}
e2e_wait_until 30 "the board window at 900 x 700" board_size \
    || fail "the board window is $WIDTH x $HEIGHT, not 900 x 700"
col() { echo $((129 + 100 * $1)); }
shoot_settled "$shots/e5-board-view.png"

# 1b. The library gesture (a double click on the middle of the top bar, where
#     other products have their patch name) finds no library to bring in on
#     the board: the window stays 900 x 700 and the board, frame and
#     controls, stays as it was drawn, both ways. The top bar still stores the
#     flipped setting, which tells that the gesture was taken.
settings="$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings"
xdotool mousemove --window "$wid" 450 25
shoot_settled "$E2E_HOME/board-before-gesture.png"
for stored in 1 0; do
    for tries in 1 2 3; do
        e2e_click "$wid" 450 25 2
        # The settings file is written 3 s after a change.
        e2e_wait_until 10 "the library's setting stored as $stored" \
            grep -qF "name=\"showPatchesPanel\" val=\"$stored\"" "$settings" 2>/dev/null && break
        (( tries < 3 )) || fail "the library gesture was not taken"
    done
    e2e_window_settles
    [ "$WIDTH x $HEIGHT" = "900 x 700" ] || fail "after the library gesture the board window is $WIDTH x $HEIGHT, not 900 x 700"
    shoot_settled "$shots/e5-board-library-gesture-$stored.png"
    # A re-laid board moves thousands of pixels; a redrawn top bar may shade
    # a pixel or two of its red line otherwise.
    e2e_same "$E2E_HOME/board-before-gesture.png" "$shots/e5-board-library-gesture-$stored.png" "" 10 \
        || fail "the board is drawn otherwise after the library gesture: $(differing "$E2E_HOME/board-before-gesture.png" "$shots/e5-board-library-gesture-$stored.png") pixels differ by a tenth"
done
grep -F " -- VIEWS -- Showing: " "$log" | grep -qF "patchesPanel" && fail "the library showed on the board"

# 2. One of each kind, each sending exactly its message.
click_sends 182 $((274 + 50)) "03 00 00 01 01"              # TO ALL on
click_sends "$(col 0)" $((374 + 50)) "03 01 00 01 01"       # USB IN 1 on
click_sends "$(col 2)" $((113 + 50)) "03 06 00 01 01"       # BALANCED left 2 on: pair 2, once
click_sends "$(col 3)" $((113 + 50)) "03 06 00 01 00"       # its partner, right 2, turns the pair off
click_sends "$(col 4)" $((113 + 50)) "03 07 00 01 01"       # pair 3 on (left 3; right 3 follows)
click_sends "$(col 1)" $((559 + 50)) "03 08 00 01 01"       # lower BALANCED 1 on

# Level knob 3 dragged down by 50 pixels: a fifth of its 255 dB travel from
# 0 dB is -51 dB, sent as 243 - 51 = 192 (0xc0). Every message of the drag
# is knob 3's (parameter 13).
knob_x=$(col 2); knob_y=$((187 + 50 - 10))
n=$(sent_count)
knob_sent=$(count_of "$record" "sent 03 0d 00 01 ")
xdotool mousemove --window "$wid" "$knob_x" "$knob_y" mousedown 1
xdotool mousemove --window "$wid" "$knob_x" $((knob_y + 25))
e2e_wait_for "$record" "sent 03 0d 00 01 " 5 $((knob_sent + 1))
xdotool mousemove --window "$wid" "$knob_x" $((knob_y + 50))
e2e_wait_for "$record" "sent 03 0d 00 01 c0 " 5
xdotool mouseup 1
drawn
drag="$(sent_since "$n")"
[ "$(echo "$drag" | tail -1)" = "03 0d 00 01 c0" ] || fail "the drag ended with '$(echo "$drag" | tail -1)'"
echo "$drag" | grep -vqF "03 0d 00 01 " && fail "the drag sent something besides knob 3: $drag"
xdotool mousemove 0 0
shoot_settled "$shots/e5-board-edited.png"

# 3. Unplug and plug in again: the view comes back reset, and what had
#    changed is sent back to its reset value: knob 3 to 0 dB (243 = 0xf3),
#    USB IN 1, lower BALANCED 1 and pair 3 off. TO ALL stays on.
echo "unplug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Disconnecting... " 5
shoot_settled "$shots/e5-board-unplugged.png" "$shots/e5-board-edited.png"   # the not-connected view fades in
n=$(sent_count)
echo "replug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: Orlan Vada Zudir Izor" 30 2
expect_sends "$n" "03 0d 00 01 f3" "03 01 00 01 00" "03 08 00 01 00" "03 07 00 01 00"
shoot_settled "$shots/e5-board-replugged.png" "$shots/e5-board-unplugged.png"

kill -TERM "$pid"
e2e_wait_exit "$pid" 10
echo "board view: screenshots in $shots"
