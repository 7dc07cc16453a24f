#!/usr/bin/env bash
# The two cabinet-simulator views on the unmodified application with the
# simulated device preloaded, for product 128 (two channels) and 144 (one
# channel with the power amp), each:
#  1. identified; the product's view shows beside the patches panel;
#  2. a fader edit (channel one's level typed as "3" dB in its value box)
#     reaches the device as exactly its one cabinet message;
#  3. a device report of another level moves the fader, and nothing goes
#     back to the device;
#  4. the master strip's EQ button slides the equaliser in over the cabinet
#     picture and, pressed again, out; neither sends anything;
#  5. unplugged, the not-connected view fills the window: its logo stands
#     whole and centred (not cut where the editor ended beside the patches
#     panel); plugged in again, the same view.
# Screenshots go to SHOTS_DIR: cabinet-view-<product>.png and
# cabinet-view-<product>-moved.png, cabinet-view-<product>-eq.png,
# cabinet-view-<product>-closed.png, cabinet-view-<product>-unplugged.png.
#
#   cabinet_views.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
rm -f "$shots"/cabinet-view-*.png
e2e_setup

title="Tarnowick Pellmarch"
patches_width=250

E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_LINES=80

# What the program sends by itself while it runs: version queries and
# current-slot requests.
own='^(07 |02 06 00 00 )'

# logo_ink FILE: the first and last column of ink ("left right") in the
# not-connected view's logo band: the main component's lower half, below the
# message, the logo's share of it (the view's layout).
logo_ink() {
    local f=$((HEIGHT / 2)) g o
    g=$((f * 15 / 100)); o=$(((f - g) * 225 / 1000))
    convert "$1" -crop "${WIDTH}x$((o - 4))+0+$((HEIGHT - f + g + 2))" +repage \
        -colorspace Gray -threshold 60% txt:- \
        | awk -F'[,:]' '/#FFFFFF|white/ { if (l == "" || $1 < l) l = $1; if ($1 > r) r = $1 } END { print l, r }'
}

# logo_centred FILE: waits until the window shows the logo whole, as far from
# its left edge as from its right (within 8 pixels), keeping the last picture.
logo_centred() {
    local limit=$(( $(date +%s) + $(e2e_limit 10) )) l r
    while :; do
        import -window "$wid" "$1"
        read -r l r <<<"$(logo_ink "$1")"
        if [ -n "$l" ] && [ $(( (l + r + 1) - WIDTH )) -le 8 ] && [ $(( WIDTH - (l + r + 1) )) -le 8 ]; then
            return 0
        fi
        [ "$(date +%s)" -lt "$limit" ] || return 1
    done
}

run() {
    local product="$1" view="$2"

    # 1. Identified, the view with the patches panel.
    start_view "$product" "$view"
    local vw=$((WIDTH - patches_width)) vh=$((HEIGHT - 50)) stripTop stripH stripW topH masterX eqY
    if [ "$product" = 128 ]; then
        topH=$((vh * 375 / 1000)); stripTop=$((50 + topH)); stripW=$((vw / 4))
    else
        topH=$((vh * 3 / 10)); local rest=$((vh - topH))
        stripTop=$((50 + topH + rest / 4)); stripW=$((vw / 3))
    fi
    stripH=$((HEIGHT - stripTop))
    # The master strip is the last; its EQ button sits in its control area.
    masterX=$((vw - vw % stripW - stripW / 2))
    eqY=$((stripTop + stripH * 16 / 100))
    local shot="$shots/cabinet-view-$product.png"
    import -window "$wid" "$shot"

    # 2. Channel one's level typed into its value box: +3 dB is 79 (0x4f).
    local fx=$((stripW / 2)) fy=$((stripTop + stripH * 65 / 100)) n
    n=$(sent_count)
    xdotool mousemove --window "$wid" "$fx" "$fy" click --repeat 2 --delay 80 1
    drawn   # the value box's editor shows
    xdotool key --window "$wid" ctrl+a
    xdotool type --window "$wid" "3"
    xdotool key --window "$wid" Return
    expect_sends "$n" "a9 03 00 01 4f"
    xdotool mousemove --window "$wid" 5 60
    shoot_settled "$E2E_HOME/edited.png"

    # 3. The device reports another level: the fader moves, nothing goes back.
    n=$(sent_count)
    local r moved="$shots/cabinet-view-$product-moved.png" strip="${stripW}x${stripH}+0+${stripTop}"
    r=$(read_count "a9 03 00 01 10")
    echo "raw a9 03 00 01 10" >>"$control"
    wait_read "a9 03 00 01 10" "$r"
    shoot_settled "$moved" "$E2E_HOME/edited.png" "$strip"
    expect_sends "$n"
    crop_differs "$E2E_HOME/edited.png" "$moved" "${stripW}x${stripH}+0+${stripTop}" \
        || fail "product $product: the fader did not move on the device's report"

    # 4. The master equaliser slides in over the picture and out again.
    local top="${vw}x${topH}+0+50"
    n=$(sent_count)
    xdotool mousemove --window "$wid" "$masterX" "$eqY" click 1
    local eq="$shots/cabinet-view-$product-eq.png"
    shoot_settled "$eq" "$moved" "$top"
    crop_differs "$moved" "$eq" "$top" || fail "product $product: the equaliser did not slide in"
    xdotool mousemove --window "$wid" "$masterX" "$eqY" click 1
    local closed="$shots/cabinet-view-$product-closed.png"
    shoot_settled "$closed" "$eq" "$top"
    crop_differs "$moved" "$closed" "$top" && fail "product $product: the equaliser did not slide out"
    expect_sends "$n"

    # 5. Unplugged and plugged in again.
    local away shown
    away=$(count_of "$log" " -- VIEWS -- Showing: notConnectedView")
    shown=$(count_of "$log" " -- VIEWS -- Showing: $view, patchesPanel")
    echo "unplug" >>"$control"
    e2e_wait_for "$log" " -- VIEWS -- Showing: notConnectedView" 30 $((away + 1)) \
        || fail "product $product: no not-connected view"
    local unplugged="$shots/cabinet-view-$product-unplugged.png"
    logo_centred "$unplugged" \
        || fail "product $product: the not-connected logo is not whole and centred in the ${WIDTH}-px window (ink at $(logo_ink "$unplugged"))"
    echo "replug" >>"$control"
    e2e_wait_for "$log" " -- VIEWS -- Showing: $view, patchesPanel" 60 $((shown + 1)) \
        || fail "product $product: $view did not come back"

    stop
}

run 128 dovaneView
run 144 brellmorView
echo "both cabinet views: identified, edited, following the device, re-plugged; screenshots in $shots"
