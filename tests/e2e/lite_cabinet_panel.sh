#!/usr/bin/env bash
# The compact cabinet panel of product 18, with the unmodified application
# and the simulated device preloaded in place of the hidapi library:
#  1. identified, the panel shows beside the amp panel (screenshot); the top
#     bar's compact-panel button gives its place back after the library took it;
#  2. the axis button, the cabinet and the microphone selector each send the
#     lite word (0xB0) with the new byte 0 and one 200-byte upload that the
#     device reassembles with the CRC announced; the panel takes no input
#     until the device reports the upload done (0xAE);
#  3. the dice uploads once;
#  4. the link drops in the middle of an upload: the panel takes input again;
#     plugged in again, the panel is back and an axis click uploads as before.
#
#   lite_cabinet_panel.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

# The input trace says when the panel stops and starts taking input.
lite_off=" -- INPUT -- Switched off: TorVanLiteComponent"
lite_on=" -- INPUT -- Switched on: TorVanLiteComponent"

# The messages are left out of a failure's record: they are many.
E2E_FAIL_RECORD_OMIT='^(sent 0[23]|read) '
E2E_FAIL_LOG_LINES=30

# The reading's modal progress window takes the clicks until it closes.
start_ready 18 "$E2E_HOME/sim"
e2e_wait_for "$log" "liteView" 10 || fail "the compact panel did not show"

# The panel's place: the right-hand 310 pixels below the 50-pixel top bar;
# its controls as the panel lays them out for that height.
(( WIDTH > 310 )) || fail "window too narrow: $WIDTH"
px=$((WIDTH - 310))
py=50
t=$(awk -v h="$((HEIGHT - 50))" 'BEGIN { printf "%d", h * 0.33 }')
cab_x=$((px + 55 + 100));  cab_y=$((py + t + 20 + 15))
mic_x=$((px + 55 + 75));   mic_y=$((py + t + 70 + 15))
axis_x=$((px + 215 + 20)); axis_y=$mic_y
dice_x=$((px + 310 - 50 + 15)); dice_y=$((py + 25))
# Top bar slots from the right: side panel, community, library, compact panel.
library_x=$((WIDTH - 125)); lite_x=$((WIDTH - 170)); bar_y=25

shoot_settled "$shots/c5-lite-panel.png"

# 1. The library takes the panel's place; the compact-panel button gives it back.
xdotool mousemove --window "$wid" "$library_x" "$bar_y" click 1
e2e_wait_for "$log" "patchesPanel" 5 || fail "the library button did not show the library"
shown=$(grep -F " -- VIEWS -- Showing: " "$log" | tail -1)
grep -qF "liteView" <<<"$shown" && fail "the panel still shows beside the library: $shown"
shoot_settled "$shots/c5-library-instead.png" "$shots/c5-lite-panel.png"
xdotool mousemove --window "$wid" "$lite_x" "$bar_y" click 1
# A loaded machine can take a while to lay the views out again.
end=$((SECONDS + $(e2e_limit 30)))
while :; do
    shown=$(grep -F " -- VIEWS -- Showing: " "$log" | tail -1)
    grep -qF "liteView" <<<"$shown" && break
    (( SECONDS < end )) || fail "the compact-panel button did not bring the panel back: $shown"
    sleep 0.1
done
drawn

# act WHAT BYTE0: runs the action, then checks the word, the upload and the
# panel's input around it.
act() {
    local what="$1" byte0="$2" uploads busy ready
    uploads=$(count_matching "$record" "^upload complete 200 bytes")
    busy=$(count_of "$log" "$lite_off")
    ready=$(count_of "$log" "$lite_on")
    case "$what" in
        axis) xdotool mousemove --window "$wid" "$axis_x" "$axis_y" click 1 ;;
        cabinet|microphone)
            local x=$cab_x y=$cab_y
            [ "$what" = microphone ] && x=$mic_x y=$mic_y
            xdotool mousemove --window "$wid" "$x" "$y" click 1
            # The list opens as a window of its own; the keys go to it.
            e2e_wait_until 10 "the $what list" list_open || fail "$what: no list opened"
            xdotool key Down
            xdotool key Return ;;
    esac
    e2e_wait_for "$record" "upload complete 200 bytes" 10 $((uploads + 1)) || fail "$what: no complete upload"
    grep -q '^upload failed' "$record" && fail "$what: an upload failed its checks"
    grep -E "^sent b0 " "$record" | tail -1 | grep -qE "^sent b0 .. .. 04 $byte0 " \
        || fail "$what: last lite word $(grep -E '^sent b0 ' "$record" | tail -1 | cut -c1-40), byte 0 not $byte0"
    e2e_wait_for "$log" "$lite_on" 5 $((ready + 1)) || fail "$what: the panel stayed disabled"
    (( $(count_of "$log" "$lite_off") == busy + 1 )) \
        || fail "$what: the panel took input during the upload"
    drawn
}

# 2. The simulated device starts with a zero word: 1x10 combo, dynamic, on axis.
act axis 40
act cabinet 41
act microphone 51
import -window "$wid" "$shots/c5-lite-after-choices.png"

# 3. The dice: exactly one upload.
before=$(count_matching "$record" "^upload complete 200 bytes")
xdotool mousemove --window "$wid" "$dice_x" "$dice_y" click 1
e2e_wait_for "$record" "upload complete 200 bytes" 10 $((before + 1)) || fail "dice: no upload"
# The panel takes input again once the dice's work is done; a second upload
# would have started before its picture holds.
e2e_wait_for "$log" "$lite_on" 5 4 || fail "dice: the panel stayed disabled"
drawn
(( $(count_matching "$record" "^upload complete 200 bytes") == before + 1 )) || fail "the dice uploaded more than once"
(( $(grep -c '^upload ' "$record") == $(count_matching "$record" "^upload complete 200 bytes") )) || fail "an upload did not complete"

# 4. The link drops at the first chunk of the next upload (the word, the
#    header, then the chunk): the panel takes input again.
ready=$(count_of "$log" "$lite_on")
busy=$(count_of "$log" "$lite_off")
arm unplug-at 3
xdotool mousemove --window "$wid" "$axis_x" "$axis_y" click 1
e2e_wait_for "$log" " -- AMP CONNECTION -- Disconnecting... " 10 || fail "the link did not drop"
# When the loss arrives before the panel heard that its upload started, the
# panel goes with the view and never disabled itself; otherwise it must take
# input again. Whatever it logged comes before the not-connected view
# holds its picture.
drawn
if (( $(count_of "$log" "$lite_off") > busy )); then
    e2e_wait_for "$log" "$lite_on" 5 $((ready + 1)) || fail "the panel stayed disabled after the link dropped"
fi
echo "replug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 20 2 || fail "not identified again"
e2e_wait_slots_read "$log" "$pid" 6 2 || fail "the slots were not read again"
shoot_settled "$shots/c5-lite-replugged.png"
before=$(count_matching "$record" "^upload complete 200 bytes")
xdotool mousemove --window "$wid" "$axis_x" "$axis_y" click 1
e2e_wait_for "$record" "upload complete 200 bytes" 10 $((before + 1)) || fail "no upload after the re-plug"

stop
echo "compact cabinet panel: screenshots in $shots"
