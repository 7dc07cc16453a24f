#!/usr/bin/env bash
# Patch files that pile up attribute and element names, handed over by a
# second start while an amplifier (product 1, simulated) is plugged in: a
# whole patch whose root carries 200,000 attributes, one with 350,000 (as
# many as the size limit admits), one with 350,000 elements of as many
# different names, one with a million empty elements of one name and one
# with 800,000 such elements, a letter between each two. Each is judged at
# once and refused as holding far more
# than any patch, never called damaged nor offered for deletion (the file
# stays), a
# further second start handed over right after it is answered, and the
# further file is loaded once the box is answered. The same patch with 100
# extra attributes is loaded. The time each file took to judge and the time
# the further second start waited are printed beside the time a bare second
# start waited (one handed over while nothing is being judged), not checked:
# speed is measured in bench/. A picture of each box goes to SHOTS_DIR.
#
#   name_piles_from_outside.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
fixtures="$(cd "$(dirname "$0")/../fixtures/patches" && pwd)"
E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_LINES=40

# pile NAME KIND COUNT: the fixture patch with COUNT attributes on its root
# (KIND "attributes"), COUNT empty elements of different names inside it
# (KIND "elements"), of one name ("empty") or of one name with a letter
# after each ("lettered"), in $E2E_HOME/NAME.
pile() {
    awk -v kind="$2" -v count="$3" '
        /^<Sound / && kind == "attributes" { sub(/>\r?$/, ""); printf "%s", $0; for (i = 0; i < count; i++) printf " n%d=\"\"", i; print ">\r"; next }
        /^<Sound / && kind == "elements" { print; for (i = 0; i < count; i++) printf "<t%d/>", i; print "\r"; next }
        /^<Sound / && kind == "empty" { print; for (i = 0; i < count; i++) printf "<e/>"; print "\r"; next }
        /^<Sound / && kind == "lettered" { print; for (i = 0; i < count; i++) printf "<e/>a"; print "\r"; next }
        { print }' "$fixtures/amplifier-1.tarnw" > "$E2E_HOME/$1"
    (( $(stat -c %s "$E2E_HOME/$1") <= 4 * 1024 * 1024 )) || fail "$1 is past the size limit"
}
pile "Attributes 200k.tarnw" attributes 200000
pile "Attributes 350k.tarnw" attributes 350000
pile "Elements 350k.tarnw" elements 350000
pile "Attributes 100.tarnw" attributes 100
pile "Empty 1M.tarnw" empty 1000000
pile "Lettered 800k.tarnw" lettered 800000
cp "$fixtures/amplifier-1.tarnw" "$E2E_HOME/Further.tarnw"

start_ready 1 "$E2E_HOME/sim"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# A bare second start: what a further one beside a pile is compared with.
asked=$(now_ms)
e2e_second_start "$E2E_HOME/Further.tarnw" || fail "the bare second start failed"
answered=$(now_ms)
loads=1
e2e_wait_for "$log" " -- HANDED FILE -- Loaded $E2E_HOME/Further.tarnw" 30 "$loads" || fail "the file of the bare second start was not loaded"
report="a bare second start waited $((answered - asked)) ms"$'\n'

for name in "Attributes 200k.tarnw" "Attributes 350k.tarnw" "Elements 350k.tarnw" "Empty 1M.tarnw" "Lettered 800k.tarnw"; do
    file="$E2E_HOME/$name"
    sum=$(md5sum < "$file")
    opened=$(count_of "$log" " -- HANDED FILE -- Opening ")

    handed=$(now_ms)
    e2e_second_start "$file" || fail "the second start with $name failed"
    # The further start follows at once, while the first judges the file.
    asked=$(now_ms)
    e2e_second_start "$E2E_HOME/Further.tarnw" || fail "the further second start after $name failed"
    answered=$(now_ms)

    e2e_wait_for "$log" " -- HANDED FILE -- Opening " 120 $((opened + 1)) || fail "$name was never judged"
    judged=$(now_ms)
    e2e_wait_for "$log" "Opening $file" 10 || fail "$name was not the file judged"
    e2e_wait_for "$log" "Not loaded: $file (This file holds far more than any patch or backup file, so it is not read.)" 10 \
        || fail "$name was not told as holding far more than a patch"
    window "^Can't Open File\$"
    if xdotool search --onlyvisible --name "Corrupt Patch File" >/dev/null 2>&1; then
        fail "deletion offered for $name"
    fi
    e2e_settled "$win" "$shots/name-pile-${name// /-}.png" || fail "the box for $name did not settle"
    press_return "^Can't Open File\$"
    e2e_wait_alone "$pid" 20 || fail "the box for $name did not close"
    [ -f "$file" ] && [ "$(md5sum < "$file")" = "$sum" ] || fail "$name changed or went"

    loads=$((loads + 1))
    e2e_wait_for "$log" " -- HANDED FILE -- Loaded $E2E_HOME/Further.tarnw" 30 "$loads" \
        || fail "the file handed over after $name was not loaded"
    report+="$name: the further second start waited $((answered - asked)) ms; judged $((judged - handed)) ms after the hand-over began (at most; the log is polled)"$'\n'
done

# Within the limits the same patch is read as it always was.
e2e_second_start "$E2E_HOME/Attributes 100.tarnw" || fail "the second start with 100 attributes failed"
e2e_wait_for "$log" " -- HANDED FILE -- Loaded $E2E_HOME/Attributes 100.tarnw" 30 || fail "the patch with 100 extra attributes was not loaded"
e2e_wait_alone "$pid" 10 || fail "a box showed for the patch with 100 extra attributes"

stop
printf '%s' "$report"
echo "every pile of names was refused at once and the program went on taking files"
