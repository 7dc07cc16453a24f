#!/usr/bin/env bash
# A question about the connected device does not outlive it, on the cabinet
# simulator (product 128, simulated). A cabinet patch made for the other
# cabinet simulator is handed to the program: "PATCH NOT CREATED FOR ..."
# asks whether to load it anyway (question-open.png). The cable is pulled:
# the box closes as cancelled, nothing says the patch was lost while being
# sent (nothing was), and once the device is back nothing of the patch is
# sent to it, not even when it asks for its cabinet block
# (question-replugged.png).
#
# Before that, a patch file whose name holds a line break is loaded: the log
# writes the break escaped, so the name cannot forge a line of its own.
#
#   question_outlives_device.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
fixtures="$(cd "$(dirname "$0")/../fixtures/patches" && pwd)"
e2e_setup
shots="$(e2e_shots_dir "${3:-}")"

title="Tarnowick Pellmarch"
start_ready 128 "$E2E_HOME/sim"
own="$(cat "$fixtures/cabinet-128.torvan")"
grep -qF 'FirmwareVersion="3"' <<<"$own" || fail "the fixture is not a patch of product 128's format"

# hand NAME: a second start hands NAME (in $E2E_HOME) to the running program.
hand() {
    local code=0
    e2e_second_start "$1" || code=$?
    [ "$code" -eq 0 ] || fail "second start with $1 ended with $code"
    kill -0 "$pid" || fail "the first start is gone after $1"
}

# A name that would forge a log line if it were written raw.
forged=$'fake\n16 May 2022 4:19:47pm -- HANDED FILE -- Loaded fake.tarnw'
printf '%s\n' "$own" >"$E2E_HOME/$forged.torvan"
# The input trace says when the editor takes input again after an upload.
editor_back=$(count_of "$log" " -- INPUT -- Switched on: MainComponent")
hand "$forged.torvan"
# The line that says it was loaded, with the break escaped. (The name itself
# holds " -- HANDED FILE -- Loaded ", so the line that says the file is being
# opened holds it too: only the whole line tells that the load has ended.)
e2e_wait_for "$log" " -- HANDED FILE -- Loaded $E2E_HOME/fake\\n16 May 2022 4:19:47pm -- HANDED FILE -- Loaded fake.tarnw.torvan" 30 \
    || fail "the file with a line break was not loaded, or its name's line break is not written escaped"
if grep -q '^16 May 2022 4:19:47pm -- HANDED FILE' "$log"; then fail "a file name forged a log line"; fi
# The device asks for the block that loaded patch brings, as after every load.
echo "raw ad" >>"$control"
e2e_wait_for "$record" "sent a9 3c 00 18 " 10 || fail "no cabinet block after the request"

# The question: a patch in the other cabinet simulator's format.
printf '%s\n' "${own/FirmwareVersion=\"3\"/FirmwareVersion=\"2\"}" >"$E2E_HOME/warm.torvan"
e2e_wait_alone "$pid" 30 || fail "a box is open before the question"
# While the editor waits for the first file's upload, a cabinet file handed
# in is not loaded at all.
e2e_wait_for "$log" " -- INPUT -- Switched on: MainComponent" 10 $((editor_back + 1)) || fail "the editor did not take input again after the first file"
uploads_before=$(grep -c '^upload ' "$record" || true)
blocks_before=$(grep -c '^sent a9 ' "$record" || true)
hand "warm.torvan"
question="^PATCH NOT CREATED FOR "
window "$question"
cp "$E2E_HOME/window.png" "$shots/question-open.png"

echo "unplug" >>"$control"
e2e_wait_window "$question" 20 gone || fail "the question stayed open after the device went"
e2e_wait_for "$log" " -- PATCH MANAGER -- Not loaded: the device went while it was asked" 10 \
    || fail "the cancelled load was not logged"
e2e_wait_for "$log" " -- AMP CONNECTION -- Cabinet patch \"warm\" not sent: the device went before its upload began" 10 \
    || fail "the load did not end as never sent"

# Back again: identified and read afresh; the device asks for its block.
models=$(count_of "$log" " -- AMP CONNECTION -- Model: ")
echo "replug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 60 $((models + 1)) || fail "the device was not identified again"
e2e_wait_ready "$pid" 2 || fail "the patches were not read again"
requests=$(count_of "$record" "read ad")
echo "raw ad" >>"$control"
e2e_wait_for "$record" "read ad" 10 $((requests + 1)) || fail "the device's block request was not read"
e2e_window_settles
shoot_settled "$shots/question-replugged.png"

[ "$(grep -c '^upload ' "$record" || true)" = "$uploads_before" ] || fail "the patch's filters went to the device plugged in again"
[ "$(grep -c '^sent a9 ' "$record" || true)" = "$blocks_before" ] || fail "the patch's cabinet block went to the device plugged in again"
if grep -qF "was being sent" "$log"; then fail "the user was told the patch was lost while being sent"; fi
e2e_wait_alone "$pid" 10 || fail "a box is open after the re-plug"
stop
echo "the question closed with its device; nothing of the patch reached the device plugged in again"
