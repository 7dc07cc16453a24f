#!/usr/bin/env bash
# Backups out of the ordinary, handed to the real binary by a second start,
# against the simulated product 1 (128 slots):
#  1. an entry whose name is 10,000 characters long: the slot gets the name's
#     first 21 characters (all the device's name field holds) with the
#     backup's values, never the values alone (long-name-restored.png);
#  2. backups that name slots more than once: each slot is written once, with
#     the backup's last entry for it, so the device ends as writing every
#     entry in turn leaves it:
#     a. slots 1-6 twice over (A, then B), the cable armed to go at the
#        fifteenth message: only B1-B6 go out (twelve messages and the
#        selection), the pull never comes, no box shows, the device holds B;
#     b. the same with C and D, pulled at the values of slot 4: the box names
#        slots 1-3 written (they hold D), slot 4 incomplete (D's name, B's
#        values) and 5, 6 not reached (they keep B) (repeated-slots-box.png);
#     c. 7,998 entries over slots 1-6: six written, the last six entries;
#        20,586 entries, past the elements any document may hold: refused
#        as holding far more than any backup, nothing written;
#  3. a 10 MB backup: "Can't Open File", saying it is too large to be a patch
#     or backup file (too-large-box.png);
#  4. a backup cut short while it was written (half its bytes): "Can't Open
#     File", saying the backup file is damaged, never that it is no backup
#     (cut-short-box.png); nothing written, the file kept.
#
#   odd_backups.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
rm -f "$shots"/long-name-*.png "$shots"/repeated-slots-*.png "$shots"/too-large-*.png "$shots"/cut-short-*.png
e2e_setup

title="Tarnowick Pellmarch"
E2E_FAIL_LOG_OMIT="SENDING message|PARSING message"
E2E_FAIL_LOG_LINES=60

dash=$'\xe2\x80\x93'

# told LINE: the box's text, as the connection logs it, holds this line.
told() { grep -qF -- "$1" "$log" || fail "the box does not say: $1"; }

# backup_of FILE ENTRIES: a backup of product 1 whose entries awk's
# `entry (n)` prints, for n from 1 to ENTRIES (awk program in $entry_awk).
backup_of() {
    awk -v entries="$2" "
        $entry_awk
        BEGIN {
            print \"<?xml version=\\\"1.0\\\" encoding=\\\"UTF-8\\\"?>\"
            print \"<Backup TIMESTAMP=\\\"1 Mar 2026 9:05:07\\\" GENERATION=\\\"1\\\" AMPRANGE=\\\"QX Series\\\">\"
            for (n = 1; n <= entries; n++) entry(n)
            print \"</Backup>\"
        }" >"$1"
}

# restore FILE: hands the backup over and confirms it. The start logs its
# own command line twice: at the start and when its start-up is done.
arguments=2
restore() {
    arguments=$((arguments + 1))
    e2e_second_start "$1" || fail "the second start with $1 failed"
    e2e_wait_for "$log" " -- ARGUMENTS -- " 10 "$arguments" || fail "no hand-over of $1"
}

start_ready 1

# ---- 1. a name of 10,000 characters -------------------------------------------
values_before_4="$(slot_line 4 values)"
entry_awk='
    function values (slot,   id, text) { for (id = 0; id <= 43; id++) text = text ((id * 3 + slot * 5) % 100) " "; return text }
    function entry (n,   name, i) {
        name = "Slot " n
        if (n == 4) { name = ""; for (i = 0; i < 1000; i++) name = name "Long name " }
        printf "  <PATCH patchNumber=\"%d\" patchName=\"%s\" patchData=\"%s\"/>\n", n, name, values(n)
    }'
backup_of "$E2E_HOME/Long name.btarnw" 6
want_4="$(awk 'BEGIN { for (id = 1; id <= 43; id++) printf "%s%d", (id > 1 ? " " : ""), (id * 3 + 20) % 100 }')"
[ "$want_4" != "$values_before_4" ] || fail "slot 4 already holds the backup's values"

restore "Long name.btarnw"
window "^Load backup to amp\$"
press_return "^Load backup to amp\$"
e2e_wait_for "$record" "sent 02 03 06 " 30 || fail "the long-name backup was not written"
e2e_wait_alone "$pid" 20 || fail "a box showed after the long-name restore"
[ "$(slot_line 4 name)" = "Long name Long name L" ] || fail "slot 4 is named '$(slot_line 4 name)'"
[ "$(slot_line 4 values)" = "$want_4" ] || fail "slot 4 does not hold the backup's values"
[ "$(slot_line 5 name)" = "Slot 5" ] || fail "slot 5 was not restored after slot 4"
grep -qF "shortened" "$log" || fail "the shortened name was not logged"
shoot_settled "$shots/long-name-restored.png"
echo "long name: slot 4 holds its first 21 characters with the backup's values"

# ---- 2. slots named more than once --------------------------------------------
# repeat_awk ROUNDS: entry n of a backup over slots 1 to 6 names slot
# (n - 1) % 6 + 1 "<round> <slot>", its round the ((n - 1) / 6 + 1)-th letter
# of ROUNDS (or "Round n" when ROUNDS is empty), and holds the values
# (id * 7 + n * 3) % 100.
repeat_awk() {
    entry_awk='
    function entry (n,   slot, id, text, name) {
        slot = (n - 1) % 6 + 1
        name = rounds == "" ? "Round " n : substr(rounds, int((n - 1) / 6) + 1, 1) " " slot
        text = ""; for (id = 0; id <= 43; id++) text = text ((id * 7 + n * 3) % 100) " "
        printf "  <PATCH patchNumber=\"%d\" patchName=\"%s\" patchData=\"%s\"/>\n", slot, name, text
    }'
    entry_awk="BEGIN { rounds = \"$1\" } $entry_awk"
}
# entry_values N: the values of entry N, ids 1 to 43, as the simulator lists them.
entry_values() { awk -v n="$1" 'BEGIN { for (id = 1; id <= 43; id++) printf "%s%d", (id > 1 ? " " : ""), (id * 7 + n * 3) % 100 }'; }

# holds SLOT NAME ENTRY: the device's slot holds that name and entry's values.
holds() {
    local name values
    name="$(slot_line "$1" name)"; values="$(slot_line "$1" values)"
    [ "$name" = "$2" ] || fail "slot $1 is named '$name', not '$2'"
    [ "$values" = "$(entry_values "$3")" ] || fail "slot $1 ($name) does not hold the values of entry $3"
}

# writes_since COUNT: the slot names and values the device got after its
# first COUNT messages, as "02 02 SLOT" and "02 03 SLOT".
writes_since() { sent_since "$1" | grep -E '^02 0[23] ' | cut -d' ' -f1-3 || true; }

# restore_ends: how many restores have ended (finished, or stopped early).
restore_ends() { count_matching "$log" " -- LOADING BACKUP -- (Finished|Stopped)"; }

more_ends() { (( $(restore_ends) > $1 )); }

# restore_ended BEFORE: waits until one more restore than BEFORE has ended;
# sets ended to how it ended.
restore_ended() {
    e2e_wait_until 60 "the restore's end" more_ends "$1" || fail "the restore did not end"
    ended="$(grep -E -- " -- LOADING BACKUP -- (Finished|Stopped)" "$log" | tail -1 | sed 's/.* -- LOADING BACKUP -- //')"
}

wanted_writes="$(printf '02 02 0%d\n02 03 0%d\n' 1 1 2 2 3 3 4 4 5 5 6 6)"

# a. A1-A6 then B1-B6, the pull armed at the fifteenth message.
repeat_awk "AB"
backup_of "$E2E_HOME/Twice.btarnw" 12
restore "Twice.btarnw"
window "^Load backup to amp\$"
sent_before=$(sent_count)
ends_before=$(restore_ends)
arm unplug-at 15
press_return "^Load backup to amp\$"
restore_ended "$ends_before"
arm unplug-at 0
[ "$ended" = "Finished: 6 slots written" ] || fail "the restore of slots named twice ended: $ended"
[ "$(writes_since "$sent_before")" = "$wanted_writes" ] || fail "the writes were: $(writes_since "$sent_before" | tr '\n' ',')"
e2e_wait_alone "$pid" 20 || fail "a box showed after the restore of slots named twice"
[ "$(count_of "$log" "Backup not fully loaded")" = 0 ] || fail "the restore was called incomplete"
for slot in 1 2 3 4 5 6; do holds $slot "B $slot" $((slot + 6)); done
echo "slots named twice: B1-B6 written, once each; no pull, no box"

# b. C1-C6 then D1-D6, pulled at the values of slot 4 (the eighth message).
repeat_awk "CD"
backup_of "$E2E_HOME/Twice cut.btarnw" 12
restore "Twice cut.btarnw"
window "^Load backup to amp\$"
sent_before=$(sent_count)
arm unplug-at 8
press_return "^Load backup to amp\$"
window "^Backup not fully loaded\$"
import -window "$win" "$shots/repeated-slots-box.png"
told "The connection to the device was lost while the backup was being loaded."
told "These slots were written: 1${dash}3."
told "Slot 4 may be incomplete: its name may have changed without its values."
told "These slots were not reached and keep their previous patches: 5, 6."
[ "$(writes_since "$sent_before")" = "$(head -7 <<<"$wanted_writes")" ] \
    || fail "the writes were: $(writes_since "$sent_before" | tr '\n' ',')"
press_return "^Backup not fully loaded\$"
for slot in 1 2 3; do holds $slot "D $slot" $((slot + 6)); done
name_4="$(slot_line 4 name)"
[ "$name_4" = "D 4" ] || fail "slot 4 is named '$name_4', not 'D 4'"
[ "$(slot_line 4 values)" = "$(entry_values 10)" ] || fail "slot 4 does not keep B4's values"
holds 5 "B 5" 11
holds 6 "B 6" 12
echo "replug" >>"$control"
e2e_wait_slots_read "$log" "$pid" 128 2 60 || fail "the slots were not read again after the re-plug"
echo "slots named twice, cut at slot 4's values: 1-3 hold D, 4 D's name with B's values, 5 and 6 keep B"

# c. 7,998 entries over slots 1 to 6 (each slot 1,333 times): the last six
# are written, nothing else.
repeat_awk ""
entries=7998
backup_of "$E2E_HOME/Repeated.btarnw" $entries
restore "Repeated.btarnw"
window "^Load backup to amp\$"
sent_before=$(sent_count)
ends_before=$(restore_ends)
began=$(date +%s%N)
press_return "^Load backup to amp\$"
restore_ended "$ends_before"
took_ms=$(( ($(date +%s%N) - began) / 1000000 ))
[ "$ended" = "Finished: 6 slots written" ] || fail "the repeating backup's restore ended: $ended"
[ "$(writes_since "$sent_before")" = "$wanted_writes" ] || fail "the writes were: $(writes_since "$sent_before" | head -20 | tr '\n' ',')"
grep -qF "from $entries entries; $((entries - 6)) of them not written" "$log" || fail "the entries left out were not logged"
e2e_wait_alone "$pid" 20 || fail "a box showed after the repeating backup"
for slot in 1 2 3 4 5 6; do holds $slot "Round $((entries - 6 + slot))" $((entries - 6 + slot)); done
echo "$entries entries over six slots: six written, the last entry of each slot (confirmed to end: ${took_ms} ms)"

# 20,586 entries: more elements than any document may hold. Refused before
# it is read, told so, and nothing reaches the device.
backup_of "$E2E_HOME/Piled.btarnw" 20586
sent_before=$(sent_count)
restore "Piled.btarnw"
window "^Can't Open File\$"
grep -qF "Not loaded: $E2E_HOME/Piled.btarnw (This file holds far more than any patch or backup file, so it is not read.)" "$log" \
    || fail "the piled backup was not refused as holding far more than any backup"
press_return "^Can't Open File\$"
e2e_wait_alone "$pid" 20 || fail "a box stayed after the piled backup's refusal"
[ "$(edits_since "$sent_before" | grep -c '^02 0[23] ' || true)" = 0 ] || fail "the piled backup was written"
echo "20,586 entries: refused as holding far more than any backup, nothing written"

# ---- 3. a 10 MB backup --------------------------------------------------------
entry_awk='
    function entry (n,   id, text) {
        text = ""; for (id = 0; id <= 43; id++) text = text (id % 100) " "
        printf "  <PATCH patchNumber=\"%d\" patchName=\"Big %d\" patchData=\"%s\"/>\n", (n - 1) % 128 + 1, n, text
    }'
backup_of "$E2E_HOME/Huge.btarnw" 62000
size=$(stat -c %s "$E2E_HOME/Huge.btarnw")
(( size > 10000000 )) || fail "the large backup is only $size bytes"
sent_before=$(sent_count)
restore "Huge.btarnw"
window "^Can't Open File\$"
import -window "$win" "$shots/too-large-box.png"
grep -qF "(This file is too large to be a patch or backup file.)" "$log" || fail "the refusal does not say the file is too large"
if grep -qF "not a patch or backup file" "$log"; then fail "the large backup was called no backup"; fi
press_return "^Can't Open File\$"
[ "$(edits_since "$sent_before" | grep -c '^02 0[23] ' || true)" = 0 ] || fail "the large backup was written"
echo "10 MB backup: refused as too large"

# ---- 4. a backup cut short while it was written -------------------------------
entry_awk='
    function entry (n,   id, text) {
        text = ""; for (id = 0; id <= 43; id++) text = text ((id + n) % 100) " "
        printf "  <PATCH patchNumber=\"%d\" patchName=\"Cut %d\" patchData=\"%s\"/>\n", n, n, text
    }'
backup_of "$E2E_HOME/Whole.btarnw" 128
head -c $(( $(stat -c %s "$E2E_HOME/Whole.btarnw") / 2 )) "$E2E_HOME/Whole.btarnw" >"$E2E_HOME/Cut short.btarnw"
sum="$(md5sum <"$E2E_HOME/Cut short.btarnw")"
sent_before=$(sent_count)
restore "Cut short.btarnw"
window "^Can't Open File\$"
import -window "$win" "$shots/cut-short-box.png"
grep -qF "Not loaded: $E2E_HOME/Cut short.btarnw (This backup file is damaged, so it cannot be loaded.)" "$log" \
    || fail "the backup cut short was not told as a damaged backup"
if grep -qF "Cut short.btarnw (This file is not a patch or backup file" "$log"; then fail "the backup cut short was called no backup"; fi
if xdotool search --onlyvisible --name "Corrupt Patch File" >/dev/null 2>&1; then fail "deletion offered for the backup cut short"; fi
press_return "^Can't Open File\$"
e2e_wait_alone "$pid" 20 || fail "a box stayed after the backup cut short"
[ "$(edits_since "$sent_before" | grep -c '^02 0[23] ' || true)" = 0 ] || fail "the backup cut short was written"
[ "$(md5sum <"$E2E_HOME/Cut short.btarnw")" = "$sum" ] || fail "the backup cut short changed or went"
echo "backup cut short: told as a damaged backup, nothing written, the file kept"
stop
