#!/usr/bin/env bash
# A cabinet simulator (product 128) with the simulated device:
#  1. it opens without the patches library; the patches button widens the
#     window by the patches panel's width and a second click narrows it back,
#     both at the same height;
#  2. a click on the save button with Ctrl+F held asks only for a backup
#     name (no save window), and the binary cabinet backup is written into
#     the family's folder under Backups.
#
#   cabinet_save_and_patches.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"
panel=250

start_ready 128

size() { eval "$(xdotool getwindowgeometry --shell "$wid")"; echo "$WIDTH $HEIGHT"; }

# wait_size W H SECONDS: waits until the main window has that size.
wait_size() {
    local end=$((SECONDS + $(e2e_limit "$3")))
    while [ "$(size)" != "$1 $2" ]; do
        (( SECONDS < end )) || return 1
        sleep 0.1
    done
}

# patches_to W H: presses the patches button (again only when the program
# did not take the press: one that comes while the program still holds the
# patch reading's modal state is held back) and waits until the window takes
# that size.
patches_to() {
    e2e_click_taken "$wid" "$(patches_x "$bar")" 25
    wait_size "$1" "$2" "$(e2e_limit 30)" || fail "the window is $(size), not $1 $2"
}

# The top bar spans the window left of the patches panel. From its right
# edge: the settings button's slot, then the patches button's (80 px from
# the edge, at mid-height); the save button at save_x.
patches_x() { echo $(($1 - 80)); }

# The product opens without its library (as every start): the bar spans the
# whole window.
read -r width height <<<"$(size)"
(( width > 0 && height > 0 )) || fail "no window size"
bar="$width"

# 1. The patches panel: shown, then hidden again.
patches_to $((width + panel)) "$height"
shoot_settled "$shots/h3-cab-patches-shown.png"
patches_to "$width" "$height"
shoot_settled "$shots/h3-cab-patches-hidden.png"

# 2. Ctrl+F on the save button: only the name question shows.
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
# The program takes the keys and the click in the order they are made.
xdotool keydown ctrl keydown f
click_at "$(save_x "$bar")" 25
xdotool keyup f keyup ctrl
e2e_wait_window "^BACKUP YOUR AMP\$" 10 || fail "the backup name was not asked for"
windows="$(e2e_windows "$pid" | wc -l)"
[ "$windows" = 2 ] || fail "$windows windows show: more than the main window and the name question"
# There is no window manager to give the question the keyboard.
question="$(xdotool search --onlyvisible --name "^BACKUP YOUR AMP\$" | head -1)"
xdotool windowfocus --sync "$question" 2>/dev/null || xdotool windowfocus "$question"
# The name's field, above the buttons (a space typed elsewhere would press
# the focused button).
eval "$(xdotool getwindowgeometry --shell "$question")"
xdotool mousemove --window "$question" $((WIDTH / 2)) $((HEIGHT - 67)) click 1
xdotool type --delay 50 "Gig_backup"
e2e_settled root "$shots/h3-cab-backup-name.png" || fail "the name question's picture did not settle"
xdotool key Return
backup="$E2E_HOME/Documents/Tarnowick/Backups"
end=$((SECONDS + $(e2e_limit 10)))
until [ -n "$(find "$backup" -name 'Gig_backup.bin' -size +0 2>/dev/null)" ]; do
    (( SECONDS < end )) || fail "no binary backup in $backup: $(find "$backup" 2>/dev/null | tr '\n' ' ')"
    sleep 0.1
done
e2e_wait_alone "$pid" 10 || fail "a window stayed after the backup"

kill -TERM "$pid"
e2e_wait_exit "$pid" 30
echo "patches panel shown by $panel px and hidden again; binary backup: $(find "$backup" -name '*.bin')"
