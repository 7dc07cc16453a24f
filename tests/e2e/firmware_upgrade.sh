#!/usr/bin/env bash
# A firmware upgrade on the real binary: a build of the program that carries a
# synthetic image (made at build time, never shipped) for the one-header
# product 144 at 1.1.0 meets a simulated 144 at 1.0.0 that takes firmware
# uploads. The offer shows (screenshot firmware-offer.png), Return presses its
# one "Upgrade" button, the progress window shows (firmware-progress.png), the
# upload ends with "Upgrade Finished" and the device comes back at 1.1.0.
# A second run, the same day, unplugs the device in the middle of the upload.
# Its export before the upgrade asks before overwriting the first run's files
# (firmware-overwrite.png; answered "Overwrite"); the program reports the
# failure (firmware-failed.png), and when the device is plugged in again,
# still in its boot loader, the image is offered again without a backup
# toggle (firmware-reoffer.png) and the upgrade then runs to its end.
#
#   firmware_upgrade.sh FIRMWARE_TEST_APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
rm -f "$shots"/firmware-*.png
e2e_setup

family="Tollen 10"

# A failure shows the application log without the messages, and what the
# simulated device recorded of the firmware.
E2E_FAIL_LOG_OMIT="SENDING message|PARSING message|ProgrammingInfo"
E2E_FAIL_LOG_LINES=60
E2E_FAIL_RECORD_KEEP="^(firmware|open|close|upload)"
E2E_FAIL_RECORD_OMIT=""
E2E_FAIL_RECORD_LINES=all

# answer_overwrites UNTIL_WINDOW: the export before the upgrade writes into a
# folder of the day, which the first run filled already, so it asks once per
# patch whether to overwrite; every question is answered with "Overwrite" (the
# box's first button: its shortcuts are off, so a click, not a key) until the
# named window shows. The first question is kept as firmware-overwrite.png.
answer_overwrites() {
    local end=$((SECONDS + $(e2e_limit 60))) wid w h answered=0
    while ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
        (( SECONDS < end )) || fail "neither an overwrite question nor '$1' showed"
        wid=$(xdotool search --onlyvisible --name "^PATCH ALREADY EXISTS\$" | head -1) || true
        if [ -n "$wid" ]; then
            (( answered > 0 )) || e2e_settled "$wid" "$shots/firmware-overwrite.png" || fail "the overwrite question did not settle"
            eval "$(xdotool getwindowgeometry --shell "$wid")"
            w=$WIDTH; h=$HEIGHT
            # The buttons sit 50 px above the bottom, right-aligned: Overwrite, then Cancel.
            # Clicked again only when the program did not take the press.
            e2e_click_taken "$wid" $((w - 170)) $((h - 36))
            answered=$((answered + 1))
            e2e_wait_until 30 "the overwrite question closing" e2e_gone "$wid" || fail "the overwrite question took Overwrite and stayed"
        fi
        sleep 0.1
    done
    (( answered > 0 )) || fail "the export into the day's folder did not ask before overwriting"
}

# start_upgradable NAME: the program against a simulated 144 at 1.0.0 that
# takes firmware.
start_upgradable() {
    e2e_sim_files "$E2E_HOME/$1"
    printf 'firmware\nversion 1 0 0\n' >"$control"
    e2e_launch "$app" "$sim" 144
    e2e_wait_for "$log" "Version: 1.0.0" 60 || fail "the device was not found"
}

# The first run: offer, progress, finished, back with the new version.
start_upgradable whole
e2e_wait_window "^$family\$" 60 || fail "no firmware offer"
window "^$family\$"
cp "$E2E_HOME/window.png" "$shots/firmware-offer.png"
# The upload lasts seconds only; each of the program's writes is slowed until
# the bar has been seen moving, so that a busy machine cannot miss it. The bar
# moves once a sector (1,093 chunks) is sent: at 5 ms a chunk each step lasts
# about 5.5 s, and the whole image (7 sectors) well within the waits below.
echo "write-delay 5" >>"$control"
press_return "^$family\$"
e2e_wait_window "Updating Firmware" 60 || fail "no progress window"
# The picture while the bar moves: drawn once, then changed.
progress="$(xdotool search --onlyvisible --name "Updating Firmware" | head -1)"
timeout "$(e2e_limit 10)" import -window "$progress" "$E2E_HOME/progress.png" || fail "no picture of the progress window"
progress_moved() {
    timeout "$(e2e_limit 10)" import -window "$progress" "$shots/firmware-progress.png" 2>/dev/null \
        && ! e2e_same "$E2E_HOME/progress.png" "$shots/firmware-progress.png"
}
e2e_wait_until 30 "the progress window drawn" progress_moved || fail "the progress window was not drawn"
cp "$shots/firmware-progress.png" "$E2E_HOME/progress.png"
e2e_wait_until 60 "the progress bar moving" progress_moved || fail "the progress bar did not move"
echo "write-delay 0" >>"$control"
e2e_wait_window "Upgrade Finished" 120 || fail "the upgrade did not finish"
press_return "Upgrade Finished"
echo "firmware-result" >>"$control"
e2e_wait_for "$record" "firmware ok 1.1.0" 30 || fail "the device did not take the image"
e2e_wait_for "$log" "Version: 1.1.0" 60 || fail "the device did not come back with 1.1.0"
# A window that must not show: nothing marks that it will not, so the offer
# gets a bounded time to come.
sleep "$(e2e_limit 2)"
if xdotool search --onlyvisible --name "^$family\$" >/dev/null 2>&1; then
    fail "the device at the image's version was offered it again"
fi
xdotool search --onlyvisible --name "Firmware Upgrade Failed" >/dev/null 2>&1 && fail "a failure was reported for a whole upgrade"
kill -TERM "$pid"
e2e_wait_exit "$pid" 30 || fail "the program did not end"

# The second run: unplugged in the middle of the upload.
start_upgradable unplugged
e2e_wait_window "^$family\$" 60 || fail "no firmware offer"
# The export writes into a folder named after the day. The first run's folder
# is copied under today's and tomorrow's names, so that the second run finds
# its files there even when the two runs fall on either side of midnight.
backups="$HOME/Documents/Tarnowick/Saved Patches/Local Backups"
first="$(find "$backups" -mindepth 1 -maxdepth 1 -type d -name 'FW Upgrade - *' | head -1)"
[ -n "$first" ] || fail "the first run's export left no folder"
for day in today tomorrow; do
    named="$backups/FW Upgrade - $(LC_ALL=C date -d "$day" +'%-d %b %Y')"
    [ -d "$named" ] || cp -r "$first" "$named"
done
# Gone in the middle of the image's 7651 data chunks.
arm unplug-at-chunk 3000
press_return "^$family\$"
answer_overwrites "Updating Firmware"
e2e_wait_window "Firmware Upgrade Failed" 120 || fail "the lost device was not reported"
e2e_shoot_window "Firmware Upgrade Failed" "$shots/firmware-failed.png"
xdotool search --onlyvisible --name "Upgrade Finished" >/dev/null 2>&1 && fail "'Upgrade Finished' after a lost device"
press_return "Firmware Upgrade Failed"
echo "replug" >>"$control"
e2e_wait_window "^$family\$" 60 || fail "the device in its boot loader was not offered the image again"
# Offered without the backup toggle: the boot loader has no patches to give.
window "^$family\$"
cp "$E2E_HOME/window.png" "$shots/firmware-reoffer.png"
press_return "^$family\$"
e2e_wait_window "Updating Firmware" 60 || {
    xdotool search --onlyvisible --name "^PATCH ALREADY EXISTS\$" >/dev/null 2>&1 && fail "a backup was made of a device in its boot loader"
    fail "no progress window for the repeated upgrade"; }
e2e_wait_window "Upgrade Finished" 120 || { import -window root "$shots/firmware-repeat-failed.png"; fail "the repeated upgrade did not finish"; }
press_return "Upgrade Finished"
echo "firmware-result" >>"$control"
e2e_wait_for "$record" "firmware ok 1.1.0" 30 || fail "the device did not take the image the second time"
e2e_wait_for "$log" "Version: 1.1.0" 60 || fail "the device did not come back with 1.1.0"
kill -TERM "$pid"
e2e_wait_exit "$pid" 30 || fail "the program did not end"
echo "firmware upgrade, failure and repeat on the simulated device: screenshots in $shots"
