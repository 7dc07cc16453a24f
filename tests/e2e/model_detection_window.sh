#!/usr/bin/env bash
# The model-detection window outlives no device, on the real binary with the
# simulated device: product 1 reporting a range no model has opens the
# window (model-detection-window.png); the cable pulled while it is open,
# with nothing written meanwhile, closes it, the log says why and the main
# window shows the not-connected view (model-detection-unplugged.png); the
# cable back in asks again, as nothing was picked.
#
#   model_detection_window.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
rm -f "$shots"/model-detection-*.png
e2e_setup

title="Tarnowick Pellmarch"
window_name="^CANNOT DETECT DEVICE MODEL!\$"

start "1:77" "$E2E_HOME/p1"
window "$window_name"
cp "$E2E_HOME/window.png" "$shots/model-detection-window.png"

echo "unplug" >>"$control"
e2e_wait_window "$window_name" 20 gone || fail "the window stayed after the device went"
e2e_wait_for "$log" " -- MODEL DETECTION -- The device went while its model was asked for" 10 \
    || fail "the window's closing was not logged"
# The view shown last is the not-connected one.
end=$((SECONDS + $(e2e_limit 20)))
until grep -F " -- VIEWS -- Showing: " "$log" | tail -1 | grep -qF "notConnectedView"; do
    (( SECONDS < end )) || fail "the main window does not show the not-connected view"
    sleep 0.1
done
e2e_window_settles
shoot_settled "$shots/model-detection-unplugged.png"

# Nothing was picked: plugged in again, the window asks again.
echo "replug" >>"$control"
e2e_wait_window "$window_name" 60 || fail "the window did not open again after the re-plug"
stop
echo "model-detection window: closed when the device went, the main view followed, asked again on re-plug"
