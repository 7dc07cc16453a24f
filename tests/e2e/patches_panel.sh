#!/usr/bin/env bash
# The patches panel of the two-channel cabinet simulator (product 128,
# simulated), driven in the real program:
#  1. the panel shows at the right edge with its title and red line, and the
#     log names its sections: the factory presets, the device's and the
#     local patches;
#  2. a double click on the fifth preset ("Fat 4x12") uploads its filter
#     data (the simulated device reassembles it and checks the CRC) and
#     answers the device's next request for the cabinet block with the
#     preset's values;
#  3. unplugged, the sections are rebuilt for "nothing connected"; plugged in
#     again, those of the product, and a preset loads again.
#
#   patches_panel.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

e2e_sim_files "$E2E_HOME/sim"
title="Tarnowick Pellmarch"
panel=250

e2e_launch "$app" "$sim" 128

presets_sections="PATCHES PANEL -- Sections: Tarnowick Presets, Device Patches, Local Patches"
empty_sections="PATCHES PANEL -- Sections: Device Patches, Local Patches, Backups"

e2e_wait_window "^$title\$" 30 || fail "no main window"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 30 || fail "the device was not identified"
e2e_wait_for "$log" "$presets_sections" 30 || fail "the panel did not build the presets sections"
e2e_wait_for "$log" " -- PATCHNAME -- Slot: 3 " 30 || fail "the patches were not read"
e2e_wait_alone "$pid" 30 || fail "the patch reading's window stayed"
e2e_main_window
show_library   # every start is without it
left=$((WIDTH - panel))

# 1. The panel: its red line under the title and its dark ground.
shoot_settled "$shots/p3-patches-panel-128.png"
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
line="$(pixel "$shots/p3-patches-panel-128.png" $((left + 120)) 49)"
ground="$(pixel "$shots/p3-patches-panel-128.png" $((left + 5)) 20)"
[ "$line" = "D80A2E" ] || fail "no red line under the panel's title at y 49 (found #$line)"
[ "$ground" = "231F20" ] || fail "the panel's ground is #$ground, not #231F20"

# The presets' rows start below the title (50), the section header (40) and
# the table's header; the fifth row is "Fat 4x12".
row_y=$((50 + 40 + 27 + 4 * 20 + 10))
row_x=$((left + 10 + 130))

# double_click_preset: double-clicks the row (again only when the program
# did not take the double click) and waits until an upload completes.
double_click_preset() {
    local before
    before=$(count_of "$record" "upload complete ")
    e2e_click_taken "$wid" "$row_x" "$row_y" 2
    e2e_wait_for "$record" "upload complete " 30 $((before + 1)) >/dev/null || fail "no complete upload after double-clicking the preset"
}

# Cabinet id and the value the "Fat 4x12" preset gives it.
expected=(0:17 1:1 2:0 3:66 4:63 28:17 29:4 30:1 31:50 56:3 57:25 60:0 65:105 70:150 73:140)

check_block() {
    local requests values id want
    grep -q '^upload failed' "$record" && fail "an upload failed its checks"
    requests=$(count_of "$record" "sent a9 3c 00 18 ")
    echo "raw ad" >>"$control"
    e2e_wait_for "$record" "sent a9 3c 00 18 " 5 $((requests + 1)) || fail "no cabinet block after the request"
    local reports
    reports=$(count_matching "$record" "^cabinet ")
    echo "cabinet" >>"$control"
    e2e_wait_for "$record" "cabinet " 5 $((reports + 1)) || fail "the simulator did not report its cabinet values"
    read -r -a values <<<"$(grep '^cabinet ' "$record" | tail -1 | cut -d' ' -f2-)"
    for pair in "${expected[@]}"; do
        id="${pair%%:*}" want="${pair##*:}"
        [ "${values[$id]}" = "$want" ] || fail "cabinet value $id is ${values[$id]}, the preset says $want"
    done
}

# 2. A double click loads the preset.
double_click_preset
check_block
e2e_shoot_window "^$title\$" "$shots/p3-preset-loaded.png"

# 3. Unplugged and plugged in again: the sections are rebuilt each time.
echo "unplug" >>"$control"
e2e_wait_for "$log" "$empty_sections" 10 || fail "unplugging did not rebuild the sections"
echo "replug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 20 2 || fail "the device was not identified again"
e2e_wait_for "$log" "$presets_sections" 20 2 || fail "plugging in did not rebuild the presets sections"
e2e_wait_for "$log" " -- PATCHNAME -- Slot: 3 " 30 2 || fail "the patches were not read again"
e2e_wait_alone "$pid" 30 || fail "the patch reading's window stayed"
drawn
double_click_preset
check_block
e2e_shoot_window "^$title\$" "$shots/p3-replugged.png"

kill -TERM "$pid"
e2e_wait_exit "$pid" 30
echo "patches panel shown, preset uploaded and its block sent, sections rebuilt on unplug and re-plug"
