#!/usr/bin/env bash
# A device that answers the handshake from its boot loader (the update-mode
# report), in a build that carries no firmware image for it: the program
# says so in the log and in a box over the main window, once for the
# plug-in, and sends the device nothing a boot loader would not take (the
# simulated device, in its update mode, counts anything but the handshake,
# the firmware transfer and the restart as unexpected: checked once each box
# has gone). Plugged in again, still in update mode, it is told of again.
# Pictures of the box and of the whole screen go to SHOTS_DIR.
# The box is about its plug-in: pulled while it is up, it closes, so boxes
# of plug-ins that have ended never pile up (three pulls and re-plugs leave
# one box). A patch handed over meanwhile is told as not opened once that
# box is answered, as the device waits for firmware, not as busy with an
# operation (update-mode-file-told.png), never left waiting unsaid; two
# handed over under the next plug-in's box are named in one box
# (update-mode-files-told.png).
#
#   device_in_update_mode.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
E2E_FAIL_RECORD_LINES=40
box="^Device in Update Mode\$"

run="$E2E_HOME/sim"
e2e_sim_files "$run"
echo updatemode >"$control"   # read once as the simulator starts: in update mode from the plug-in on
e2e_launch "$app" "$sim" 1
e2e_wait_window "^$title\$" 60 || fail "no main window"
e2e_main_window

told=" -- FIRMWARE -- The "
e2e_wait_for "$log" "$told" 60 || fail "update mode was not logged"
grep -F -- "$told" "$log" | grep -qF "is in update mode and waits for firmware; this build carries no image for it" \
    || fail "the log line does not say update mode: $(grep -F -- "$told" "$log")"
window "$box"
e2e_settled "$win" "$shots/update-mode-box.png" || fail "the update-mode box did not settle"
e2e_settled root "$shots/update-mode-screen.png" || fail "the screen did not settle"
if grep -qF -- " -- AMP CONNECTION -- Model: " "$log"; then fail "a device in update mode was identified"; fi

# Its answer to the handshake came twice (on its own and to the query); the
# box came once.
e2e_wait_until 10 "the second update-mode report" eval '(( $(count_of "$record" "read 81") >= 2 ))' \
    || fail "the device did not answer the handshake in update mode"
press_until_gone "$box" Escape
e2e_wait_alone "$pid" 10 || fail "a window stayed after the box"
e2e_check_unexpected || fail "the device in update mode got what its boot loader does not take"
[ "$(count_of "$log" "$told")" = 1 ] || fail "told $(count_of "$log" "$told") times for one plug-in"

# Plugged in again, still in update mode: told again.
echo replug >>"$control"
e2e_wait_for "$log" "$told" 60 2 || fail "update mode was not told again after the re-plug"
window "$box"
press_until_gone "$box" Return
e2e_wait_alone "$pid" 10 || fail "a window stayed after the second box"
e2e_check_unexpected || fail "the device in update mode got what its boot loader does not take after the re-plug"

# Each plug-in's box goes with it: three re-plugs with the box up leave one
# box, and a pull closes it.
for round in 1 2 3; do
    echo replug >>"$control"
    e2e_wait_for "$log" "$told" 60 $((round + 2)) || fail "round $round: update mode was not told after the re-plug"
    window "$box"
    boxes="$(xdotool search --onlyvisible --name "$box" | wc -l)"
    [ "$boxes" = 1 ] || fail "round $round: $boxes update-mode boxes are up"
done
echo unplug >>"$control"
e2e_wait_window "$box" 20 gone || fail "the update-mode box stayed after its device went"
echo replug >>"$control"
e2e_wait_for "$log" "$told" 60 6 || fail "update mode was not told after the last re-plug"
window "$box"

# A patch handed over now is told, once the box is answered.
cp "$(dirname "$0")/../fixtures/patches/amplifier-1.tarnw" "$E2E_HOME/While updating.tarnw"
e2e_second_start "While updating.tarnw" || fail "the patch handed over in update mode was not taken"
press_until_gone "$box" Return
e2e_wait_for "$log" " -- HANDED FILE -- Not opened, the device is in update mode: $E2E_HOME/While updating.tarnw" 30 \
    || fail "the patch handed over in update mode was not told"
window "^File not opened\$"
cp "$E2E_HOME/window.png" "$shots/update-mode-file-told.png"
press_until_gone "^File not opened\$" Return
e2e_wait_alone "$pid" 10 || fail "a window stayed after the file's box"

# Two handed over under the next plug-in's box: one box names both.
echo replug >>"$control"
e2e_wait_for "$log" "$told" 60 7 || fail "update mode was not told after the re-plug for two files"
window "$box"
cp "$(dirname "$0")/../fixtures/patches/amplifier-1.tarnw" "$E2E_HOME/Second.tarnw"
e2e_second_start "While updating.tarnw" || fail "the first of two patches was not taken"
e2e_second_start "Second.tarnw" || fail "the second of two patches was not taken"
press_until_gone "$box" Return
e2e_wait_for "$log" " -- HANDED FILE -- Not opened, the device is in update mode: $E2E_HOME/Second.tarnw" 30 \
    || fail "the second of two patches handed over in update mode was not told"
[ "$(count_of "$log" "Not opened, the device is in update mode: $E2E_HOME/While updating.tarnw")" = 2 ] \
    || fail "the first of two patches was not told with the second"
window "^Files not opened\$"
cp "$E2E_HOME/window.png" "$shots/update-mode-files-told.png"
[ "$(xdotool search --onlyvisible --name "^File(s)? not opened\$" | wc -l)" = 1 ] || fail "the two files were not told in one box"
press_until_gone "^Files not opened\$" Return
e2e_wait_alone "$pid" 10 || fail "a window stayed after the files' box"
if grep -q '^sent 03 ' "$record"; then fail "a patch was sent to a device in update mode"; fi

stop
echo "a device in update mode was told of, once for each plug-in"
