#!/usr/bin/env bash
# Files handed over while a restore holds the device wait for it, on the real
# binary with the simulated product 1 (128 slots). A backup of every slot is
# handed over and confirmed; while it is written, a second start hands over
# another backup (six slots) and a third an amplifier patch. Both second
# starts end at once, told their files were taken. Nothing of theirs reaches
# the device between the first restore's first and last write, and no
# question shows over it (restore-waiting.png: the progress window alone).
# Once it has ended, and the device holds the whole first backup, the second
# backup's question shows (second-backup-question.png); confirmed, its six
# slots are written, and only then is the patch sent: opened in the order
# they came. The device ends with slots 1-6 from the second backup and 7-128
# from the first, every slot whole.
#
# A box of the program's own holds the files back too: a backup with one
# damaged slot is restored while another patch is handed over; the restore
# ends with "Backup not fully loaded" (report-waiting.png), and neither that
# patch nor one handed over while the box is up is opened or sent until the
# user has answered it; then both load, in order.
#
# Escape answers the restore question at once: pressed as soon as a handed
# backup's question shows, before the question takes other keys, it closes
# it and nothing is written.
#
#   files_wait_for_operations.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
fixtures="$(cd "$(dirname "$0")/../fixtures/patches" && pwd)"
rm -f "$shots"/restore-waiting.png "$shots"/second-backup-question.png

E2E_FAIL_LOG_OMIT="SENDING message|PARSING message"
E2E_FAIL_LOG_LINES=60
E2E_FAIL_RECORD_LINES=0

# backup FILE SLOTS NAME SEED [DAMAGED]: a backup of slots 1 to SLOTS; slot s
# is named "NAME s" and its id n holds (3n + 7s + SEED) % 128; slot DAMAGED
# holds a value that is no number.
backup() {
    awk -v slots="$2" -v name="$3" -v seed="$4" -v damaged="${5:-0}" 'BEGIN {
        print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        print "<Backup TIMESTAMP=\"1 Mar 2026 9:05:07\" GENERATION=\"1\" AMPRANGE=\"QX Series\">"
        for (s = 1; s <= slots; s++) {
            data = (s == damaged ? "x " : ""); for (id = (s == damaged); id <= 43; id++) data = data ((id * 3 + s * 7 + seed) % 128) " "
            printf "  <PATCH patchNumber=\"%d\" patchName=\"%s %d\" patchData=\"%s\"/>\n", s, name, s, data
        }
        print "</Backup>"
    }' >"$1"
}
backup "$E2E_HOME/Whole.btarnw" 128 First 11
backup "$E2E_HOME/Six.btarnw" 6 Second 53
cp "$fixtures/amplifier-1.tarnw" "$E2E_HOME/Later.tarnw"

# holds SLOT NAME SEED: the simulated device's memory holds that backup's
# slot, name and values.
holds() {
    local want
    want="$(awk -v s="$1" -v seed="$3" 'BEGIN { for (id = 1; id <= 43; id++) printf "%s%d", (id > 1 ? " " : ""), (id * 3 + s * 7 + seed) % 128 }')"
    grep -qxF "slot $1 name $2 $1" "$slots_file" && grep -qxF "slot $1 values $want" "$slots_file"
}

slots_file="$E2E_HOME/slots.txt"
export PELLMARCH_SIM_SLOTS="$slots_file"
start_ready 1
unset PELLMARCH_SIM_SLOTS

e2e_second_start "Whole.btarnw" || fail "the second start with the whole backup failed"
window "^Load backup to amp\$"
restore_from=$(wc -l <"$record")
press_return "^Load backup to amp\$"
e2e_wait_for "$record" "sent 02 03 04 " 30 || fail "the first restore did not begin"

# Handed over while it writes: each second start ends once its file waits.
e2e_second_start "Six.btarnw" || fail "the second start with the six-slot backup was not told its file was taken"
e2e_second_start "Later.tarnw" || fail "the second start with the patch was not told its file was taken"
e2e_wait_for "$log" "-- ARGUMENTS -- $E2E_HOME/Later.tarnw" 30 || fail "the patch was not handed over"
# The whole screen while it still writes: its progress window, no question.
if [ "$(count_of "$log" "LOADING BACKUP -- Finished")" = 0 ]; then
    import -window root "$shots/restore-waiting.png"
fi

e2e_wait_for "$log" "LOADING BACKUP -- Finished: 128 slots written" 120 || fail "the first restore did not finish"
window "^Load backup to amp\$"
import -window "$win" "$shots/second-backup-question.png"
# The whole first backup is in the device before the second is confirmed.
for slot in $(seq 1 128); do
    holds "$slot" First 11 || fail "slot $slot does not hold the first backup before the second begins"
done
press_return "^Load backup to amp\$"
e2e_wait_for "$log" "LOADING BACKUP -- Finished: 6 slots written" 60 || fail "the second restore did not finish"
e2e_wait_for "$log" "HANDED FILE -- Loaded $E2E_HOME/Later.tarnw" 30 || fail "the patch was not loaded after the restores"

# The record from the first restore's confirmation on: every message that
# writes a slot, and the patch (patch values from id 1, all 43), each by its
# first bytes: message, sub-command, slot.
writes="$(tail -n +"$((restore_from + 1))" "$record" | grep -E '^sent (02 0[23]|03 01 00 2b) ' | cut -c1-14)"
first_write=$(grep -m1 -nxF 'sent 02 02 01 ' <<<"$writes" | cut -d: -f1)
last_first=$(grep -m1 -nxF 'sent 02 03 80 ' <<<"$writes" | cut -d: -f1)
[ -n "$first_write" ] && [ -n "$last_first" ] || fail "the first restore's writes are not in the record"
between="$(sed -n "${first_write},${last_first}p" <<<"$writes")"
[ "$(grep -c '^sent 02 02 ' <<<"$between")" = 128 ] && [ "$(grep -c '^sent 02 03 ' <<<"$between")" = 128 ] \
    || fail "the first restore's first and last write have other slot writes between them"
if grep -q '^sent 03 ' <<<"$between"; then fail "the patch was sent during the first restore"; fi

after="$(tail -n +"$((last_first + 1))" <<<"$writes")"
expected="$(for s in 1 2 3 4 5 6; do printf 'sent 02 02 %02x \nsent 02 03 %02x \n' "$s" "$s"; done; printf 'sent 03 01 00 ')"
[ "$after" = "$expected" ] \
    || fail "after the first restore came not the second backup's six slots and then the patch: $(tr '\n' '|' <<<"$after")"

# The log says the same order: opened after the restore, in turn.
opened="$(grep -E 'LOADING BACKUP -- Finished|HANDED FILE -- Opening' "$log" | sed -E 's/.* -- (LOADING BACKUP|HANDED FILE) -- //' | tr '\n' '|')"
[ "$opened" = "Opening $E2E_HOME/Whole.btarnw|Finished: 128 slots written|Opening $E2E_HOME/Six.btarnw|Finished: 6 slots written|Opening $E2E_HOME/Later.tarnw|" ] \
    || fail "the files were not opened one after the other, each after the operation before it: $opened"

for slot in 1 2 3 4 5 6; do holds "$slot" Second 53 || fail "slot $slot does not hold the second backup"; done
for slot in $(seq 7 128); do holds "$slot" First 11 || fail "slot $slot lost the first backup"; done
echo "a backup and a patch handed over during a 128-slot restore waited for it and opened after it, in order"

# The report at a restore's end holds back what waits, and what comes while
# it is up.
backup "$E2E_HOME/Damaged.btarnw" 128 Third 29 64
cp "$fixtures/amplifier-1.tarnw" "$E2E_HOME/After report.tarnw"
e2e_second_start "Damaged.btarnw" || fail "the second start with the damaged backup failed"
window "^Load backup to amp\$"
fourth_writes=$(count_of "$record" "sent 02 03 04 ")
press_return "^Load backup to amp\$"
e2e_wait_for "$record" "sent 02 03 04 " 30 $((fourth_writes + 1)) || fail "the damaged backup's restore did not begin"
e2e_second_start "Later.tarnw" || fail "the patch handed over during the damaged restore was not taken"
e2e_wait_for "$log" "LOADING BACKUP -- Finished: 127 slots written" 120 || fail "the damaged backup's restore did not finish"
report="^Backup not fully loaded\$"
window "$report"
cp "$E2E_HOME/window.png" "$shots/report-waiting.png"
box_from=$(wc -l <"$record")
loaded=$(count_of "$log" "HANDED FILE -- Loaded $E2E_HOME/Later.tarnw")
# A file handed over while the box is up is queued, and a waiting file
# looked at, in the same message as the hand-over: once its line is in the
# log, whatever would have opened then has opened.
e2e_second_start "After report.tarnw" || fail "the patch handed over during the report was not taken"
e2e_wait_for "$log" "-- ARGUMENTS -- $E2E_HOME/After report.tarnw" 30 || fail "the patch was not handed over during the report"
e2e_wait_window "$report" 5 || fail "the report closed by itself"
[ "$(count_of "$log" "HANDED FILE -- Loaded $E2E_HOME/Later.tarnw")" = "$loaded" ] || fail "a waiting patch was loaded while the report was up"
if grep -qF "HANDED FILE -- Opening $E2E_HOME/After report.tarnw" "$log"; then fail "a patch handed over was opened while the report was up"; fi
if tail -n +"$((box_from + 1))" "$record" | grep -q '^sent 03 01 '; then fail "a patch was sent while the report was up"; fi
press_return "$report"
e2e_wait_for "$log" "HANDED FILE -- Loaded $E2E_HOME/After report.tarnw" 30 || fail "the patch handed over during the report was not loaded after it"
opened="$(grep -E 'HANDED FILE -- (Loaded|Opening)' "$log" | tail -4 | sed -E 's/.* -- HANDED FILE -- //' | tr '\n' '|')"
[ "$opened" = "Opening $E2E_HOME/Later.tarnw|Loaded $E2E_HOME/Later.tarnw|Opening $E2E_HOME/After report.tarnw|Loaded $E2E_HOME/After report.tarnw|" ] \
    || fail "the files did not open after the report, in order: $opened"
# The device stayed the same throughout: what held the files back is never
# told as a change of device.
if grep -qF "the device changed while it was read" "$log"; then
    fail "a file held back by the report was logged as read for a device that changed: $(grep -F "the device changed while it was read" "$log" | head -2)"
fi
echo "the report at a damaged restore's end held back the files that waited and came, which opened after it in order"

# Escape on the restore question before it takes keys: pressed by a search
# that waits for the question to show. A press that came only once it took
# keys proves nothing and is made again with a new question; one that went
# elsewhere is made again on the question.
question="^Load backup to amp\$"
taken_line=" -- INPUT -- Keys taken by \"LOAD BACKUP TO AMP\""
escape_line=" -- INPUT -- Key: escape to "
early=0
for attempt in 1 2 3; do
    keys_taken=$(count_of "$log" "$taken_line")
    escapes=$(count_of "$log" "$escape_line")
    writes_from=$(wc -l <"$record")
    LC_ALL=C.UTF-8 command xdotool search --sync --onlyvisible --name "$question" windowfocus --sync key Escape 2>/dev/null &
    presser=$!
    e2e_second_start "Six.btarnw" || fail "the second start with a backup for Escape failed"
    wait "$presser" || true
    e2e_wait_until 30 "Escape in the program's trace" eval '(( $(count_of "$log" "$escape_line") > escapes ))' \
        || fail "the program logged no Escape"
    escape="$(grep -F -- "$escape_line" "$log" | sed -n "$((escapes + 1))p")"
    if [[ "$escape" == *" in \"LOAD BACKUP TO AMP\"" ]]; then
        e2e_wait_window "$question" 30 gone || fail "the restore question took Escape and stayed: $escape"
    else
        echo "attempt $attempt: Escape went elsewhere ($escape); pressed again on the question" >&2
        press_until_gone "$question" Escape
    fi
    if tail -n +"$((writes_from + 1))" "$record" | grep -q '^sent 02 0[23] '; then fail "a slot was written after Escape"; fi
    taken_at=$(grep -nF -- "$taken_line" "$log" | sed -n "$((keys_taken + 1))p" | cut -d: -f1 || true)
    escape_at=$(grep -nF -- "$escape_line" "$log" | sed -n "$((escapes + 1))p" | cut -d: -f1)
    if [ -z "$taken_at" ] || (( escape_at < taken_at )); then
        early=1
        break
    fi
    echo "attempt $attempt: Escape came after the question took keys; again" >&2
done
[ "$early" = 1 ] || fail "Escape never came before the question took keys"
echo "Escape closed the restore question at once, before it took other keys, and nothing was written"
