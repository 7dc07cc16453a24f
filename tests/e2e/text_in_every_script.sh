#!/usr/bin/env bash
# Text in every script the program shows, on the real program in French with
# a simulated two-channel cabinet simulator (product 128): local patch files
# named in accented Latin, Greek, Cyrillic, Japanese kana and CJK, and a
# plain-ASCII one with a backslash and a tilde. The local patches section
# lists them all; its find box is typed into, first "C:\amp ~x", then a word
# of each script. Each typed text must draw something of its own in the box
# (the glyphs themselves are checked in the font's unit test); the pictures
# are for a person to look at:
#   d1-find-box-typed.png      the find box with C:\amp ~x typed
#   d1-script-<name>.png       the library with a word of that script typed
#   d1-device-patches.png      the device's patches, no horizontal scroll bar
#
#   text_in_every_script.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
here="$(cd "$(dirname "$0")" && pwd)"
e2e_setup

title="Tarnowick Pellmarch"

E2E_FAIL_RECORD_LINES=0

saved="$HOME/Documents/Tarnowick/Saved Patches"
mkdir -p "$saved" "$XDG_CONFIG_HOME/Pellmarch"
names=("C:\\amp ~x" "Café Straße" "Ωμέγα Δέλτα" "Жара Звук" "アンプ サウンド" "中国 音色")
for name in "${names[@]}"; do
    cp "$here/../fixtures/patches/cabinet-128.torvan" "$saved/$name.torvan"
done
e2e_language 3

start 128 "$E2E_HOME/sim"
e2e_wait_for "$log" " -- PATCHES PANEL -- Sections: " 30 || fail "the patches panel was not built"
e2e_wait_ready "$pid" || fail "the device's patches were not read"
e2e_main_window
show_library   # every start is without it

# The local patches' header is the panel's last; open it, then its find box
# lies at the panel's foot.
xdotool mousemove --window "$wid" $((WIDTH - 125)) $((HEIGHT - 25)) click 1
drawn   # the section has opened
xdotool mousemove --window "$wid" $((WIDTH - 125)) $((HEIGHT - 17)) click 1
drawn   # the find box has the keyboard

# box_ink FILE: the find box's text area as a text of pixel values (to tell
# one typed text's drawing from another's).
box_ink() {
    convert "$1" -crop "200x16+$((WIDTH - 236))+$((HEIGHT - 25))" +repage -colorspace Gray -threshold 50% \
        -depth 1 gray:- | md5sum | cut -d' ' -f1
}

# type_and_shoot TEXT FILE: replaces the find box's text with TEXT and keeps
# a picture of the window.
declare -A seen
type_and_shoot() {
    local tries
    for tries in 1 2 3; do
        xdotool key --window "$wid" ctrl+a BackSpace
        xdotool type --delay 60 "$1"
        shoot_settled "$2"
        local ink
        ink="$(box_ink "$2")"
        if [ -z "${seen[$ink]:-}" ]; then
            seen[$ink]="$1"
            return 0
        fi
    done
    fail "typing '$1' drew nothing new in the find box (same as '${seen[$ink]}')"
}

blank="$(mktemp --suffix .png)"
import -window "$wid" "$blank"
seen[$(box_ink "$blank")]="(nothing)"
rm -f "$blank"

type_and_shoot 'C:\amp ~x' "$shots/d1-find-box-typed.png"
convert "$shots/d1-find-box-typed.png" -crop "250x60+$((WIDTH - 250))+$((HEIGHT - 60))" +repage \
    -scale 300% "$shots/d1-find-box-typed-zoom.png"
type_and_shoot "Café Straße" "$shots/d1-script-latin.png"
type_and_shoot "Ωμέγα" "$shots/d1-script-greek.png"
type_and_shoot "Жара" "$shots/d1-script-cyrillic.png"
type_and_shoot "アンプ" "$shots/d1-script-kana.png"
type_and_shoot "中国 音色" "$shots/d1-script-cjk.png"

# The device's patches under it: its two columns fit, so no horizontal
# scroll bar shows at the table's foot (the panel's ground runs on there).
xdotool mousemove --window "$wid" $((WIDTH - 125)) 110 click 1
shoot_settled "$shots/d1-device-patches.png"
foot="$(convert "$shots/d1-device-patches.png" -crop "200x20+$((WIDTH - 236))+$((HEIGHT - 93))" +repage \
        -colorspace Gray -format '%[fx:maxima]' info:)"
echo "brightest value in the strip above the find box: $foot"
awk -v v="$foot" 'BEGIN { exit !(v < 0.5) }' || fail "something bright (a scroll bar?) at the device table's foot: $foot"

echo "typed C:\\amp ~x and a word of each script into the find box: pictures d1-*.png in $shots"
