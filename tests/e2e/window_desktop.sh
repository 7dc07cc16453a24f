#!/usr/bin/env bash
# The main window as a desktop keeps it, under a real window manager
# (openbox or metacity) on a display of the script's own, with the simulated
# device. CASES chooses what is tried:
#  places: 1. four starts each of products 128 and 90 (whose window is made
#             anew at identification): each opens where the last was left,
#             within 2 pixels;
#          2. product 1 left maximised, then full screen: the next start
#             opens in that state or at the place and size it had before;
#          3. product 128 maximised (full screen where the manager does not
#             maximise it), the library shown and hidden, back to normal:
#             700 x 693 at the locked ratio, the view whole;
#          4. after a pause (without a picture for three seconds the
#             framework lets it go, and its next picture rewrites the
#             window's size hints), a fader drag on 128: the display still
#             holds the limits and the ratio;
#  closes: twenty starts closed by the manager (as by the title bar's close
#          button): each ends with exit status 0;
#  rebuild: product 128's window is made anew at identification (the
#          device plugged in once the not-connected window shows); a close
#          by the manager sent to the new window at its first map, and one
#          sent to the not-connected window while the device is being
#          identified, five times each: each ends the program with exit
#          status 0;
#  stalls: quits while each of the device's writes takes three seconds, by
#          SIGTERM and by the manager's close: during product 128's
#          handshake (two queries, written on the HID thread) and while
#          product 1's slots are read (a worker's run of writes), twice
#          each: each ends with exit status 0, and no write begins once the
#          quit was given (the one under way is let finish);
#  scale2: a 3840 x 2160 display at the desktop scale 2: products 17 and 128
#          open at their own sizes in the display's pixels (2500 x 1400 and
#          1400 x 1386), their views whole.
#  late:   the same display: five first starts of product 128 (no settings
#          yet), the device plugged in once the not-connected window shows,
#          with the manager held still while the window is made anew at
#          identification, and 0 to 4 seconds more: once it answers, the
#          window takes 128's size (1400 x 1386) where the not-connected
#          window stood (within 2 pixels), whole and on the screen, and the
#          log says of no size taken from outside.
#  oneway: products 128 and 1, each maximised sideways and then upwards
#          alone, from 300, 200: the window and its frame stay on the
#          screen, the view whole; 128 sideways also shows and hides its
#          library meanwhile; back to normal the window is where it was at
#          its own size (700 x 693, 1250 x 700); quit maximised again, the
#          next start opens there;
#  edges:  product 128 (whose window is made anew at identification) left
#          10 px from each edge of the screen (the frame's), product 1 from
#          the bottom edge: two restarts each open where the window was
#          left, within 2 pixels;
#  tile:   (i3) product 128 in a tile, the library shown and hidden twice:
#          the ratio the window tells the manager, and lays its view out
#          at, is the product's (700:693, 950:693 with the library).
# Screenshots go to SHOTS_DIR as desktop-MANAGER-*.png.
#
#   window_desktop.sh APP MANAGER CASES HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
manager="$2"
cases="$3"
e2e_begin "$1" "$4" "${5:-}"
E2E_FAIL_RECORD_LINES=0

if [ "$cases" = scale2 ] || [ "$cases" = late ]; then
    SCREEN_W=3840 SCREEN_H=2160
    e2e_own_display ${SCREEN_W}x${SCREEN_H}
    e2e_display_scale 2
else
    SCREEN_W=1920 SCREEN_H=1080
    e2e_own_display ${SCREEN_W}x${SCREEN_H}
fi
e2e_window_manager "$manager"

# keep NAME: the last picture of the window goes to the screenshots.
keep() { cp "$E2E_HOME/drawn.png" "$shots/desktop-$manager-$1.png"; }
# keep_screen NAME: the whole screen, frames and all, goes there.
keep_screen() { import -window root "$shots/desktop-$manager-$1-screen.png"; }

# near A B: two places "X Y" within 2 pixels of each other.
near() {
    local ax ay bx by
    read -r ax ay <<<"$1"
    read -r bx by <<<"$2"
    (( (ax - bx) ** 2 <= 4 && (ay - by) ** 2 <= 4 ))
}

# hint WHAT: the display's record of the window's size hints (what the
# manager reads) holds a line with WHAT.
hint() { xprop -id "$wid" WM_NORMAL_HINTS | grep -qF -- "$1"; }

# whole WHAT [RATIO]: the window's last picture shows its view laid out
# whole (at the locked ratio the window tells the manager, or at RATIO,
# "WIDTH HEIGHT", where it tells none, centred, nothing cut).
whole() {
    local rw rh cw ch
    read -r rw rh <<<"${2:-$(ratio)}"
    read -r cw ch <<<"$(awk -v w="$W" -v h="$H" -v rw="${rw:-0}" -v rh="${rh:-0}" 'BEGIN {
        cw = w; ch = h
        if (rw > 0 && rh > 0) { if (w * rh > h * rw) cw = int(h * rw / rh + 0.5); else ch = int(w * rh / rw + 0.5) }
        print cw, ch }')"
    CX=$(((W - cw) / 2)) CY=$(((H - ch) / 2)) CW=$cw CH=$ch
    local file="$E2E_HOME/drawn.png" band=$((CH / 12))
    # Drawn at both ends of the top bar, and across its lower part.
    plain "$file" "$((CW / 8))x${band}+${CX}+${CY}" && fail "$1: nothing drawn at the left end of the view's top"
    plain "$file" "$((CW / 8))x${band}+$((CX + CW - CW / 8))+${CY}" && fail "$1: nothing drawn at the right end of the view's top"
    plain "$file" "$((CW - 40))x$((CH / 3))+$((CX + 20))+$((CY + CH * 2 / 3 - 20))" && fail "$1: nothing drawn in the view's lower part"
    echo "$1: $W x $H, the view $CW x $CH at $CX, $CY"
}
plain() {
    case "$2" in 0x*|*x0+*) return 0 ;; esac
    [ "$(convert "$1" -crop "$2" +repage -unique-colors -format '%w' info:)" = 1 ]
}

# frame: the manager's frame around the window, "LEFT RIGHT TOP BOTTOM".
frame() { xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }

# on_screen WHAT: the window and its frame lie on the screen.
on_screen() {
    local fl fr ft fb
    read -r fl fr ft fb <<<"$(frame)"
    (( X - fl >= 0 && Y - ft >= 0 && X + W + fr <= SCREEN_W && Y + H + fb <= SCREEN_H )) \
        || fail "$1: the window ($W x $H at $X, $Y, frame $fl $fr $ft $fb) leaves the $SCREEN_W x $SCREEN_H screen"
}

# place_at X Y: moves the window (its client area) to X, Y and waits until it
# is there; a manager that places the frame, or keeps it on the screen, is
# asked again for the difference.
place_at() {
    local try rx ry fl fr ft fb
    read -r fl fr ft fb <<<"$(frame)"
    rx=$(($1 - fl)) ry=$(($2 - ft))
    for try in 1 2 3; do
        settled
        [ "$X $Y" = "$1 $2" ] && return 0
        (( try == 1 )) || rx=$((rx + $1 - X)) ry=$((ry + $2 - Y))
        xdotool windowmove "$wid" "$rx" "$ry"
        e2e_wait_until 30 "the window moved towards $1, $2" eval '! geometry_is "$X $Y $W $H"' || true
    done
    settled
    [ "$X $Y" = "$1 $2" ] || fail "the window would not go to $1, $2: it is at $X, $Y"
}

# maximise_one WAY: the manager maximises the window one way only (horz or
# vert) and the window settles in that state.
maximise_one() {
    local atom=MAXIMIZED_${1^^} before
    before="$(geometry)"
    wmctrl -i -r "$wid" -b "add,maximized_$1"
    e2e_wait_until 30 "maximised $1" in_state "$atom" || fail "$manager did not maximise the window $1"
    e2e_wait_until 30 "the size maximised $1" eval '! geometry_is "$before"' || fail "maximised $1 the window stayed at $before"
    settled
}

# library_click: a double click on the top bar's patch name (the library
# gesture), in the middle of the part of the view beside the library.
library_click() {
    local beside=$CW
    [ "${1:-}" = shown ] && beside=$((CW - 250))
    e2e_click_taken "$wid" $((CX + beside / 2)) $((CY + 25)) 2
}

# first_window: the main window the program made first (first), mapped or
# not: the not-connected window, made long before the device is identified.
first_window() {
    first="$(xdotool search --all --pid "$pid" --name "^$title\$" 2>/dev/null | head -1)" || true
    [ -n "$first" ]
}
# made_anew_unmapped: a main window other than the first is made (new),
# mapped or not.
made_anew_unmapped() {
    new="$(xdotool search --all --pid "$pid" --name "^$title\$" 2>/dev/null | grep -vx "$first" | head -1)" || true
    [ -n "$new" ]
}
# made_anew: a main window other than the first shows (new).
made_anew() {
    new="$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | grep -vx "$first" | head -1)" || true
    [ -n "$new" ]
}

case "$cases" in
places)
    # 1. Four starts of 128 and 90: each opens where the last was left.
    for product in 128 90; do
        start_ready "$product"
        settled
        left="$X $Y"
        echo "product $product opens at $X, $Y, $W x $H"
        for n in 2 3 4; do
            stop
            start_ready "$product"
            settled
            near "$X $Y" "$left" || fail "product $product, start $n: left at $left, the window opens at $X $Y"
            echo "product $product, start $n: opens at $X, $Y"
            left="$X $Y"
        done
        keep "$product-fourth-start"
        stop
    done

    # 2. Product 1 left maximised, then full screen.
    for state in maximized_vert,maximized_horz fullscreen; do
        atom=MAXIMIZED_HORZ name=maximised
        [ "$state" = fullscreen ] && atom=FULLSCREEN name=full-screen
        start_ready 1
        settled
        normal="$X $Y $W $H"
        wmctrl -i -r "$wid" -b "add,$state"
        e2e_wait_until 30 "$name" in_state "$atom" || fail "product 1: $manager did not take the window to $name"
        e2e_wait_until 30 "the size of $name" eval '! geometry_is "$normal"' || fail "product 1: $name left the window at $normal"
        settled
        stop
        start_ready 1
        settled
        if in_state "$atom"; then
            echo "product 1 left $name opens $name again"
        else
            read -r nx ny nw nh <<<"$normal"
            near "$X $Y" "$nx $ny" && [ "$W $H" = "$nw $nh" ] \
                || fail "product 1 left $name (normal: $normal) opens at $X $Y $W $H"
            echo "product 1 left $name opens at its place and size: $X $Y $W $H"
        fi
        keep "1-left-$name"
        stop
    done

    # 3. The library gesture on 128 while maximised (or full screen).
    start_ready 128
    settled
    normal="$X $Y $W $H"
    state=maximized_vert,maximized_horz atom=MAXIMIZED_HORZ name=maximised
    allows MAXIMIZE_HORZ || { state=fullscreen atom=FULLSCREEN name=full-screen; }
    wmctrl -i -r "$wid" -b "add,$state"
    e2e_wait_until 30 "$name" in_state "$atom" || fail "product 128: $manager did not take the window to $name"
    e2e_wait_until 30 "the size of $name" eval '! geometry_is "$normal"' || fail "product 128: $name left the window at $normal"
    settled
    whole "128 $name"
    before=$(count_of "$log" ", patchesPanel")
    library_click
    e2e_wait_for "$log" ", patchesPanel" 30 $((before + 1)) || fail "the library did not come in while $name"
    settled
    whole "128 $name with the library"
    keep "128-$name-library"
    alone=$(count_matching "$log" " -- VIEWS -- Showing: dovaneView$")
    library_click shown
    e2e_wait_until 30 "the library hidden" eval '(( $(count_matching "$log" " -- VIEWS -- Showing: dovaneView$") > alone ))' \
        || fail "the library did not go while $name"
    settled
    wmctrl -i -r "$wid" -b "remove,$state"
    e2e_wait_until 30 "back from $name" eval '! in_state "$atom"' || fail "product 128 stayed $name"
    e2e_wait_until 30 "the normal size" eval '[ "$(geometry | cut -d" " -f3,4)" = "700 693" ]' \
        || fail "product 128: library shown and hidden while $name, back to normal it is $(geometry), not 700 x 693"
    settled
    whole "128 back from $name"
    keep "128-back-from-$name"

    # 4. A fader drag after a pause: the display's hints keep the limits and
    # the ratio. The pause is what is tried: the framework lets its picture
    # go after three seconds without one (the window keeps it, but the
    # hints must hold either way).
    hint "program specified minimum size: 700 by 693" || fail "before the pause the hints are: $(xprop -id "$wid" WM_NORMAL_HINTS)"
    sleep 4
    stripTop=$((50 + (H - 50) * 375 / 1000)) stripW=$((W / 4))
    n=$(sent_count)
    e2e_drag "$wid" $((stripW / 2)) $((stripTop + (H - stripTop) * 45 / 100)) $((stripW / 2)) $((stripTop + (H - stripTop) * 30 / 100))
    e2e_wait_until 30 "the fader's edit" eval '(( $(sent_count) > n ))' || fail "the fader drag sent nothing"
    drawn
    for line in "program specified minimum size: 700 by 693" "program specified maximum size:" \
                "program specified minimum aspect ratio: 699/693" "program specified maximum aspect ratio: 701/693"; do
        hint "$line" || fail "after a fader drag the display's hints lack \"$line\": $(xprop -id "$wid" WM_NORMAL_HINTS)"
    done
    echo "after a pause and a fader drag the hints hold: $(xprop -id "$wid" WM_NORMAL_HINTS | tr -s ' \n' ' ')"
    stop
    ;;

closes)
    # Twenty closes by the manager, each with exit status 0.
    e2e_sim_files "$E2E_HOME/closes"
    echo "unplug" >"$control"
    for n in $(seq 20); do
        e2e_launch "$app" "$sim" 1
        e2e_main_window
        e2e_wait_until 30 "the window mapped" e2e_viewable "$wid" || fail "close $n: no main window"
        wmctrl -i -c "$wid"
        status=0
        e2e_wait_exit "$pid" 30 || fail "close $n: the program did not end"
        wait "$pid" || status=$?
        [ "$status" = 0 ] || fail "close $n: the program ended with status $status: $(tail -5 "$log")"
    done
    echo "twenty closes under $manager, each with exit status 0"
    ;;

rebuild)
    e2e_sim_files "$E2E_HOME/rebuild"
    for when in after before; do
        for n in $(seq 5); do
            # The device comes once the not-connected window shows.
            echo "unplug" >"$control"
            e2e_launch "$app" "$sim" 128
            e2e_wait_until 60 "the not-connected window" first_window || fail "$when $n: no main window"
            e2e_wait_until 60 "the not-connected window shown" e2e_viewable "$first" || fail "$when $n: the main window did not show"
            if [ "$when" = after ]; then
                echo "replug" >>"$control"
                e2e_wait_until 60 "the window made anew" made_anew || fail "$when $n: the window was not made anew"
                wmctrl -i -c "$new"
            else
                # Each of the handshake's writes takes a second and a half: the
                # close goes to the not-connected window while the device is
                # being identified. The manager has taken it in once it has
                # taken the state asked for after it (it reads its requests
                # in turn); the program is held still meanwhile, so that the
                # close waits for it with the identification.
                armed=$(count_of "$record" "write-delay 1500 armed")
                echo "write-delay 1500" >>"$control"
                e2e_wait_for "$record" "write-delay 1500 armed" 30 $((armed + 1)) || fail "$when $n: the device's writes were not slowed"
                echo "replug" >>"$control"
                e2e_wait_for "$log" " -- AMP CONNECTION -- Sending Handshake to: " 60 || fail "$when $n: the device was not found"
                kill -STOP "$pid"
                if grep -qF " -- AMP CONNECTION -- Model: " "$log" || ! e2e_viewable "$first"; then
                    kill -CONT "$pid"
                    fail "$when $n: the device was identified before the close was sent"
                fi
                wmctrl -i -c "$first"
                wmctrl -i -r "$first" -b add,above
                held=0
                e2e_wait_until 30 "the manager's answer" eval 'xprop -id "$first" _NET_WM_STATE | grep -q ABOVE' || held=1
                kill -CONT "$pid"
                (( held == 0 )) || fail "$when $n: $manager did not answer while the program was held"
            fi
            status=0
            e2e_wait_exit "$pid" 30 || fail "$when $n: the program did not end: $(grep -F " -- WINDOW -- " "$log" | tail -3)"
            wait "$pid" || status=$?
            [ "$status" = 0 ] || fail "$when $n: the program ended with status $status: $(tail -5 "$log")"
            echo "$when $n: ended with status 0$(grep -F " -- WINDOW -- Closed" "$log" | sed 's/.* -- WINDOW -- /, /')"
        done
    done
    echo "ten closes around the window made anew under $manager, each with exit status 0"
    ;;

stalls)
    # The device comes once the not-connected window shows, its writes
    # slowed: each write the program begins is recorded ("write begun"), and
    # the quit is given while one of them is under way, marked in the record
    # as it is given. A write begun after the mark would be one started after
    # the quit: the slowed write leaves the program three seconds to see it.
    for how in signal close; do
        for moment in handshake reading; do
            for n in 1 2; do
                e2e_sim_files "$E2E_HOME/stalls-$how-$moment-$n"
                echo "unplug" >"$control"
                product=128
                [ "$moment" = handshake ] || product=1
                e2e_launch "$app" "$sim" "$product"
                e2e_wait_until 60 "the not-connected window" first_window || fail "$how $moment $n: no main window"
                e2e_wait_until 60 "the not-connected window shown" e2e_viewable "$first" || fail "$how $moment $n: the main window did not show"
                echo "write-delay 3000" >>"$control"
                e2e_wait_for "$record" "write-delay 3000 armed" 30 || fail "$how $moment $n: the device's writes were not slowed"
                echo "replug" >>"$control"
                if [ "$moment" = handshake ]; then
                    e2e_wait_for "$record" "write begun" 60 || fail "$how $moment $n: the handshake did not begin"
                else
                    e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 120 || fail "$how $moment $n: the device was not identified"
                    e2e_wait_for "$record" "write begun" 60 $(( $(count_of "$record" "write begun") + 2 )) \
                        || fail "$how $moment $n: the slots were not being read"
                fi
                echo "quit given" >>"$record"
                if [ "$how" = signal ]; then
                    kill -TERM "$pid"
                else
                    wmctrl -i -c "$first"
                fi
                status=0
                e2e_wait_exit "$pid" 30 || fail "$how $moment $n: the program did not end"
                wait "$pid" || status=$?
                [ "$status" = 0 ] || fail "$how $moment $n: the program ended with status $status: $(tail -5 "$log")"
                late=$(sed -n '/^quit given$/,$p' "$record" | grep -c "^write begun" || true)
                [ "$late" = 0 ] || fail "$how $moment $n: $late writes began after the quit: $(sed -n '/^quit given$/,$p' "$record")"
                echo "$how during the $moment, $n: ended with status 0, $(sed -n '/^quit given$/,$p' "$record" | grep -c "^sent " || true) write(s) ended after the quit, none begun"
            done
        done
    done
    echo "eight quits during slowed writes under $manager, each with exit status 0 and no write begun after it"
    ;;

scale2)
    # Products 17 and 128 at the desktop scale 2.
    for product in 17 128; do
        start_ready "$product"
        settled
        case "$product" in
            17)  (( W >= 2480 && W <= 2520 && H >= 1380 && H <= 1420 )) || fail "product 17 at scale 2 opens $W x $H, not 2500 x 1400" ;;
            128) [ "$W x $H" = "1400 x 1386" ] || fail "product 128 at scale 2 opens $W x $H, not 1400 x 1386" ;;
        esac
        hint "program specified minimum size: $W by $H" || fail "product $product at scale 2: the hints are $(xprop -id "$wid" WM_NORMAL_HINTS)"
        whole "product $product at scale 2"
        keep "scale2-$product"
        stop
    done
    ;;
late)
    # The manager answers 0 to 4 seconds late: the framework reads its new
    # window's size back from the display a moment after it is made (the
    # replaced window's size, as nothing has framed it yet), and the manager
    # frames it with that size once it goes on.
    n=0
    for late in 0 1 2 3 4; do
        n=$((n + 1))
        rm -rf "$XDG_CONFIG_HOME/Pellmarch"
        e2e_sim_files "$E2E_HOME/late-$n"
        echo "unplug" >"$control"
        e2e_launch "$app" "$sim" 128
        e2e_wait_until 60 "the not-connected window" first_window || fail "start $n: no main window"
        e2e_wait_until 60 "the not-connected window shown" e2e_viewable "$first" || fail "start $n: the main window did not show"
        # The window made anew is to stand where this one stands.
        read -r fx fy _ <<<"$(e2e_geometry "$first")"
        # Held still, the manager answers nothing the program asks of it (the
        # new window's map, its size, its place) until it goes on.
        kill -STOP "$E2E_MANAGER_PID"
        echo "replug" >>"$control"
        e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 60 || { kill -CONT "$E2E_MANAGER_PID"; fail "start $n: the device was not identified"; }
        e2e_wait_until 60 "the window made anew" made_anew_unmapped || { kill -CONT "$E2E_MANAGER_PID"; fail "start $n: the window was not made anew"; }
        e2e_wait_until 60 "the new window's limits" eval 'xprop -id "$new" WM_NORMAL_HINTS 2>/dev/null | grep -qF "minimum size: 1400 by 1386"' \
            || { kill -CONT "$E2E_MANAGER_PID"; fail "start $n: the new window never told its limits: $(xprop -id "$new" WM_NORMAL_HINTS)"; }
        sleep "$late"
        kill -CONT "$E2E_MANAGER_PID"
        e2e_wait_ready "$pid" || fail "start $n: the patches were not read, or the reading's window stayed"
        e2e_window_settles
        settled
        [ "$W x $H" = "1400 x 1386" ] || fail "start $n, the manager $late s late: 128 settles at $W x $H, not 1400 x 1386"
        near "$X $Y" "$fx $fy" || fail "start $n, the manager $late s late: the not-connected window stood at $fx, $fy, the window made anew at $X, $Y"
        on_screen "start $n, the manager $late s late"
        whole "start $n, the manager $late s late"
        grep -F " -- WINDOW -- Size taken" "$log" && fail "start $n, the manager $late s late: the log says a size was taken from outside"
        echo "start $n, the manager $late s late: 128 settles at $X, $Y, $W x $H"
        keep "late-$late-s"
        stop
    done
    ;;
oneway)
    for product in 128 1; do
        for way in horz vert; do
            name="$product-maximised-$way"
            start_ready "$product"
            place_at 300 200
            normal="$X $Y $W $H"
            case "$product" in
                128) [ "$W x $H" = "700 x 693" ] || fail "$name: the window opens $W x $H" ;;
                1)   [ "$W x $H" = "1250 x 700" ] || fail "$name: the window opens $W x $H" ;;
            esac
            if ! allows "MAXIMIZE_${way^^}"; then
                echo "$manager does not maximise product $product's window (it has no maximise button)"
                stop
                continue
            fi
            maximise_one "$way"
            # Maximised one way the window tells the manager no ratio.
            own=""
            [ "$product" = 128 ] && own="700 693"
            on_screen "$name"
            whole "$name" "$own"
            keep "$name"
            keep_screen "$name"
            if [ "$product$way" = 128horz ]; then
                # The library gesture works on the normal size meanwhile.
                before=$(count_of "$log" ", patchesPanel")
                library_click
                e2e_wait_for "$log" ", patchesPanel" 30 $((before + 1)) || fail "$name: the library did not come in"
                settled
                on_screen "$name with the library"
                whole "$name with the library" "950 693"
                keep "$name-library"
                alone=$(count_matching "$log" " -- VIEWS -- Showing: dovaneView$")
                library_click shown
                e2e_wait_until 30 "the library hidden" eval '(( $(count_matching "$log" " -- VIEWS -- Showing: dovaneView$") > alone ))' \
                    || fail "$name: the library did not go"
                settled
                on_screen "$name, the library hidden"
                whole "$name, the library hidden" "$own"
            fi
            wmctrl -i -r "$wid" -b "remove,maximized_$way"
            e2e_wait_until 30 "back from $name" eval '! in_state MAXIMIZED_${way^^}' || fail "$name: the window stayed maximised"
            e2e_wait_until 30 "the normal place and size" geometry_is "$normal" \
                || fail "$name: back to normal the window is $(geometry), not $normal"
            settled
            [ "$X $Y $W $H" = "$normal" ] || fail "$name: back to normal the window went on to $X $Y $W $H"
            whole "$name, back to normal"
            keep "$name-back"
            echo "$name: back to normal at $X, $Y, $W x $H"

            # Quit maximised: the next start opens at the normal place and size.
            maximise_one "$way"
            stop
            start_ready "$product"
            settled
            read -r nx ny nw nh <<<"$normal"
            near "$X $Y" "$nx $ny" && [ "$W $H" = "$nw $nh" ] \
                || fail "$name: left maximised (normal: $normal), the next start opens at $X $Y $W $H"
            in_state "MAXIMIZED_${way^^}" && fail "$name: the next start opens maximised"
            whole "$name, the next start"
            keep "$name-next-start"
            echo "$name: quit maximised, the next start opens at $X, $Y, $W x $H"
            stop
        done
    done
    ;;

edges)
    for product in 128 1; do
        edges="bottom right top left"
        [ "$product" = 1 ] && edges=bottom
        for edge in $edges; do
            start_ready "$product"
            settled
            read -r fl fr ft fb <<<"$(frame)"
            case "$edge" in
                bottom) place_at 600 $((1080 - 10 - fb - H)) ;;
                right)  place_at $((1920 - 10 - fr - W)) 200 ;;
                top)    place_at 600 $((10 + ft)) ;;
                left)   place_at $((10 + fl)) 200 ;;
            esac
            left="$X $Y"
            for n in 1 2; do
                stop
                start_ready "$product"
                settled
                near "$X $Y" "$left" || fail "product $product, left 10 px from the $edge edge at $left: restart $n opens at $X $Y"
                echo "product $product, 10 px from the $edge edge: restart $n opens at $X, $Y (left at $left)"
            done
            keep "$product-10px-from-$edge"
            keep_screen "$product-10px-from-$edge"
            stop
        done
    done
    ;;

tile)
    start_ready 128
    settled
    whole "128 in a tile"
    for round in 1 2; do
        for shown in with without; do
            case "$shown" in
                with)    want="950 693"
                         before=$(count_of "$log" ", patchesPanel")
                         library_click
                         e2e_wait_for "$log" ", patchesPanel" 30 $((before + 1)) || fail "the library did not come in" ;;
                without) want="700 693"
                         alone=$(count_matching "$log" " -- VIEWS -- Showing: dovaneView$")
                         library_click shown
                         e2e_wait_until 30 "the library hidden" eval '(( $(count_matching "$log" " -- VIEWS -- Showing: dovaneView$") > alone ))' \
                             || fail "the library did not go" ;;
            esac
            e2e_wait_until 30 "the ratio $want" eval '[ "$(ratio)" = "$want" ]' \
                || fail "in a tile $shown the library (round $round) the ratio is $(ratio), not $want"
            settled
            whole "128 in a tile $shown the library, round $round"
            keep "128-tile-$shown-library"
        done
    done
    stop
    ;;

*) fail "no cases $cases" ;;
esac
echo "under $manager ($cases): screenshots in $shots"
