#!/usr/bin/env bash
# Product 48's footcontroller dialog follows the device while it is open,
# with the unmodified application and the simulated device preloaded in place
# of the hidapi library, in each of the four languages:
#  1. the dialog opens from the settings page with the device's switches;
#  2. the device reports id 29 again (switch 1 Reverb, switch 2 Delay Tap
#     Tempo): the boxes move, and nothing goes back;
#  3. the next function chosen in box 2 by the keys (BFS ON/OFF) sends id 29
#     with switch 1 as the device holds it: 08 1d 00 01 26.
# Screenshots go to SHOTS_DIR: footcontroller-<language>-1-opened.png,
# footcontroller-<language>-2-followed.png, footcontroller-<language>-3-chosen.png.
#
#   footcontroller_follows_device.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"
languages=("" english spanish french portuguese)
# The application's own requests (the patch reading, the current slot).
own='^(02 04 |02 05 |02 06 )'

panel_edge_is_red() { e2e_side_panel_in "$WIDTH"; }

for index in 1 2 3 4; do
    language="${languages[$index]}"
    e2e_language "$index"
    start "48:80" "$E2E_HOME/run-$language"
    e2e_wait_for "$log" " -- Showing: ampPanel, effects" 60 || fail "$language: no amplifier panel"
    e2e_wait_ready "$pid" || fail "$language: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn

    # The side panel (the top bar's right-most button), then the settings
    # page's footcontroller button, 135 x 235 into the page (the page stands
    # at 20 x 90 in the panel, below its 50-pixel title). Its title is
    # translated: the dialog is found as the program's other window.
    e2e_click_taken "$wid" $((WIDTH - 35)) 25
    e2e_wait_until 30 "the side panel's edge" panel_edge_is_red || fail "$language: the side panel did not open"
    drawn
    n=$(sent_count)
    e2e_click_taken "$wid" $((WIDTH - 310 + 20 + 135)) $((50 + 90 + 235))
    e2e_wait_until 30 "the footcontroller dialog" list_open || fail "$language: the footcontroller dialog did not open"
    win="$(e2e_windows "$pid" | grep -vx "$wid" | tail -1)"
    opened="$shots/footcontroller-$language-1-opened.png"
    e2e_settled "$win" "$opened" || fail "$language: the dialog did not settle"

    # 2. The device reports its first two switches: Reverb (2), Delay Tap
    #    Tempo (5). The boxes move; nothing goes back.
    r=$(read_count "08 1d 00 01 25")
    echo "setting 29 37" >>"$control"
    wait_read "08 1d 00 01 25" "$r"
    followed="$shots/footcontroller-$language-2-followed.png"
    e2e_settled "$win" "$followed" "" "$opened" || fail "$language: the boxes did not follow the device's report"
    expect_sends "$n"

    # 3. Box 2 by the keys: the next function after Delay Tap Tempo is BFS
    #    ON/OFF (6); switch 1 stays Reverb, as the device holds it.
    tab_until "$win" 'ComboBox "switch 2"' 8
    key_to "$win" Down
    expect_sends "$n" "08 1d 00 01 26"
    chosen="$shots/footcontroller-$language-3-chosen.png"
    e2e_settled "$win" "$chosen" "" "$followed" || fail "$language: box 2 did not show the choice"
    stop
done
e2e_language 1
echo "footcontroller dialog follows the device: all checks passed"
