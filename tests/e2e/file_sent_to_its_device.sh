#!/usr/bin/env bash
# A handed file goes only to the device it was judged ready for. Two
# amplifiers (product 1 twice, simulated); the program has the first. A large
# patch (inside every limit, slow to read) is handed over, and the first
# amplifier is pulled while the program reads it. The second is found and
# identified meanwhile: the patch waits for its 128 slots to be read and is
# sent to it only then, once; nothing reaches the second amplifier between
# its handshake and the end of its reading (patch-after-reading.png: the
# main window once the patch is loaded).
#
#   file_sent_to_its_device.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
fixtures="$(cd "$(dirname "$0")/../fixtures/patches" && pwd)"
rm -f "$shots"/patch-after-reading.png
E2E_FAIL_LOG_OMIT="SENDING message|PARSING message"
E2E_FAIL_LOG_LINES=60
E2E_FAIL_RECORD_LINES=20

# The patch: the fixture's elements, and behind them as much as a document
# may hold and still be read (16,000 more elements of four attributes, each
# with a character reference, in under 4 MiB), so that reading it takes long
# enough to pull the cable.
big="$E2E_HOME/Big patch.tarnw"
awk 'BEGIN { v = "&#65;"; for (j = 0; j < 45; j++) v = v "x" }
     /^<\/Sound>/ { for (i = 0; i < 16000; i++) printf "<p a=\"%s\" b=\"%s\" c=\"%s\" d=\"%s\"/>", v, v, v, v; print "" }
     { print }' "$fixtures/amplifier-1.tarnw" >"$big"

start_ready "1,1"

from=$(wc -l <"$record")
e2e_second_start "Big patch.tarnw" || fail "the second start with the large patch failed"
# The program reads the file as it takes it over: the cable goes now.
echo "/dev/hidraw0 unplug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 60 2 || fail "the second amplifier was not identified"
e2e_wait_for "$log" " -- HANDED FILE -- Loaded $big" 120 || fail "the patch was not loaded into the second amplifier"
e2e_wait_alone "$pid" 30 || fail "a box is open after the patch was loaded"
e2e_window_settles
shoot_settled "$shots/patch-after-reading.png"

# The record after the hand-over: the second amplifier's slot reading (a
# request for the name and one for the values of each slot), then the patch.
after="$(tail -n +"$((from + 1))" "$record")"
patch_at=$(grep -m1 -n '^sent 03 01 00 2b ' <<<"$after" | cut -d: -f1)
[ -n "$patch_at" ] || fail "the patch was never sent"
[ "$(grep -c '^sent 03 01 00 2b ' <<<"$after")" = 1 ] || fail "the patch was sent more than once"
last_request=$(grep -n '^sent 02 05 80' <<<"$after" | tail -1 | cut -d: -f1)
[ -n "$last_request" ] || fail "the second amplifier's 128th slot was never asked for"
(( last_request < patch_at )) || fail "the patch was sent before the second amplifier's slots were read"
answers="$(sed -n "$((last_request + 1)),$((patch_at - 1))p" <<<"$after" | grep -c '^read ' || true)"
(( answers > 0 )) || fail "the patch was sent before the last slot's answer was read"
# The pull came while the patch was read, or the run proved nothing.
grep -qF " -- HANDED FILE -- Waits: the device changed while it was read: $big" "$log" \
    || fail "the first amplifier was not pulled while the patch was read: nothing was tried"

echo "the patch judged for the amplifier pulled went to the second only after its 128 slots were read"
