#!/usr/bin/env bash
# Product 1 in each of the four languages (setting "language" 1 to 4) on the
# real program with the simulated device: the amplifier panel and the pedals
# with the device's values, and in Portuguese the side panel with the device
# settings page and the program's own settings window. The settings window's
# title is the translated "Settings and Feedback" in capitals, accents
# capitalised as well; the pictures are for a person to look at:
#   f4-product1-<language>.png        the main window
#   f4-side-panel-portuguese.png      the side panel with the device settings
#   f4-settings-portuguese.png        the settings window
#
#   four_languages.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"
languages=("" english spanish french portuguese)

for index in 1 2 3 4; do
    e2e_language "$index"
    # As start_ready, but the log's categories are in the language too:
    # the identification shows as the amplifier's views.
    start 1 "$E2E_HOME/run-$index"
    e2e_wait_for "$log" " -- Showing: ampPanel, effects" 60 || fail "${languages[$index]}: no amplifier panel"
    e2e_wait_ready "$pid" || fail "${languages[$index]}: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn
    away
    shoot_settled "$shots/f4-product1-${languages[$index]}.png"
    [ "$index" = 4 ] || stop
done

# Portuguese: the gear at the top bar's right end opens the side panel; its
# settings button stands at the bottom, its middle 48 pixels up.
W=$WIDTH; H=$HEIGHT
settings_title="^DEFINIÇÕES E COMENTÁRIOS\$"
for attempt in 1 2 3 4 5; do
    click_in "$wid" $((W - 35)) 25   # holds once the side panel has slid in
    [ "$attempt" != 1 ] || { away; shoot_settled "$shots/f4-side-panel-portuguese.png"; }
    click_in "$wid" $((W - 310 + 150)) $((H - 48))
    e2e_wait_window "$settings_title" 5 && break
done
settings_wid="$(xdotool search --onlyvisible --name "$settings_title" | head -1)"
[ -n "$settings_wid" ] || fail "no settings window titled DEFINIÇÕES E COMENTÁRIOS"
e2e_settled "$settings_wid" "$shots/f4-settings-portuguese.png" || fail "the settings window did not settle"
xdotool key --window "$settings_wid" Escape
e2e_wait_window "$settings_title" 10 gone || fail "the settings window stayed"
stop

echo "product 1 in four languages and the Portuguese settings: pictures f4-*.png in $shots"
