#!/usr/bin/env bash
# Closing the program while it loads a backup into the device: SIGTERM (what
# a logout or `kill` sends) at random points of a 128-slot restore on the
# simulated product 1, RUNS times (default 20), each run on a fresh device.
# The points are of three kinds, taken in turn with a random slot:
#  - right after a slot's name has reached the device (the simulator sends
#    the signal from inside that write, "term-at-slot-write" with an odd N),
#  - right after a slot's values have (an even N),
#  - from outside, a random moment after the K-th slot's values.
# After each run the simulator's own memory of its slots (PELLMARCH_SIM_SLOTS,
# written by the device after every slot write) must show every slot whole:
# its name and its values both from the backup, or both as they were. The
# program must have stopped the restore itself, between two slots, while the
# device was still there: its log never says the device went away, and the
# restore never stops after a name and before its values.
# One run keeps a picture of the restore's progress window just before the
# signal (quit-restore-progress.png).
#
# Then the quit while handed files wait behind a question, once for each way
# in (SIGTERM, SIGINT) on product 1 paced, and on product 128: the question
# a handed file raised (the backup's "Load backup to amp", a cabinet patch's
# "PATCH NOT CREATED FOR") is up and two more files wait behind it. The
# question closes as cancelled and nothing after it is opened: no patch
# (`03 01`) and no filter chunk (`85`) reaches the device after the signal,
# no slot is written, and each waiting file is named once in the log as not
# opened (quit-question-up-N.png: the question just before the signal).
#
#   quit_during_restore.sh APP HIDSIM_LIBRARY [SHOTS_DIR] [RUNS]
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
runs="${4:-20}"
rm -f "$shots"/quit-restore-*.png
e2e_setup

title="Tarnowick Pellmarch"
E2E_FAIL_LOG_OMIT="SENDING message|PARSING message"
E2E_FAIL_LOG_LINES=40

slots=128

# The backup: slot s holds "Backup s", its id n the value (5n + 11s + 100) % 128.
backup="$E2E_HOME/All slots.btarnw"
awk -v slots=$slots 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<Backup TIMESTAMP=\"1 Mar 2026 9:05:07\" GENERATION=\"1\" AMPRANGE=\"QX Series\">"
    for (s = 1; s <= slots; s++) {
        data = ""; for (id = 0; id <= 43; id++) data = data ((id * 5 + s * 11 + 100) % 128) " "
        printf "  <PATCH patchNumber=\"%d\" patchName=\"Backup %d\" patchData=\"%s\"/>\n", s, s, data
    }
    print "</Backup>"
}' >"$backup"

# check_slots BEFORE AFTER: every slot whole, its name and values both from the
# backup or both as they were, and none held the backup's values before. One
# pass over both slot files (a look per slot and field would start some five
# hundred processes a run). Prints the number of slots restored, or the first
# fault and fails.
check_slots() {
    awk -v slots=$slots '
        # A line "slot S name|values TEXT": the first of each kind counts.
        {
            key = $2 " " $3
            text = $0; sub(/^[^ ]* [^ ]* [^ ]*/, "", text); sub(/^ /, "", text)
            if (FILENAME == ARGV[1]) { if (!(key in before)) before[key] = text }
            else if (!(key in after)) after[key] = text
        }
        END {
            restored = 0
            for (s = 1; s <= slots; s++) {
                want = ""; for (id = 1; id <= 43; id++) want = want (id > 1 ? " " : "") ((id * 5 + s * 11 + 100) % 128)
                name = after[s " name"]; values = after[s " values"]
                old_name = before[s " name"]; old_values = before[s " values"]
                if (old_values == want) { print "slot " s " already holds the backup'"'"'s values"; exit 1 }
                if (name == "Backup " s && values == want) restored++
                else if (!(name == old_name && values == old_values)) {
                    print "slot " s " is not whole: name '"'"'" name "'"'"', values " (values == old_values ? "old" : "not the old ones")
                    exit 1
                }
            }
            print restored
        }' "$1" "$2"
}

for round in $(seq 1 "$runs"); do
    dir="$E2E_HOME/run$round"
    mkdir -p "$dir"
    export PELLMARCH_SIM_SLOTS="$dir/slots.txt"
    start_ready 1 "$dir"
    unset PELLMARCH_SIM_SLOTS
    cp "$dir/slots.txt" "$dir/before.txt"

    kind=$((round % 3))
    slot_at=$((RANDOM % slots + 1))
    case $kind in
        0) arm term-at-slot-write $((slot_at * 2 - 1)); point="after the name of slot $slot_at" ;;
        1) arm term-at-slot-write $((slot_at * 2)); point="after the values of slot $slot_at" ;;
        2) point="from outside, soon after the values of slot $slot_at" ;;
    esac

    e2e_second_start "All slots.btarnw" || fail "run $round: the second start failed"
    window "^Load backup to amp\$"
    press_return "^Load backup to amp\$"

    if [ "$kind" = 2 ]; then
        e2e_wait_for "$record" "sent 02 03 $(printf '%02x' "$slot_at") " 60 || fail "run $round: slot $slot_at was not written"
        # A random moment within the next slot's step (about 110 ms).
        sleep "0.$(printf '%02d' $((RANDOM % 12)))"
        [ "$round" = 2 ] && e2e_shoot_window "^(Loading Backup|LOADING BACKUP)\$" "$shots/quit-restore-progress.png" || true
        kill -TERM "$pid"
    fi
    e2e_wait_exit "$pid" 30 || fail "run $round: the program did not end"
    E2E_PIDS=()   # it has ended: the teardown must not signal its number again

    # Every slot whole: name and values from the same source.
    restored="$(check_slots "$dir/before.txt" "$dir/slots.txt")" || fail "run $round ($point): $restored"

    stop_line="$(grep -F " -- LOADING BACKUP -- Stopped at" "$log" || true)"
    if grep -qF "device disconnected" <<<"$stop_line"; then fail "run $round ($point): the restore lost the device: $stop_line"; fi
    if grep -qF "before the values" <<<"$stop_line"; then fail "run $round ($point): the restore stopped inside a slot: $stop_line"; fi
    echo "run $round: SIGTERM $point: $restored slots restored, every slot whole; ${stop_line:-the restore had ended}"
done
echo "$runs quits during a restore: every slot whole in every run"

fixtures="$(cd "$(dirname "$0")/../fixtures/patches" && pwd)"
cp "$fixtures/amplifier-1.tarnw" "$E2E_HOME/Patch one.tarnw"
cp "$fixtures/amplifier-1.tarnw" "$E2E_HOME/Patch two.tarnw"
own="$(cat "$fixtures/cabinet-128.torvan")"
printf '%s\n' "${own/FirmwareVersion=\"3\"/FirmwareVersion=\"2\"}" >"$E2E_HOME/Other cabinet.torvan"
cp "$fixtures/cabinet-128.torvan" "$E2E_HOME/Cabinet one.torvan"
cp "$fixtures/cabinet-128.torvan" "$E2E_HOME/Cabinet two.torvan"

# PRODUCT SIGNAL QUESTION-FILE QUESTION-WINDOW WAITING-FILE...
cases=(
    "1 TERM|All slots.btarnw|^Load backup to amp\$|Patch one.tarnw|Patch two.tarnw"
    "1 INT|All slots.btarnw|^Load backup to amp\$|Patch one.tarnw|Patch two.tarnw"
    "128 TERM|Other cabinet.torvan|^PATCH NOT CREATED FOR |Cabinet one.torvan|Cabinet two.torvan"
)
n=0
for line in "${cases[@]}"; do
    n=$((n + 1))
    IFS='|' read -r head question box first second <<<"$line"
    read -r product signal <<<"$head"
    case_name="product $product, SIG$signal, $question asked"
    export PELLMARCH_SIM_PACED=$([ "$product" = 1 ] && echo 1 || echo 0)
    start_ready "$product" "$E2E_HOME/waiting$n"
    unset PELLMARCH_SIM_PACED

    e2e_second_start "$question" || fail "$case_name: the second start with the question's file failed"
    window "$box"
    e2e_second_start "$first" || fail "$case_name: $first was not taken"
    e2e_second_start "$second" || fail "$case_name: $second was not taken"
    e2e_wait_for "$log" "-- ARGUMENTS -- $E2E_HOME/$second" 30 || fail "$case_name: $second was not handed over"
    import -window "$win" "$shots/quit-question-up-$n.png"

    from=$(wc -l <"$record")
    kill "-$signal" "$pid"
    e2e_wait_exit "$pid" 30 || fail "$case_name: the program did not end"
    E2E_PIDS=()

    sent_after="$(tail -n +"$((from + 1))" "$record" | grep -E '^sent (03 01|85|02 0[23]) ' || true)"
    [ -z "$sent_after" ] || fail "$case_name: sent to the device after the signal: $(head -3 <<<"$sent_after" | tr '\n' '|')"
    for file in "$first" "$second"; do
        named="$(count_of "$log" " -- HANDED FILE -- Not opened, the program closed: $E2E_HOME/$file")"
        [ "$named" = 1 ] || fail "$case_name: $file named $named times as not opened"
        if grep -qF " -- HANDED FILE -- Opening $E2E_HOME/$file" "$log"; then fail "$case_name: $file was opened during the quit"; fi
    done
    echo "$case_name, two files waiting: the quit opened neither, sent nothing, named each once"
done
