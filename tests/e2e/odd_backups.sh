#!/usr/bin/env bash
# Backups out of the ordinary, handed to the real binary by a second start,
# against the simulated product 1 (128 slots):
#  1. an entry whose name is 10,000 characters long: the slot gets the name's
#     first 21 characters (all the device's name field holds) with the
#     backup's values, never the values alone (long-name-restored.png);
#  2. a backup of 20,586 entries that name slots 1 to 6 over and over, cut by
#     pulling the cable at the values of its tenth entry (slot 4): the box
#     names slots 1-3, 5 and 6 written and slot 4 incomplete, and calls no
#     slot not reached, as every one was (repeated-slots-box.png);
#  3. a 10 MB backup: "Can't Open File", saying it is too large to be a patch
#     or backup file (too-large-box.png).
#
#   odd_backups.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
rm -f "$shots"/long-name-*.png "$shots"/repeated-slots-*.png "$shots"/too-large-*.png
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

# restore FILE: hands the backup over and confirms it.
arguments=1
restore() {
    arguments=$((arguments + 1))
    (cd "$E2E_HOME" && timeout 10 "$app" "$1") || fail "the second start with $1 failed"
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

# ---- 2. slots named again and again, cut at the tenth entry's values ----------
entry_awk='
    function entry (n,   slot, id, text) {
        slot = (n - 1) % 6 + 1
        text = ""; for (id = 0; id <= 43; id++) text = text ((id + n) % 10) " "
        printf "  <PATCH patchNumber=\"%d\" patchName=\"Round %d\" patchData=\"%s\"/>\n", slot, n, text
    }'
backup_of "$E2E_HOME/Repeated.btarnw" 20586
size=$(stat -c %s "$E2E_HOME/Repeated.btarnw")
(( size > 3000000 && size < 4194304 )) || fail "the repeating backup is $size bytes"

restore "Repeated.btarnw"
window "^Load backup to amp\$"
# Entries 1 to 9 whole (18 messages), the name of entry 10 (slot 4); its
# values are the twentieth message and never arrive.
arm unplug-at 20
press_return "^Load backup to amp\$"
window "^Backup not fully loaded\$"
import -window "$win" "$shots/repeated-slots-box.png"
told "These slots were written: 1${dash}3, 5, 6."
told "Slot 4 may be incomplete: its name may have changed without its values."
if grep -qF "were not reached" "$log"; then fail "the box calls slots not reached: $(grep -F "were not reached" "$log")"; fi
press_return "^Backup not fully loaded\$"
echo "replug" >>"$control"
e2e_wait_slots_read "$log" "$pid" 128 2 60 || fail "the slots were not read again after the re-plug"
[ "$(slot_line 3 name)" = "Round 9" ] || fail "slot 3 does not hold the ninth entry's name"
[ "$(slot_line 4 name)" = "Round 10" ] || fail "slot 4 does not hold the tenth entry's name"
echo "repeating slots: the box names 1-3, 5, 6 written and 4 incomplete, nothing unreached"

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
stop
