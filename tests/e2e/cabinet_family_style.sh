#!/usr/bin/env bash
# The cabinet-simulator products' own drawing, as the running program wires
# it: the application hands its look-and-feel the connected product's
# variant, so with product 128 or 144 identified text buttons get thin
# outlines, while an amplifier (product 1) keeps 2-pixel ones. The probe is
# the side panel's "Settings and Feedback" button; its left edge is checked
# and each product's window kept as a screenshot in SHOTS_DIR:
# cabinet-1.png, cabinet-128.png, cabinet-144.png.
#
#   cabinet_family_style.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
rm -f "$shots"/cabinet-*.png
e2e_setup

title="Tarnowick Pellmarch"
side_panel_width=310

# A failure shows the whole application log.
E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_LINES=all

# brightest FILE X Y W: the brightest grey level (0..1) of a W-pixel row.
brightest() { convert "$1" -crop "${4}x1+$2+$3" +repage -colorspace Gray -format "%[fx:maxima]" info:; }

# open_side_panel BAR_RIGHT_MARGIN: clicks the top bar's gear (35 pixels left
# of the bar's end, which stops BAR_RIGHT_MARGIN short of the window's) once
# no other window of the program shows, again only when the program did not
# take the press (the patch reading's progress window may open after the
# views change and hold it back), and waits until the side panel's "VERSION:"
# line shows.
panel_version_shows() {
    shoot_settled "$E2E_HOME/probe.png"   # the panel slides in
    # The "VERSION:" line: below it the patch library shows only its tables'
    # grey headings, never a full white.
    above "$(brightest "$E2E_HOME/probe.png" $((WIDTH - side_panel_width + 20)) 115 60)" 0.9
}
open_side_panel() {
    e2e_wait_alone "$pid" 60 || fail "a second window stayed"
    # A cabinet simulator's window is made anew while the program takes the
    # product's size and drawing: a click aimed at the window found before
    # that lands nowhere. Looked up again once its size holds.
    e2e_window_settles
    e2e_click_taken "$wid" $((WIDTH - $1 - 35)) 25
    e2e_wait_until 30 "the side panel's VERSION: line" panel_version_shows || fail "the side panel did not open"
}

# run PRODUCT VIEWS BAR_RIGHT_MARGIN: starts the program against that
# product, waits until the log shows VIEWS, opens the side panel, keeps a
# screenshot and sets edge to the brightness of the probe button's left edge.
run() {
    local product="$1" views="$2" margin="$3"
    log="$E2E_HOME/app-$product.log"
    PELLMARCH_SIM_PRODUCTS="$product" LD_PRELOAD="$sim" "$app" >"$log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    e2e_wait_window "^$title\$" 60 || fail "no main window"
    e2e_wait_for "$log" " -- VIEWS -- Showing: $views" 60 || fail "product $product did not show '$views'"
    e2e_main_window
    open_side_panel "$margin"
    local file="$shots/cabinet-$product.png"
    cp "$E2E_HOME/probe.png" "$file"
    # The button stands 21 pixels into the panel, its middle 48 above the bottom.
    edge="$(brightest "$file" $((WIDTH - side_panel_width + 17)) $((HEIGHT - 48)) 8)"
    kill -TERM "$pid"
    e2e_wait_exit "$pid" 30
}

# Every start is without the patches library: the bar runs to the window's end.
run 1 "ampPanel, effects" 0
above "$edge" 0.9 || fail "product 1: the button outline is not a full 2-pixel line ($edge)"
for product in 128 144; do
    case $product in 128) views="dovaneView" ;; 144) views="brellmorView" ;; esac
    run "$product" "$views" 0
    above "$edge" 0.05 || fail "product $product: no button outline seen ($edge)"
    above 0.6 "$edge" || fail "product $product: the button outline is not thin ($edge)"
done
echo "thin outlines on 128 and 144, full ones on 1: screenshots in $shots"
