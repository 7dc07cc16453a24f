#!/usr/bin/env bash
# The main window under a real window manager (openbox, metacity or xfwm4),
# on a 1920 x 1080 display of the script's own, with the simulated device.
# For products 1, 90 and 128:
#  1. maximised, then full screen (when the manager allows it): the window
#     takes the size it is given, its view is laid out for it (at the locked
#     ratio, centred, for 90 and 128) with nothing cut, and then it holds
#     still: no further size, picture or log line across several round
#     trips; back to normal, it returns to its earlier size and place;
# 128 also:
#  2. the frame dragged by its right side and by its bottom right corner,
#     outwards, then by its right side inwards: the manager keeps the ratio
#     the window asks for, the view fills the window, and the left and top
#     edges stay where they were;
#  3. the library shown, the device pulled and plugged in again, the library
#     hidden: 700 x 693 where it was; a 20 pixel drag of the resize corner
#     then gives a window 20 px larger at the ratio, where it was;
# 90 also:
#  4. the resize corner dragged mostly sideways to the screen's edge: the
#     window stays on the screen;
# and then:
#  5. restarts (three under metacity, one under the others), the window
#     moved elsewhere each time: it opens where it was left.
# Screenshots go to SHOTS_DIR as wm-MANAGER-*.png.
#
#   window_managers.sh APP MANAGER FRAME_DRAG HIDSIM_LIBRARY [SHOTS_DIR]
# FRAME_DRAG: the helper that starts a manager's resize by an edge.
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
manager="$2"
frame_drag="$(realpath "$3")"
e2e_begin "$1" "$4" "${5:-}"
E2E_FAIL_RECORD_LINES=0

e2e_own_display 1920x1080
e2e_window_manager "$manager"

# holds_still WHAT: once settled, two more round trips (a picture that holds
# each time) leave the geometry and the log's resize lines as they were: a
# program that answers the size it was given would show here. The last
# picture is $E2E_HOME/drawn.png.
holds_still() {
    local g n i
    settled
    g="$(geometry)" n=$(resize_lines)
    for i in 1 2; do
        drawn
        [ "$(geometry)" = "$g" ] || fail "$1: the window went from $g to $(geometry)"
        [ "$(resize_lines)" = "$n" ] || fail "$1: the program logged: $(grep -F " -- WINDOW -- " "$log" | tail -n +$((n + 1)))"
    done
}

# keep NAME: the last picture of the window goes to the screenshots.
keep() { cp "$E2E_HOME/drawn.png" "$shots/wm-$manager-$1.png"; }

# plain FILE GEOMETRY: whether that part of the picture is one colour (an
# empty part counts as plain).
plain() {
    case "$2" in 0x*|*x0+*) return 0 ;; esac
    [ "$(convert "$1" -crop "$2" +repage -unique-colors -format '%w' info:)" = 1 ]
}

# view_fits WHAT FILE: the picture of the window at its present size (W x H)
# shows the view laid out for it: at the locked ratio, as large as fits,
# centred (the log says so once when a size first breaks the ratio; a drag
# may then go on through other such sizes), plain ground beside it (the resize corner aside), and the view drawn across it
# (the top bar's controls at both its ends, something in its lower half).
view_fits() {
    local what="$1" file="$2" cx cy cw ch rw rh
    read -r rw rh <<<"$(ratio)"
    read -r cx cy cw ch <<<"$(awk -v w="$W" -v h="$H" -v rw="${rw:-0}" -v rh="${rh:-0}" 'BEGIN {
        cw = w; ch = h
        if (rw > 0 && rh > 0) {
            if (w * rh > h * rw) cw = int((h * rw + int(rh / 2)) / rh); else ch = int((w * rh + int(rw / 2)) / rw)
            if (w - cw <= 1 && h - ch <= 1) { cw = w; ch = h }
        }
        print int((w - cw) / 2), int((h - ch) / 2), cw, ch }')"
    plain "$file" "${cx}x$((H - 24))+0+0" || fail "$what: the ground left of the view is not plain"
    plain "$file" "$((W - cx - cw))x$((H - 24))+$((cx + cw))+0" || fail "$what: the ground right of the view is not plain"
    plain "$file" "$((W - 24))x${cy}+0+0" || fail "$what: the ground above the view is not plain"
    plain "$file" "$((W - 24))x$((H - cy - ch))+0+$((cy + ch))" || fail "$what: the ground below the view is not plain"
    plain "$file" "60x50+${cx}+${cy}" && fail "$what: nothing drawn at the left end of the view's top bar"
    plain "$file" "60x50+$((cx + cw - 60))+${cy}" && fail "$what: nothing drawn at the right end of the view's top bar"
    plain "$file" "$((cw - 24))x$((ch / 2))+${cx}+$((cy + ch / 2))" && fail "$what: nothing drawn in the view's lower half"
    echo "$what: $W x $H, the view $cw x $ch at $cx, $cy"
}

# state_case PRODUCT STATE NAME: the manager puts the window in STATE
# (maximized_vert,maximized_horz or fullscreen) and takes it out again.
state_case() {
    local product="$1" state="$2" name="$3" action atom before lines
    case "$state" in
        fullscreen) action=FULLSCREEN atom=FULLSCREEN ;;
        *)          action=MAXIMIZE_HORZ atom=MAXIMIZED_HORZ ;;
    esac
    before="$(geometry)"
    if ! allows "$action"; then
        echo "$manager refuses $name for product $product"
        return 0
    fi
    wmctrl -i -r "$wid" -b "add,$state"
    e2e_wait_until 30 "$name" in_state "$atom" || fail "product $product: $manager did not take the window to $name"
    e2e_wait_until 30 "the size of $name" eval '! geometry_is "$before"' || fail "product $product: $name left the window at $before"
    holds_still "product $product $name"
    if [ "$state" = fullscreen ]; then
        [ "$W x $H" = "1920 x 1080" ] || fail "product $product: full screen is $W x $H, not the screen"
    fi
    keep "$product-$name"
    view_fits "product $product $name" "$shots/wm-$manager-$product-$name.png"

    lines=$(resize_lines)
    wmctrl -i -r "$wid" -b "remove,$state"
    e2e_wait_until 30 "back from $name to $before" geometry_is "$before" \
        || fail "product $product: back from $name the window is $(geometry), not $before"
    settled
    [ "$(geometry)" = "$before" ] || fail "product $product: back from $name the window went on to $(geometry)"
    [ "$(resize_lines)" = "$lines" ] || fail "product $product: back from $name the program logged: $(grep -F " -- WINDOW -- " "$log" | tail -n +$((lines + 1)))"
}

run_product() {
    start_ready "$1"
    settled
    echo "product $1 opens at $X, $Y, $W x $H, locked ratio: $(ratio)"
    state_case "$1" maximized_vert,maximized_horz maximised
    state_case "$1" fullscreen full-screen
}

# 1. Every product maximised and full screen.
for product in 1 90 128; do
    run_product "$product"
    case "$product" in
    90)
        # 4. The resize corner mostly sideways, towards the screen's right
        # edge and past it: the frame stays on the screen.
        away
        settled
        e2e_drag_taken "$wid" $((W - 6)) $((H - 6)) $((1920 - X + 100)) $((H + 30))
        holds_still "the board's corner drag"
        read -r fl fr ft fb <<<"$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
        (( X - fl >= 0 && Y - ft >= 0 && X + W + fr <= 1920 && Y + H + fb <= 1080 )) \
            || fail "the board's window ($W x $H at $X, $Y, frame $fl $fr $ft $fb) leaves the screen"
        keep 90-corner-to-edge
        view_fits "the board dragged to the edge" "$shots/wm-$manager-90-corner-to-edge.png"
        ;;
    128)
        # 2. The frame by its right side, then by its bottom right corner,
        #    each outwards, then by its right side inwards: the window
        #    narrows, its height following at the ratio. Each time the
        #    edges opposite the dragged one (left and top) stay; metacity
        #    alone grows or shrinks a window of fixed ratio dragged by a
        #    side about its middle (its own rule, not the program's), so
        #    under it only the left edge is held to.
        for drag in right:8 bottomright:8 right:-6; do
            edge="${drag%:*}" dx="${drag#*:}"
            away
            settled
            before_w=$W before_place="$X $Y"
            # The button is held on the empty desktop beside the window, then
            # the manager is asked to resize by that edge from there: it
            # follows the pointer until the button is let go, as after a
            # press on its frame.
            read -r fl fr ft fb <<<"$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
            px=$((X + W + fr + 20)) py=$((Y + H / 2)) down=0
            [ "$edge" = right ] || { py=$((Y + H + fb + 20)); down=4; }
            xdotool mousemove "$px" "$py" mousedown 1
            "$frame_drag" "$wid" "$edge" "$px" "$py"
            for step in 1 2 3 4 5 6 7 8 9 10; do
                xdotool mousemove $((px + step * dx)) $((py + step * down))
            done
            xdotool mouseup 1
            name="$edge"
            (( dx > 0 )) || name="$edge-inwards"
            holds_still "the frame dragged by its $name"
            if (( dx > 0 )); then
                (( W > before_w )) || fail "the frame dragged by its $name left the window $W x $H"
            else
                (( W < before_w )) || fail "the frame dragged by its $name left the window $W x $H, from $before_w wide"
            fi
            if [ "$manager" = metacity ] && [ "$edge" = right ]; then
                [ "$X" = "${before_place% *}" ] \
                    || fail "the frame dragged by its $name moved the window's left edge: from $before_place to $X $Y"
            else
                [ "$X $Y" = "$before_place" ] \
                    || fail "the frame dragged by its $name moved the window's left or top edge: from $before_place to $X $Y"
            fi
            keep "128-frame-$name"
            view_fits "the frame dragged by its $name" "$shots/wm-$manager-128-frame-$name.png"
        done

        # 3. The library gesture after a re-plug, from the product's own size.
        stop
        start_ready 128
        settled
        place="$X $Y"
        show_library
        settled
        [ "$W" = 950 ] || fail "with the library the window is $W wide, not 950"
        models=$(count_of "$log" " -- AMP CONNECTION -- Model: ")
        echo "unplug" >>"$control"
        e2e_wait_for "$log" " -- VIEWS -- Showing: notConnected" 30 || fail "the unplug did not show the not-connected view"
        echo "replug" >>"$control"
        e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 60 $((models + 1)) || fail "the re-plug was not identified"
        e2e_wait_ready "$pid" 2 || fail "the patches were not read again"
        settled
        alone=$(count_matching "$log" " -- VIEWS -- Showing: dovaneView$")
        e2e_click_taken "$wid" $(((W - 250) / 2)) 25 2
        e2e_wait_for "$log" " -- VIEWS -- Showing: dovaneView" 30 >/dev/null || true
        e2e_wait_until 30 "the library hidden" eval '(( $(count_matching "$log" " -- VIEWS -- Showing: dovaneView$") > alone ))' \
            || fail "the library did not go"
        holds_still "the library hidden after a re-plug"
        [ "$W x $H" = "700 x 693" ] || fail "the library hidden after a re-plug leaves the window $W x $H, not 700 x 693"
        [ "$X $Y" = "$place" ] || fail "the library hidden after a re-plug moved the window from $place to $X $Y"
        keep 128-library-hidden-after-replug
        away
        settled
        e2e_drag_taken "$wid" $((W - 6)) $((H - 6)) $((W + 14)) $((H + 14))
        holds_still "the corner dragged by 20 pixels"
        (( W >= 719 && W <= 721 && H >= 712 && H <= 714 )) \
            || fail "a 20 pixel corner drag from 700 x 693 gives $W x $H"
        [ "$X $Y" = "$place" ] || fail "the corner drag moved the window from $place to $X $Y"
        keep 128-corner-20px
        view_fits "the corner dragged by 20 pixels" "$shots/wm-$manager-128-corner-20px.png"
        ;;
    esac
    stop
done

# 5. Three restarts: the window opens where it was left.
e2e_sim_files "$E2E_HOME/restarts"
echo "unplug" >"$control"
places=("200 150" "900 300" "40 420")
[ "$manager" = metacity ] || places=("200 150")
for place in "${places[@]}"; do
    e2e_launch "$app" "$sim" 1
    e2e_wait_window "^$title\$" 60 || fail "no main window"
    settled
    read -r x y <<<"$place"
    xdotool windowmove "$wid" "$x" "$y"
    e2e_wait_until 30 "the window moved to $place" eval '[ "$(geometry)" != "$X $Y $W $H" ]' || fail "the window did not move"
    settled
    left="$X $Y $W $H"
    stop
    e2e_launch "$app" "$sim" 1
    e2e_wait_window "^$title\$" 60 || fail "no main window after the restart"
    settled
    [ "$X $Y $W $H" = "$left" ] || fail "left at $left, the window opens at $X $Y $W $H"
    echo "left at $left, opens there again"
    stop
done
echo "under $manager: screenshots in $shots"
