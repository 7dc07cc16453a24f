#!/usr/bin/env bash
# A cabinet simulator (product 128) with the simulated device:
#  1. the patches button widens the window by the patches panel's width and
#     a second click narrows it back, both at the same height;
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
log="$E2E_HOME/app.log"
panel=250

fail() {
    echo "$*" >&2
    echo "--- application log (last lines):" >&2; tail -40 "$log" >&2 || true
    exit 1
}

PELLMARCH_SIM_PRODUCTS=128 LD_PRELOAD="$sim" "$app" >"$log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")

e2e_wait_window "^$title\$" 30 || fail "no main window"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 30 || fail "the device was not identified"
e2e_wait_for "$log" " -- PATCHNAME -- Slot: 3 " 30 || fail "the patches were not read"
e2e_wait_alone "$pid" 30 || fail "the patch reading's window stayed"
wid="$(xdotool search --onlyvisible --name "^$title\$" | head -1)"

size() { eval "$(xdotool getwindowgeometry --shell "$wid")"; echo "$WIDTH $HEIGHT"; }

# wait_size W H SECONDS: waits until the main window has that size.
wait_size() {
    local end=$((SECONDS + $3))
    while [ "$(size)" != "$1 $2" ]; do
        (( SECONDS < end )) || fail "the window is $(size), not $1 $2"
        sleep 0.1
    done
}

# The top bar's buttons, found from the right edge (settings, community,
# patches) and from the patch name's box in the middle (save).
click_at() { xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.2; xdotool click 1; }

read -r width height <<<"$(size)"
(( width > 0 && height > 0 )) || fail "no window size"
shoot() { e2e_shoot_window "^$title\$" "$1"; }

# Locates a button by its icon: the x of the first white pixel column of
# the top bar, scanning from x0 in steps of dx, at the bar's middle row.
bar_row="$E2E_HOME/bar.txt"
bar_pixels() { import -window "$wid" -crop "${width}x1+0+25" +repage txt:- > "$bar_row"; }
white_runs() { awk -F'[ ,:]+' '/#FFFFFF|#FEFEFE|#FDFDFD/ { print $1 }' "$bar_row"; }

# 1. The patches panel: shown, then hidden again.
bar_pixels
patches_x="$(white_runs | awk -v w="$width" '$1 > w - 160' | head -1)"
[ -n "$patches_x" ] || fail "no patches button found in the top bar"
click_at $((patches_x + 8)) 25
wait_size $((width + panel)) "$height" 10
shoot "$shots/h3-cab-patches-shown.png"
click_at $((patches_x + panel + 8)) 25
wait_size "$width" "$height" 10
shoot "$shots/h3-cab-patches-hidden.png"

# 2. Ctrl+F on the save button: only the name question shows.
bar_pixels
save_x="$(white_runs | awk -v w="$width" '$1 > w / 2 && $1 < w - 160' | tail -1)"
[ -n "$save_x" ] || fail "no save button found in the top bar"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool mousemove --window "$wid" $((save_x - 8)) 25
sleep 0.3
xdotool keydown ctrl keydown f
sleep 0.3
xdotool click 1
sleep 0.3
xdotool keyup f keyup ctrl
e2e_wait_window "^BACKUP YOUR AMP\$" 10 || fail "the backup name was not asked for"
windows="$(xdotool search --onlyvisible --pid "$pid" | wc -l)"
[ "$windows" = 2 ] || fail "$windows windows show: more than the main window and the name question"
xdotool type --delay 50 "Gig backup"
xdotool key Return
backup="$E2E_HOME/Documents/Tarnowick/Backups"
end=$((SECONDS + 10))
until [ -n "$(find "$backup" -name 'Gig backup.bin' -size +0 2>/dev/null)" ]; do
    (( SECONDS < end )) || fail "no binary backup in $backup: $(find "$backup" 2>/dev/null | tr '\n' ' ')"
    sleep 0.1
done
e2e_wait_alone "$pid" 10 || fail "a window stayed after the backup"

kill -TERM "$pid"
e2e_wait_exit "$pid" 30
echo "patches panel toggled by $panel px and back; binary backup: $(find "$backup" -name '*.bin')"
