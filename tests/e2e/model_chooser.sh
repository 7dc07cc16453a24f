#!/usr/bin/env bash
# The top bar's hidden model chooser in the real application, without any
# device: a logo click with F3 held puts the chooser in the title's place;
# a chosen model is identified; "Not Connected" disconnects; a plain logo
# click (no F3) takes the chooser away again.
#
#   model_chooser.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

control="$E2E_HOME/sim-control"
echo "unplug" > "$control"      # no device at any time
app_log="$E2E_HOME/app.log"

PELLMARCH_SIM_PRODUCTS=1 PELLMARCH_SIM_CONTROL="$control" LD_PRELOAD="$sim" "$app" >"$app_log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")

title="Tarnowick Pellmarch"
e2e_wait_window "$title" 30 || { cat "$app_log" | grep -v "HID -- " >&2; exit 1; }
wid="$(xdotool search --onlyvisible --name "$title" | head -1)"
drawn

# The number of visible windows: an open chooser adds its drop-down list.
windows() { xdotool search --onlyvisible --name "" 2>/dev/null | wc -l; }

# The bar's logo is at the window's top left (20..50, 0..50); the chooser,
# once shown, takes the title's place right of it.
logo_x=35; logo_y=25
chooser_x=150; chooser_y=25

# hover_click X Y: moves the mouse to a place of the main window, clicks
# there and waits until the window has taken the click (its picture holds).
hover_click() {
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    drawn
}

# open_chooser_and KEYS...: opens the drop-down list and moves through it.
open_chooser_and() {
    local before
    before="$(windows)"
    hover_click "$chooser_x" "$chooser_y"
    e2e_wait_until "$E2E_PATIENCE" "the chooser's list open" eval '(( $(windows) > before ))' || return 1
    # The list opens over the chooser: the pointer leaves it so that no item
    # is picked by where it happens to be.
    xdotool mousemove 1270 1010
    e2e_settled root "$shots/g3-chooser-list.png" || true
    xdotool key --delay 150 "$@"
}

# expect_title WHY: a click where the chooser would be opens no list.
expect_title() {
    local before
    before="$(windows)"
    hover_click "$chooser_x" "$chooser_y"
    if (( $(windows) > before )); then
        echo "a list opened although the chooser should be hidden ($1)" >&2
        exit 1
    fi
}

xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"

# 1. Without F3 the title stays.
hover_click "$logo_x" "$logo_y"
expect_title "logo clicked without F3"

# 2. F3 held while the logo is clicked: the chooser shows; choosing the first
#    model (below "Not Connected") identifies it without a device.
xdotool mousemove --window "$wid" "$logo_x" "$logo_y"
xdotool keydown F3
xdotool click 1
xdotool keyup F3
drawn

open_chooser_and Down Down Return
e2e_wait_for "$app_log" " -- AMP CONNECTION -- Model: QX:15VXT" 10
e2e_wait_alone "$pid" 30
e2e_window_settles
shoot_settled "$shots/g3-chooser-model.png"

# 3. "Not Connected", the item above the model: the mouse wheel over the
#    chooser steps up through the items and stops at the first.
disconnects="$(grep -cF -- "Disconnecting..." "$app_log")" || true
xdotool mousemove --window "$wid" "$chooser_x" "$chooser_y" click --repeat 8 --delay 100 4
e2e_wait_for "$app_log" " -- AMP CONNECTION -- Disconnecting..." 10 $((disconnects + 1))

# 4. A logo click without F3 gives the title its place back.
hover_click "$logo_x" "$logo_y"
expect_title "the chooser stayed after a logo click without F3"

# The app still runs.
kill -0 "$pid"

kill -TERM "$pid"
e2e_wait_exit "$pid" 10
echo "chooser shown with F3, model identified without a device, disconnected by \"Not Connected\""
