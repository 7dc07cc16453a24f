#!/usr/bin/env bash
# A pull, a change on the device, a re-plug: the amplifier's panel and the
# pedals show none of the earlier sound, with the unmodified application and
# the simulated device (product 1) preloaded in place of the hidapi library,
# in each of the four languages:
#  1. at the first connection the panel and pedals show no sound (no type
#     chosen); the device reports its sound and they show it;
#  2. pulled; GAIN turned on the device meanwhile (its report is lost with
#     the link); plugged in again and identified: the views stand as at the
#     first connection, not as before the pull;
#  3. the device reports its sound: the views show it, with the new GAIN;
#     nothing went back to the device.
# Screenshots go to SHOTS_DIR: replug-<language>-1-sound.png,
# replug-<language>-2-no-sound.png, replug-<language>-3-new-sound.png.
#
#   replug_shows_device_sound.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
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

# views: the panel and the pedals, below the 50 pixel top bar.
views() { echo "${WIDTH}x$((HEIGHT - 50))+0+50"; }
# near SHOT_A SHOT_B: the views in both pictures differ in at most a few
# pixels (the knob a pointer rests on may be lit).
near() { (( $(differing_views "$1" "$2") <= 200 )); }
differing_views() {
    convert "$1" -crop "$(views)" +repage "$E2E_HOME/views-a.png"
    convert "$2" -crop "$(views)" +repage "$E2E_HOME/views-b.png"
    differing "$E2E_HOME/views-a.png" "$E2E_HOME/views-b.png"
}

for index in 1 2 3 4; do
    language="${languages[$index]}"
    e2e_language "$index"

    # 1. The first connection: no sound until the device reports it.
    start 1 "$E2E_HOME/run-$language"
    e2e_wait_for "$log" " -- Showing: ampPanel, effects" 60 || fail "$language: no amplifier panel"
    e2e_wait_for "$log" "Shows no sound" 30 || fail "$language: the panel did not start without a sound"
    e2e_wait_ready "$pid" || fail "$language: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    away
    first="$run/first-connection.png"
    shoot_settled "$first"

    shown=$(count_of "$log" "Shows VOICE ")
    device_reports_sound
    # The simulator's first sound: GAIN 3 (3 (k - 1) at id k).
    e2e_wait_for "$log" "Shows VOICE 1 GAIN 3 " 10 $((shown + 1)) || fail "$language: the device's sound did not show"
    sound="$shots/replug-$language-1-sound.png"
    shoot_settled "$sound" "$first" "$(views)"

    # 2. Pulled; GAIN turned on the device meanwhile; plugged in again.
    gone=$(count_of "$log" " -- Showing: notConnected")
    echo "unplug" >>"$control"
    e2e_wait_for "$log" " -- Showing: notConnected" 30 $((gone + 1)) || fail "$language: the unplug was not seen"
    echo "knob 2 77" >>"$control"
    e2e_wait_for "$record" "knob 2 77 at" 10 || fail "$language: the simulator did not take the turn"
    blank=$(count_of "$log" "Shows no sound")
    shown=$(count_of "$log" "Shows VOICE ")
    echo "replug" >>"$control"
    e2e_wait_for "$log" " -- Showing: ampPanel, effects" 60 2 || fail "$language: no amplifier panel after the re-plug"
    e2e_wait_for "$log" "Shows no sound" 30 $((blank + 1)) || fail "$language: the re-plugged panel kept a sound"
    e2e_wait_ready "$pid" 2 || fail "$language: the patches were not read again, or the reading's window stayed"
    e2e_window_settles
    away
    none="$shots/replug-$language-2-no-sound.png"
    shoot_settled "$none"
    (( $(count_of "$log" "Shows VOICE ") == shown )) || fail "$language: the panel showed a sound the device had not reported"
    near "$first" "$none" || fail "$language: after the re-plug the views differ from the first connection's in $(differing_views "$first" "$none") pixels"
    ! near "$sound" "$none" || fail "$language: after the re-plug the views still show the earlier sound"

    # 3. The device reports its sound: the new GAIN shows; nothing goes back.
    n=$(sent_count)
    device_reports_sound
    e2e_wait_for "$log" "Shows VOICE 1 GAIN 77 " 10 || fail "$language: the device's new sound did not show"
    again="$shots/replug-$language-3-new-sound.png"
    shoot_settled "$again" "$none" "$(views)"
    ! near "$first" "$again" || fail "$language: the device's new sound does not show"
    expect_sends "$n"
    stop
done
e2e_language 1
echo "re-plug shows the device's sound: all checks passed"
