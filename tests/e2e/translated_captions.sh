#!/usr/bin/env bash
# The translated texts a new user meets first, in each of the four languages
# (setting "language" 1 to 4), on the real program with the simulated device:
#   captions-bank-<language>.png          product 32's amplifier panel and
#                                         its bank button (BANK, BANCO, BANQUE)
#   captions-settings-<language>.png      product 32's side panel: the noise
#                                         gate's levels and the audio mode box
#   captions-footcontroller-<language>.png  product 48's footcontroller window
#                                         and its choice boxes
#   captions-equaliser-<language>.png     product 128's master equaliser
#   captions-save-to-slot-portuguese.png  product 1's save-to-slot dialog
# The measures of each text against its place and neighbours are the
# text-fit tests'; here each window must open in each language, and the
# pictures are for a person to look at.
#
#   translated_captions.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

languages=("" english spanish french portuguese)

# The side panel: the top bar's right-most button opens it; open once its
# red left edge shows, the picture holding.
panel_edge_is_red() { e2e_side_panel_in "$WIDTH"; }
open_side_panel() {
    e2e_click_taken "$wid" $((WIDTH - 35)) 25
    e2e_wait_until 30 "the side panel's edge" panel_edge_is_red || fail "$1: the side panel did not open"
    away
    drawn
}

# start_shown PRODUCTS VIEWS DIR: as start_ready, but the log's categories
# are in the language too: the identification shows as the product's views.
start_shown() {
    start "$1" "$3"
    e2e_wait_for "$log" " -- Showing: $2" 60 || fail "$language: no $2 for $1"
    e2e_wait_ready "$pid" || fail "$language: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn
}

# other_window: waits until the program shows a window besides its main one
# and its picture holds; sets win to it. The windows' titles are translated,
# so they are found by the program's process.
other_window() {
    e2e_wait_until 30 "$1" list_open || fail "$1 did not open"
    win="$(e2e_windows "$pid" | grep -vx "$wid" | tail -1)"
    e2e_settled "$win" "$E2E_HOME/window.png" || fail "$1 did not settle"
}

# close_other: Escape closes the window on top, then the main one is alone.
# The press may close the window before the key's release reaches it: the
# release then fails on a window that has gone, which is what was wanted.
close_other() {
    xdotool key --window "$win" Escape 2>/dev/null || e2e_gone "$win" || fail "$1 did not take Escape"
    e2e_wait_alone "$pid" 30 || fail "$1 stayed open"
}

for index in 1 2 3 4; do
    language="${languages[$index]}"
    e2e_language "$index"

    # Product 32: the amplifier panel with its bank button, then the side
    # panel with the device's settings.
    start_shown "32:10" "ampPanel, effects" "$E2E_HOME/p32-$index"
    away
    shoot_settled "$shots/captions-bank-$language.png"
    open_side_panel "$language product 32"
    shoot_settled "$shots/captions-settings-$language.png"
    stop

    # Product 48: the footcontroller window opens from the settings page's
    # button, 135 x 235 into the page (the page stands at 20 x 90 in the
    # panel, below its 50-pixel title).
    start_shown "48:80" "ampPanel, effects" "$E2E_HOME/p48-$index"
    open_side_panel "$language product 48"
    e2e_click_taken "$wid" $((WIDTH - 310 + 20 + 135)) $((50 + 90 + 235))
    other_window "$language: the footcontroller window"
    import -window "$win" "$shots/captions-footcontroller-$language.png"
    close_other "$language: the footcontroller window"
    stop

    # Product 128: the master strip's EQ button, in the last of four strips
    # below the picture (37.5 % of the view), 16 % down its control area.
    start_shown "128:10" "dovaneView" "$E2E_HOME/p128-$index"
    view_h=$((HEIGHT - 50)); strip_w=$((WIDTH / 4))
    strip_top=$((50 + view_h * 375 / 1000)); strip_h=$((HEIGHT - strip_top))
    before="$E2E_HOME/cabinet.png"
    shoot_settled "$before"
    e2e_click_taken "$wid" $((WIDTH - WIDTH % strip_w - strip_w / 2)) $((strip_top + strip_h * 16 / 100))
    shoot_settled "$shots/captions-equaliser-$language.png" "$before" "${WIDTH}x$((strip_top - 50))+0+50"
    stop
done

# Portuguese (the language set last): product 1's save button, the chooser's
# upper button ("Save Patch to Device", 187 x 77 into it), and the
# save-to-slot dialog with its name and slot boxes.
start_shown 1 "ampPanel, effects" "$E2E_HOME/p1"
device_reports_sound
click_in "$wid" $((WIDTH / 2 + 175)) 25
other_window "the save chooser"
chooser="$win"
click_in "$chooser" 187 77
e2e_wait_until 30 "the save chooser gone" e2e_gone "$chooser" || fail "the save chooser stayed"
other_window "the save-to-slot dialog"
import -window "$win" "$shots/captions-save-to-slot-portuguese.png"
close_other "the save-to-slot dialog"
stop

echo "translated captions in four languages: pictures captions-*.png in $shots"
