#!/usr/bin/env bash
# A device that answers the handshake from its boot loader (the update-mode
# report), in a build that carries no firmware image for it: the program
# says so in the log and in a box over the main window, once for the
# plug-in, and sends the device nothing a boot loader would not take (the
# simulated device, in its update mode, counts anything but the handshake,
# the firmware transfer and the restart as unexpected: checked once each box
# has gone). Plugged in again, still in update mode, it is told of again.
# Pictures of the box and of the whole screen go to SHOTS_DIR.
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

stop
echo "a device in update mode was told of, once for each plug-in"
