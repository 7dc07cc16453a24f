#!/usr/bin/env bash
# Files opened from outside while an amplifier (product 1, simulated) is
# plugged in. Two quick starts, each with a file, the first before the device
# is identified: both files are loaded once each, in order, and no "NO DEVICE
# CONNECTED" box shows. Then a folder, a path with quotes that names no file,
# a cabinet patch and two files too large to read each get a message, nothing
# offers deletion; a file whose name is not UTF-8 is loaded by its real name
# and logged with its byte escaped, and accented names (composed and
# decomposed) are loaded and logged as they are; the first start still takes
# files after every one.
# Pictures of the boxes go to SHOTS_DIR.
#
#   files_from_outside.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
fixtures="$(cd "$(dirname "$0")/../fixtures/patches" && pwd)"
e2e_setup
shots="$(e2e_shots_dir "${3:-}")"

e2e_sim_files "$E2E_HOME/sim"

E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_LINES=60

first="$E2E_HOME/First.tarnw"
second="$E2E_HOME/Second \"quoted\".tarnw"
cp "$fixtures/amplifier-1.tarnw" "$first"
cp "$fixtures/amplifier-1.tarnw" "$second"

(cd "$E2E_HOME" && PELLMARCH_SIM_PRODUCTS=1 PELLMARCH_SIM_RECORD="$record" PELLMARCH_SIM_CONTROL="$control" \
    LD_PRELOAD="$sim" exec "$app" "First.tarnw" >"$log" 2>&1) &
pid=$!
E2E_PIDS+=("$pid")

# The second start comes as soon as the first listens, well inside its
# start-up, as when two files are opened together.
e2e_wait_until 60 "the first start's socket" test -S "$XDG_RUNTIME_DIR/Pellmarch.socket" || fail "the first start never listened"
e2e_second_start "Second \"quoted\".tarnw" || fail "second start failed"

e2e_wait_for "$log" " -- HANDED FILE -- Loaded " 40 2 || fail "the two files were not both loaded"
e2e_wait_alone "$pid" 30 || fail "a box showed while the files were loaded"
# A third load would come before the screen's picture holds.
e2e_settled root "$E2E_HOME/loaded.png" || fail "the screen did not settle after the loads"
loaded=$(grep -F -- " -- HANDED FILE -- Loaded " "$log" | sed 's/.* -- Loaded //')
expected=$(printf '%s\n%s' "$first" "$second")
[ "$loaded" = "$expected" ] || fail "loaded, in this order: $loaded"
if grep -qF -- "Not opened, no device" "$log"; then fail "a file was refused for want of a device"; fi

# handed_over PATH WINDOW: a second start with PATH; the first shows WINDOW
# and still takes a hand-over while it shows. Three command-line lines came
# before: the first start's, once at the start and once when its start-up
# was done, and the second start's.
arguments=3
handed_over() {
    arguments=$((arguments + 1))
    e2e_second_start "$1" || fail "second start with $1 failed"
    e2e_wait_for "$log" " -- ARGUMENTS -- " 10 "$arguments" || fail "no hand-over of $1"
    e2e_wait_window "$2" 10 || fail "no '$2' window for $1"
    kill -0 "$pid" || fail "the first start is gone after $1"
    if xdotool search --onlyvisible --name "Corrupt Patch File" >/dev/null 2>&1; then
        fail "deletion offered for $1"
    fi
    e2e_settled "$(xdotool search --onlyvisible --name "$2" | head -1)" "$shots/outside-$arguments.png" \
        || fail "the '$2' window for $1 did not settle"
    # Closed with its OK button's key (it may have gone already, taking a
    # key meant for the box before it); pressed again only when the key went
    # to another window.
    press_return "$2"
    e2e_wait_alone "$pid" 20 || fail "the '$2' window for $1 did not close"
}

mkdir -p "$E2E_HOME/Folder.tarnw"
cp "$fixtures/cabinet-144.torvan" "$E2E_HOME/Room.torvan"
handed_over "$E2E_HOME/Folder.tarnw" "Can't Open File"
handed_over "\"$E2E_HOME/First.tarnw\"" "Can't Open File"
handed_over "$E2E_HOME/Room.torvan" "Patch not for this device"
[ -d "$E2E_HOME/Folder.tarnw" ] && [ -f "$E2E_HOME/Room.torvan" ] || fail "a file went"

# Larger than the reader takes: a whole patch with a description of 5 MB
# and a sparse file of 2 GB. Nothing of either is read, so nothing says it
# is damaged: each is called too large, nothing offers to delete it, and it
# stays as it was.
long="$E2E_HOME/Long about.tarnw"
awk 'NR == 10 { printf "    <About>"; for (i = 0; i < 110000; i++) printf "A long story of this sound, told at length. %05d\n", i; sub(/^ *<About>/, "") } { print }' \
    "$fixtures/amplifier-1.tarnw" > "$long"
(( $(stat -c %s "$long") > 5000000 )) || fail "the long patch is only $(stat -c %s "$long") bytes"
grep -q "</Sound>" "$long" || fail "the long patch is not whole"
huge="$E2E_HOME/Huge.tarnw"
truncate -s 2G "$huge"
long_sum=$(md5sum < "$long")
for big in "$long" "$huge"; do
    handed_over "$big" "Can't Open File"
    e2e_wait_for "$log" "Not loaded: $big (This file is too large" 10 || fail "$big was not called too large"
done
[ "$(md5sum < "$long")" = "$long_sum" ] && [ "$(stat -c %s "$huge")" -eq $((2 * 1024 * 1024 * 1024)) ] \
    || fail "a file too large to read changed"

# A name that is not UTF-8, as old Latin-1 systems leave them: handed over by
# a second start, loaded by its real name, logged with its byte escaped, and
# no framework assertion on either side.
latin_name="only"$'\xff'"bad.tarnw"
cp "$fixtures/amplifier-1.tarnw" "$E2E_HOME/$latin_name"
second_out="$E2E_HOME/second-start.out"
e2e_second_start "$latin_name" >"$second_out" 2>&1 \
    || { cat "$second_out" >&2; fail "the second start with a Latin-1 name did not hand it over"; }
escaped="$E2E_HOME/only\\xffbad.tarnw"
e2e_wait_for "$log" " -- ARGUMENTS -- $escaped" 20 || fail "the Latin-1 name was not logged as its bytes"
e2e_wait_for "$log" " -- HANDED FILE -- Loaded $escaped" 20 || fail "the file with a Latin-1 name was not loaded"
if grep -F "JUCE Assertion" "$log" "$second_out"; then fail "a framework assertion on the way"; fi

# Accented names, composed and decomposed (as some file managers and
# archives write them): handed over, loaded and logged by the same name.
for accented in $'M\xc3\xa9lodie.tarnw' $'Me\xcc\x81lodie d\xc3\xa9compos\xc3\xa9e.tarnw'; do
    cp "$fixtures/amplifier-1.tarnw" "$E2E_HOME/$accented"
    e2e_second_start "$accented" >"$second_out" 2>&1 \
        || { cat "$second_out" >&2; fail "the second start with $accented did not hand it over"; }
    e2e_wait_for "$log" " -- HANDED FILE -- Loaded $E2E_HOME/$accented" 20 || fail "the file $accented was not loaded"
    if grep -F "JUCE Assertion" "$log" "$second_out"; then fail "a framework assertion on the way of $accented"; fi
done

# Still alive and taking files: the first file again loads once more.
e2e_second_start "First.tarnw" || fail "last second start failed"
e2e_wait_for "$log" " -- HANDED FILE -- Loaded $first" 20 2 || fail "the last file was not loaded"

kill -TERM "$pid"
e2e_wait_exit "$pid" 10
echo "two quick starts loaded both files in order; odd paths each got a message"
