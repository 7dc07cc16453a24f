#!/usr/bin/env bash
# The patches panel of an amplifier (product 1, simulated), driven in the
# real program with a few patch files in "Saved Patches":
#  1. typing "12" in the Device Patches find box leaves the slots whose name
#     holds it ("Patch 12", "Patch 112", "Patch 120", ...);
#  2. a double click on the first row selects slot 12 on the device, on the
#     second row slot 112 (the select message, exactly);
#  3. typing "lead" in the Local Patches find box leaves the two patches named
#     so and the folder holding one; clearing it brings the whole tree back;
#  4. a patch dragged onto a folder moves into it on disk;
#  5. "Create New Backup" asks a name and writes the backup, which the backup
#     reader accepts: its "Show Info" box shows;
#  6. the find box's placeholder sits in the middle of its box, in English
#     and, started again in Spanish, "Filtrar..." too (v2-device-patches-es.png).
# Screenshots of each step in SHOTS_DIR.
#
#   amp_patch_library.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
fixture="$(cd "$(dirname "$0")/../fixtures/patches" && pwd)/amplifier-1.tarnw"
e2e_setup

title="Tarnowick Pellmarch"
maker="$E2E_HOME/Documents/Tarnowick"
saved="$maker/Saved Patches"

# The local tree: two folders, one holding a "lead" patch, and two patches
# at the top level (beside the empty "Community" folder the program makes).
mkdir -p "$saved/Live" "$saved/Set B"
for name in "Clean Lead" "Crunch" "Live/Solo Lead" "Set B/Blues"; do
    cp "$fixture" "$saved/$name.tarnw"
done

start_ready 1 "$E2E_HOME/sim"
show_library   # every start is without it

# The panel: 310 pixels at the right edge below the 50 pixel top bar; its
# concertina inset by 10; three sections under 40 pixel headers, the open
# one filling what the collapsed headers leave. A section's find box is the
# 22 pixel strip at its foot (2 pixels in).
panel_x=$((WIDTH - 310))
conc_x=$((panel_x + 10))
conc_y=60
conc_h=$((HEIGHT - 50 - 20))
open_h=$((conc_h - 80))              # the open section, header included
row_x=$((conc_x + 120))
# open_top INDEX: the top of the open section's content (below its header).
open_top() { echo $((conc_y + 40 * $1 + 40)); }
# find_box_y INDEX: the middle of the open section's find box.
find_box_y() { echo $((conc_y + 40 * $1 + open_h - 26 + 2 + 11)); }
# header_y INDEX: a header's middle while section OPEN is the open one.
header_y() {
    local index="$1" open="$2"
    if (( index <= open )); then
        echo $((conc_y + 40 * index + 20))
    else
        echo $((conc_y + 40 * open + open_h + 40 * (index - open - 1) + 20))
    fi
}

# type_in X Y TEXT: clicks into a find box and replaces its text (the
# program takes the focus, the click and the keys in the order they come).
type_in() {
    # The box takes the focus from a click only in the focused window.
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    e2e_click "$wid" "$1" "$2"
    e2e_focus_type "$wid" "ctrl+a BackSpace" "$3"
}

# wait_rows COUNTER PICTURE N: takes settled pictures until COUNTER finds N
# rows drawn in one (the list follows a find box after its pause and a
# rescan).
wait_rows() {
    local end=$((SECONDS + $(e2e_limit 60)))
    while :; do
        shoot_settled "$shots/$2"
        [ "$("$1" "$2")" = "$3" ] && return 0
        (( SECONDS < end )) || return 1
    done
}

select_count() { grep -cF "sent 02 01 $1 " "$record" || true; }

# find_box_free_rows PICTURE INDEX: the rows the text in the open section's
# find box leaves free inside its 2-pixel outline, above and below ("ABOVE
# BELOW"): its 18 inner rows, across the text's first 150 pixels.
find_box_free_rows() {
    local top=$(($(find_box_y "$2") - 11 + 2))
    convert "$1" -crop "150x18+$((conc_x + 2 + 4))+$top" +repage -colorspace Gray -threshold 60% txt:- \
        | awk -F'[,: ]+' 'NR > 1 && /#FFFFFF|white/ { ink[$2] = 1 }
            END { first = -1; for (y = 0; y < 18; y++) if (y in ink) { if (first < 0) first = y; last = y }
                  if (first < 0) print "none"; else print first, 17 - last }'
}

# centred_find_box PICTURE INDEX WHAT: fails unless the find box's text has
# as many free rows above as below it, one more on one side at most.
centred_find_box() {
    local rows above below
    rows="$(find_box_free_rows "$1" "$2")"
    [ "$rows" != none ] || fail "$3: nothing drawn in the find box"
    read -r above below <<<"$rows"
    (( above - below <= 1 && below - above <= 1 && above >= 2 )) \
        || fail "$3 is not in the middle of the find box: $above rows free above it, $below below"
    echo "$3: $above rows free above, $below below"
}

# ---- 1, 2. Device Patches ----------------------------------------------------
# The table: its header row (27) and rows of 20 pixels.
device_row_y() { echo $(($(open_top 0) + 27 + 20 * $1 + 10)); }
shoot_settled "$shots/v2-device-patches.png"
centred_find_box "$shots/v2-device-patches.png" 0 '"Filter..."'
type_in $((conc_x + 100)) "$(find_box_y 0)" "12"
# Patch 12, Patch 112 and Patch 120 to 128: eleven rows, the rest empty.
device_rows() { e2e_rows_drawn "$shots/$1" "$conc_x" $(($(open_top 0) + 27)) 270 20 20; }
wait_rows device_rows v2-device-find-12.png 11 || fail "filtered by '12', the table shows $(device_rows v2-device-find-12.png) rows, not 11"

# double_click_row ROW HEX: double-clicks a row (again only when the program
# did not take the double click) and waits for the select message of that
# slot.
double_click_row() {
    local before
    before=$(select_count "$2")
    e2e_click_taken "$wid" "$row_x" "$(device_row_y "$1")" 2
    e2e_wait_for "$record" "sent 02 01 $2 " 30 $((before + 1)) >/dev/null || fail "no select of slot 0x$2 after double-clicking row $1"
}
double_click_row 0 0c
double_click_row 1 70
shoot_settled "$shots/v2-device-slot-112.png"
echo "device table: find box left Patch 12 and Patch 112 on top; double clicks selected slots 12 and 112"

# ---- 3. Local Patches ----------------------------------------------------------
e2e_click "$wid" "$row_x" "$(header_y 1 0)"
tree_top="$(open_top 1)"
rows_now() { e2e_rows_drawn "$shots/$1" "$conc_x" "$tree_top" 290 22 12; }
wait_rows rows_now v2-local-patches.png 7 \
    || fail "the local tree shows $(rows_now v2-local-patches.png) rows, not 7 (three folders, two patches in them, two beside them)"

type_in $((conc_x + 100)) "$(find_box_y 1)" "lead"
wait_rows rows_now v2-local-find-lead.png 3 || fail "filtered by 'lead', the tree shows $(rows_now v2-local-find-lead.png) rows, not 3"

type_in $((conc_x + 100)) "$(find_box_y 1)" ""
wait_rows rows_now v2-local-find-cleared.png 7 || fail "cleared, the tree shows $(rows_now v2-local-find-cleared.png) rows, not 7"
echo "local tree: 7 rows, 3 with 'lead' (Clean Lead, Live, Solo Lead), 7 again when cleared"

# ---- 4. Drag a patch onto a folder ---------------------------------------------
# By name: Clean Lead (row 0), Community (1, the downloads' folder, empty),
# Crunch (2), Live (3), its Solo Lead (4), Set B (5), its Blues (6).
tree_row_y() { echo $((tree_top + 22 * $1 + 11)); }
e2e_click_taken "$wid" $((conc_x + 60)) "$(tree_row_y 2)"
drawn   # the row is selected
e2e_drag_taken "$wid" $((conc_x + 60)) "$(tree_row_y 2)" $((conc_x + 40)) "$(tree_row_y 5)"
e2e_wait_until 30 "Crunch.tarnw in Set B" test -f "$saved/Set B/Crunch.tarnw" || fail "Crunch.tarnw was not moved into Set B"
[ ! -e "$saved/Crunch.tarnw" ] || fail "Crunch.tarnw is still at the top level"
cmp -s "$saved/Set B/Crunch.tarnw" "$fixture" || fail "the moved patch differs from what it was"
[ -f "$saved/Set B/Blues.tarnw" ] || fail "the folder's own patch went"
# The tree shows the move after its rescan: Set B holds Blues and Crunch.
xdotool mousemove --window "$wid" $((conc_x + 150)) $((tree_top + 22 * 10))
wait_rows rows_now v2-local-dragged.png 7 || fail "after the move the tree shows $(rows_now v2-local-dragged.png) rows, not 7"
echo "drag: Crunch.tarnw moved into Set B"

# ---- 5. Create New Backup --------------------------------------------------------
e2e_click "$wid" "$row_x" "$(header_y 2 1)"
# The add button: the round button at the right of the section's strip.
add_x=$((conc_x + 290 - 3 - 25 + 2 + 10))
shoot_settled "$shots/v2-backups.png"
name_box="^BACKUP YOUR AMP\$"
e2e_click_taken "$wid" "$add_x" "$(find_box_y 2)"
e2e_wait_window "$name_box" 30 || fail "no name box after Create New Backup"
box="$(xdotool search --onlyvisible --name "$name_box" | head -1)"
e2e_settled "$box" "$E2E_HOME/box.png" || fail "the name box did not settle"
# Into the name field (the box's keys would take the letters otherwise).
xdotool windowfocus --sync "$box" 2>/dev/null || true
e2e_click "$box" 194 139
e2e_focus_type "$box" "" "E2E Backup"
e2e_settled root "$shots/v2-backup-name.png" || fail "the name box did not settle with the name"
e2e_focus_type "$box" Return ""
backup="$maker/Backups/QX Series/E2E Backup.btarnw"
e2e_wait_until 30 "the backup file" test -s "$backup" || true
[ -s "$backup" ] || fail "no backup file written"
e2e_wait_alone "$pid" 10 || fail "a box stayed after the backup"

# The backup reader: "Show Info" on the new file shows its information box
# (a file it refuses shows "backup not valid" instead). The backups are kept
# in a folder per range, closed at first: a double click opens it.
backups_top="$(open_top 2)"
backup_rows() { e2e_rows_drawn "$shots/$1" "$conc_x" "$backups_top" 290 22 12; }
# The list shows the range's folder once it has seen the new file; opened,
# the folder shows the file below it.
wait_rows backup_rows v2-backups-written.png 1 || fail "the backups show $(backup_rows v2-backups-written.png) rows, not the range's folder"
e2e_click_taken "$wid" $((conc_x + 80)) $((backups_top + 11)) 2
wait_rows backup_rows v2-backups-written.png 2 || fail "the opened folder shows $(backup_rows v2-backups-written.png) rows, not itself and the backup"
e2e_click_taken "$wid" $((conc_x + 80)) $((backups_top + 22 + 11))
drawn   # the row is selected
e2e_click_taken "$wid" $((conc_x + 80)) $((backups_top + 22 + 11)) 1 3
e2e_wait_until 30 "the backup's menu" list_open || fail "no menu for the backup"
xdotool key Down Return
e2e_wait_window "^E2E BACKUP\$" 30 || fail "no information box for the backup"
if xdotool search --onlyvisible --name "BACKUP NOT VALID" >/dev/null 2>&1; then fail "the backup reader refused the file"; fi
info="$(xdotool search --onlyvisible --name "^E2E BACKUP\$" | head -1)"
e2e_settled "$info" "$E2E_HOME/info.png" || fail "the information box did not settle"
import -window root "$shots/v2-backup-info.png"
e2e_focus_type "$info" Return ""
e2e_wait_alone "$pid" 10 || fail "the information box stayed"
echo "backup: 'E2E Backup.btarnw' written and read back"

stop

# ---- 6. The find box in Spanish ----------------------------------------------------
# Started again in Spanish, the device's section open: "Filtrar..." in the
# middle of its box, as the English placeholder.
e2e_language 2
# As start_ready, without its wait for the identification's log line, which
# is written in the program's language.
start 1 "$E2E_HOME/sim-es"
e2e_wait_ready "$pid" || fail "the patches were not read, or the reading's window stayed"
e2e_window_settles
drawn
show_library
shoot_settled "$shots/v2-device-patches-es.png"
centred_find_box "$shots/v2-device-patches-es.png" 0 '"Filtrar..."'
stop
