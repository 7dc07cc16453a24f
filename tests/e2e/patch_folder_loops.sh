#!/usr/bin/env bash
# A guitarist's "Saved Patches" whose folders link back into themselves, in
# the real program with the simulated amplifier (product 1): a link to
# "Saved Patches" itself, one to its grandparent, two folders linking to
# each other, and 20 patch files beside them ("Backups" holds a link to
# itself too). Once the program logs the local list whole, its tree shows
# the real folders and files, the process is idle (its CPU-seconds over the
# next IDLE_SECONDS, default 5, are printed and must stay under a fifth of a
# core) and its open files (/proc/PID/fd) are few, and stay so.
# Screenshot: folder-loops-tree.png in SHOTS_DIR.
#
#   patch_folder_loops.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
fixture="$(cd "$(dirname "$0")/../fixtures/patches" && pwd)/amplifier-1.tarnw"
e2e_setup

title="Tarnowick Pellmarch"
E2E_FAIL_LOG_OMIT="SENDING message|PARSING message"
maker="$E2E_HOME/Documents/Tarnowick"
saved="$maker/Saved Patches"
mkdir -p "$saved/A" "$saved/B" "$maker/Backups"
for ((i = 1; i <= 20; i++)); do cp "$fixture" "$saved/Patch $i.tarnw"; done
cp "$fixture" "$saved/A/In A.tarnw"
cp "$fixture" "$saved/B/In B.tarnw"
ln -s . "$saved/Self"
ln -s ../.. "$saved/Grandparent"
ln -s ../B "$saved/A/To B"
ln -s ../A "$saved/B/To A"
ln -s . "$maker/Backups/Self"

start_ready 1 "$E2E_HOME/sim"
show_library

hz="$(getconf CLK_TCK)"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
open_files() { ls "/proc/$pid/fd" | wc -l; }

# The 22 patch files in "Saved Patches", "A" and "B" (and the program's own
# empty "Community"): the list is whole when the program says so.
listed="Listed 22 files in 4 folders for the LocalPatches tree"
if ! e2e_wait_for "$log" "$listed" 30 2>/dev/null; then
    fail "the local list never became whole: $(open_files) open files, $(ticks) CPU ticks so far"
fi

seconds="${IDLE_SECONDS:-5}"
files_whole="$(open_files)"
start="$(ticks)"
sleep "$seconds"
used=$(( $(ticks) - start ))
files_after="$(open_files)"
cpu="$(awk -v t="$used" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }')"
echo "after the list was whole: $cpu CPU-seconds over ${seconds} s; open files $files_whole, then $files_after"

awk -v c="$cpu" -v s="$seconds" 'BEGIN { exit !(c < s / 5) }' \
    || fail "not idle once the list was whole: $cpu CPU-seconds in ${seconds} s"
(( files_after <= 64 && files_after <= files_whole + 4 )) \
    || fail "open files grew: $files_whole when the list was whole, $files_after ${seconds} s later"

# The Local Patches section open: the real folders and files, drawn.
panel_x=$((WIDTH - 310))
conc_x=$((panel_x + 10))
conc_y=60
open_h=$((HEIGHT - 50 - 20 - 80))
e2e_click "$wid" $((conc_x + 120)) $((conc_y + open_h + 20))
tree_top=$((conc_y + 80))
rows_now() { e2e_rows_drawn "$shots/folder-loops-tree.png" "$conc_x" "$tree_top" 290 22 20; }
end=$((SECONDS + $(e2e_limit 20)))
while :; do
    shoot_settled "$shots/folder-loops-tree.png"
    [ "$(rows_now)" = 20 ] && break
    (( SECONDS < end )) || fail "the local tree shows $(rows_now) rows, not 20 or more"
done
(( $(count_of "$log" "$listed") >= 1 )) || fail "no whole list logged"
echo "folder loops: the list whole, $cpu CPU-seconds in ${seconds} s after it, $files_after open files"
