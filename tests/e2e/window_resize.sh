#!/usr/bin/env bash
# The main window's size on the unmodified application, with the board
# (product 90, of the cabinet-simulation family: its window keeps the ratio of
# its smallest size, 900 x 700) simulated:
#  1. the resize corner is drawn at the window's bottom right;
#  2. a drag of the corner makes the window larger at the board's ratio;
#  3. a size asked for from outside (as a window manager's frame would,
#     1200 x 1000) is taken as it is, and the board's view is laid out at its
#     ratio inside it, centred (1200 x 933, 33 pixels down); there, as at
#     900 x 700, the input-level knobs stand on the columns of their printed
#     captions.
# Screenshots go to SHOTS_DIR: window-corner.png (four times enlarged),
# board-900x700.png, board-corner-dragged.png, board-asked-1200x1000.png, board-scaled-back.png
# (the board's picture at 900 x 700 and at the size asked, brought to one
# size side by side).
#
#   window_resize.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# keeps_ratio W H: the size is the board's 900 x 700 scaled, to the pixel.
keeps_ratio() { (( ($1 * 700 - $2 * 900) ** 2 <= 900 ** 2 )); }

# knobs_on_captions FILE WIDTH HEIGHT: in a picture of the whole window, each
# input-level knob stands on the column of its printed "IN n": the picture
# puts the knobs' centres at x = 70 + 120 n, y = 212 of its own pixels, and
# the view draws it fitted into the view below the 50 pixel top bar (10
# pixels in, proportions kept, centred). The white ring's left and right
# edges in the knob's upper half (the pointer stands low at 0 dB) lie evenly
# about that column, within 3 pixels.
knobs_on_captions() {
    local file="$1" w="$2" h=$(($3 - 50)) k geometry want box bw bx
    for k in 0 1 2 3 4 5; do
        read -r geometry want <<<"$(awk -v w="$w" -v h="$h" -v k="$k" 'BEGIN {
            W = w - 20; H = h - 20; s = W / 911; if (H / 756 < s) s = H / 756
            px = 10 + (W - 911 * s) / 2; py = 50 + 10 + (H - 756 * s) / 2
            x = px + (70 + 120 * k) * s; y = py + 212 * s
            ox = int(x - 60 * s); oy = int(y - 25 * s)
            printf "%dx%d+%d+%d %.1f", 120 * s, y - oy, ox, oy, x - ox }')"
        box="$(convert "$file" -crop "$geometry" +repage -fuzz 25% -fill black +opaque white -format '%@' info:)"
        bw=${box%%x*} bx=${box#*+} bx=${bx%%+*}
        awk -v l="$bx" -v r="$((bx + bw))" -v want="$want" 'BEGIN { d = (l + r) / 2 - want; exit !(d >= -3 && d <= 3) }' \
            || fail "at $w x $3 input knob $((k + 1)) spans $bx to $((bx + bw)) of $geometry, not about its caption's column at $want"
    done
    echo "at $w x $3 the input knobs stand on their captions' columns"
}

start_ready 90
e2e_wait_for "$log" " -- VIEWS -- Showing: orlanView" 30 || fail "no board view"
e2e_window_settles
[ "$WIDTH x $HEIGHT" = "900 x 700" ] || fail "the board's window is $WIDTH x $HEIGHT, not 900 x 700"
away
shoot_settled "$E2E_HOME/board-900.png"
cp "$E2E_HOME/board-900.png" "$shots/board-900x700.png"

# 1. The corner: light and dark diagonal lines in the last 18 pixels, over
# the board's dark ground.
convert "$E2E_HOME/board-900.png" -crop 60x60+$((WIDTH - 60))+$((HEIGHT - 60)) +repage -scale 400% "$shots/window-corner.png"
light="$(convert "$E2E_HOME/board-900.png" -crop 18x18+$((WIDTH - 18))+$((HEIGHT - 18)) +repage \
    -fuzz 8% -fill black +opaque lightgrey -fill white -opaque lightgrey -format '%[fx:int(mean * w * h + 0.5)]' info:)"
(( light >= 10 )) || fail "no resize corner drawn at the bottom right ($light light grey pixels)"

# 2. A drag of the corner, 200 to the right and 100 down: the window grows at
# the board's ratio.
e2e_drag_taken "$wid" $((WIDTH - 6)) $((HEIGHT - 6)) $((WIDTH + 194)) $((HEIGHT + 94))
e2e_window_settles
(( WIDTH > 900 )) || fail "the corner's drag left the window $WIDTH x $HEIGHT"
keeps_ratio "$WIDTH" "$HEIGHT" || fail "after the corner's drag the window is $WIDTH x $HEIGHT, not at the board's ratio"
away
shoot_settled "$shots/board-corner-dragged.png"
echo "dragged by the corner to $WIDTH x $HEIGHT"

# 3. Asked from outside for 1200 x 1000 (there is no window manager here:
# the display takes the size as asked, as a frame drag would hand it over).
# The window keeps it; the view goes where the log says, at the ratio.
# (Moved to the screen's corner first, so that the whole window shows.)
xdotool windowmove "$wid" 0 0
e2e_wait_until 30 "the window in the screen's corner" eval '[ "$(xdotool getwindowgeometry "$wid" | sed -n "s/ *Position: \([0-9]*,[0-9]*\).*/\1/p")" = 0,0 ]' \
    || fail "the window did not move to the screen's corner"
taken=$(count_of "$log" " -- WINDOW -- Size taken")
xdotool windowsize "$wid" 1200 1000
e2e_wait_for "$log" " -- WINDOW -- Size taken: 1200 x 1000, the view laid out at the locked ratio: 1200 x 933 at 0, 33" 30 $((taken + 1)) \
    || fail "the program did not take the size asked from outside"
e2e_window_settles
[ "$WIDTH x $HEIGHT" = "1200 x 1000" ] || fail "asked for 1200 x 1000 the window is $WIDTH x $HEIGHT"
away
shoot_settled "$E2E_HOME/asked.png"
cp "$E2E_HOME/asked.png" "$shots/board-asked-1200x1000.png"
[ "$(identify -format '%w x %h' "$E2E_HOME/asked.png")" = "1200 x 1000" ] || fail "the picture of the window is not the whole window"
# Above and below the view only the window's ground shows (the resize
# corner aside, at the bottom right).
for strip in 1200x33+0+0 1160x34+0+966; do
    colours="$(convert "$E2E_HOME/asked.png" -crop "$strip" +repage -unique-colors -format '%w' info:)"
    [ "$colours" = 1 ] || fail "the strip $strip outside the board's view is not plain ground ($colours colours)"
done
convert "$E2E_HOME/asked.png" -crop 1200x933+0+33 +repage "$E2E_HOME/asked-view.png"
WIDTH=1200 HEIGHT=933
echo "asked for 1200 x 1000 from outside: the board's view $WIDTH x $HEIGHT inside it"
knobs_on_captions "$E2E_HOME/board-900.png" 900 700
knobs_on_captions "$E2E_HOME/asked-view.png" "$WIDTH" "$HEIGHT"

# The board's picture, fitted into the view below the 50 pixel top bar (10
# pixels in, proportions kept, centred), cut from both pictures and brought to
# one size, side by side for a person to look at (board-scaled-back.png),
# with the count of pixels that differ: the controls stand on the picture at
# both sizes, though the view's ratio changes as the top bar keeps its 50
# pixels; what differs is mostly the drawing of knobs and switches at
# another size.
board_picture() {
    local w="$2" h=$(($3 - 50)) geometry
    geometry="$(awk -v w="$w" -v h="$h" 'BEGIN {
        W = w - 20; H = h - 20; s = W / 911; if (H / 756 < s) s = H / 756
        pw = int(911 * s); ph = int(756 * s)
        printf "%dx%d+%d+%d", pw, ph, 10 + int((W - pw) / 2), 50 + 10 + int((H - ph) / 2) }')"
    convert "$1" -crop "$geometry" +repage -resize '800x664!' "$4"
}
board_picture "$E2E_HOME/board-900.png" 900 700 "$E2E_HOME/board-small.png"
board_picture "$E2E_HOME/asked-view.png" "$WIDTH" "$HEIGHT" "$E2E_HOME/board-large.png"
convert "$E2E_HOME/board-small.png" "$E2E_HOME/board-large.png" +append "$shots/board-scaled-back.png"
echo "the board at $WIDTH x $HEIGHT scaled back against 900 x 700: $(differing "$E2E_HOME/board-small.png" "$E2E_HOME/board-large.png") of 531200 pixels differ by a tenth"

stop
echo "window resize: screenshots in $shots"
