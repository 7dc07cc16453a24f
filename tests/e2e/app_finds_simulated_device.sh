#!/usr/bin/env bash
# The unmodified application, with the simulated device preloaded in place of
# the hidapi library, finds the device among the vendor's entries, opens it and identifies the model;
# unplugged and plugged in again, the device is found again on a new handle.
# Usage: app_finds_simulated_device.sh APP SIM_LIBRARY
source "$(dirname "$0")/lib.sh"
app="$1"
sim_library="$2"
e2e_setup

record="$E2E_HOME/sim-record.txt"
control="$E2E_HOME/sim-control.txt"
: >"$control"
app_log="$E2E_HOME/app-stderr.txt"

# Two entries: a product we do not serve first, then a cabinet simulator.
PELLMARCH_SIM_PRODUCTS="112,144" PELLMARCH_SIM_RECORD="$record" PELLMARCH_SIM_CONTROL="$control" LD_PRELOAD="$sim_library" \
    "$app" 2>"$app_log" &
pid=$!
E2E_PIDS+=("$pid")

e2e_wait_window "Pellmarch" 20

opened=" -- HID -- Device opened: /dev/hidraw1 (product id 144)"
e2e_wait_for "$record" "open /dev/hidraw1" 15
e2e_wait_for "$app_log" "$opened" 5
if grep -qF "open /dev/hidraw0" "$record"; then
    echo "the product we do not serve was opened" >&2
    exit 1
fi

# The connection sends the handshake of product 144 (boot query, then version
# query) and identifies the model from the version reply.
identified=" -- AMP CONNECTION -- Model: Tollen 10 Dual"
e2e_wait_for "$app_log" " -- AMP CONNECTION -- Sending Handshake to: Tollen 10" 5
e2e_wait_for "$app_log" " -- HID -- SENDING message --> 81 " 5
e2e_wait_for "$app_log" " -- HID -- SENDING message --> 07 " 5
e2e_wait_for "$app_log" "$identified" 5
e2e_wait_for "$app_log" " -- AMP CONNECTION -- Version: " 5

echo "/dev/hidraw1 unplug" >>"$control"
# Whichever notices first, the reader or a writer (the patch reading may be
# sending), reports the lost link.
e2e_wait_for "$app_log" " -- HID -- ERROR " 5
e2e_wait_for "$app_log" " -- AMP CONNECTION -- Disconnecting... " 5
e2e_wait_for "$record" "close /dev/hidraw1" 5
echo "/dev/hidraw1 replug" >>"$control"
e2e_wait_for "$app_log" "$opened" 5 2
e2e_wait_for "$app_log" "$identified" 5 2

# A termination request closes the program as its close button does; the HID
# thread stops and closes its handle.
kill -TERM "$pid"
e2e_wait_exit "$pid" 10
e2e_wait_for "$record" "close /dev/hidraw1" 1 2
echo "app found, opened and identified the simulated device, also after a re-plug"
