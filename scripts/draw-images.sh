#!/usr/bin/env bash
# Draws the application's bitmap images into resources/images/ with
# ImageMagick: the splash screen (700 x 398, with alpha), the dice strip of
# the random button (100 x 600: six square frames, one to six pips) and the
# board's front (911 x 756), under whose markings the board view places its
# knobs and switches, and the five-button footcontroller (4706 x 1371).
# Run it again after changing a drawing; the PNG files are committed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/resources/images"
fonts="$root/resources/fonts"
mkdir -p "$out"

# Splash screen: a near-black card with a red rule and the word mark.
convert -size 700x398 xc:none \
    -fill '#231f20' -stroke '#575556' -strokewidth 2 -draw 'roundrectangle 1,1 698,396 18,18' \
    -stroke none -fill '#d80a2e' -draw 'rectangle 60,250 640,256' \
    -fill white -font "$fonts/Jost-700-Bold.ttf" -pointsize 96 -gravity north -annotate +0+110 'PELLMARCH' \
    -font "$fonts/Jost-400-Book.ttf" -pointsize 26 -annotate +0+280 'AMPLIFIER EDITOR' \
    -depth 8 -define png:color-type=6 "$out/PellmarchSplashScreen.png"

# Dice: pip positions on a 100 x 100 face.
declare -A pips=(
    [1]="50,50"
    [2]="28,28 72,72"
    [3]="26,26 50,50 74,74"
    [4]="28,28 72,28 28,72 72,72"
    [5]="26,26 74,26 50,50 26,74 74,74"
    [6]="28,24 72,24 28,50 72,50 28,76 72,76"
)
frames=()
for n in 1 2 3 4 5 6; do
    draw="roundrectangle 8,8 91,91 14,14"
    args=(-size 100x100 xc:none -fill none -stroke white -strokewidth 6 -draw "$draw" -stroke none -fill white)
    for p in ${pips[$n]}; do
        x="${p%,*}"; y="${p#*,}"
        args+=(-draw "circle $x,$y $((x + 8)),$y")
    done
    frame="$(mktemp --suffix=.png)"
    convert "${args[@]}" "$frame"
    frames+=("$frame")
done
convert "${frames[@]}" -append +repage -depth 8 -define png:color-type=6 "$out/dice.png"
rm -f "${frames[@]}"

# The board's front. The view draws it fitted into its area and centres its
# controls on six columns 120 px apart from x = 70 (in this picture's
# pixels), on the rows y = 124 (paired BALANCED switches), 212 (input
# levels), 317 (TO ALL, x = 134), 437 (USB IN), 542 (output levels) and 659
# (lower BALANCED switches, columns 2, 4 and 6). The markings stay clear of
# those places: captions sit between the rows, section names at the right.
col() { echo $((70 + 120 * ($1 - 1))); }
board=(-size 911x756 xc:none
    -fill '#2b2728' -stroke '#575556' -strokewidth 3 -draw 'roundrectangle 2,2 908,753 22,22'
    -stroke '#575556' -strokewidth 2
    -draw 'line 736,20 736,736'
    -draw 'line 14,372 722,372' -draw 'line 14,600 722,600' -draw 'line 750,372 896,372' -draw 'line 750,600 896,600'
    -stroke none -fill '#d80a2e' -draw 'rectangle 752,112 894,116')
# Brackets over each pair of inputs whose BALANCED switches move together.
for k in 1 2 3; do
    l=$(col $((2 * k - 1))); r=$(col $((2 * k)))
    board+=(-stroke white -strokewidth 2 -fill none -draw "polyline $l,92 $l,82 $r,82 $r,92")
done
board+=(-stroke none -fill white -font "$fonts/Jost-500-Medium.ttf" -pointsize 17 -gravity northwest)
for k in 1 2 3; do
    l=$(col $((2 * k - 1)))
    board+=(-annotate "+$((l + 28))+54" "IN $((2 * k - 1)) - $((2 * k))")
done
for n in 1 2 3 4 5 6; do
    board+=(-annotate "+$(( $(col "$n") - 20 ))+244" "IN $n")
done
for n in 1 2 3 4; do
    board+=(-annotate "+$(( $(col "$n") - 26 ))+380" "OUT $n")
done
for k in 1 2 3; do
    board+=(-annotate "+$(( $(col $((2 * k))) - 40 ))+606" "OUT $((2 * k - 1)) - $((2 * k))")
done
board+=(-font "$fonts/Jost-700-Bold.ttf" -pointsize 40 -fill white -annotate +756+58 'ORLAN'
    -font "$fonts/Jost-400-Book.ttf" -pointsize 17 -fill '#b0aeae' -annotate +758+124 'VADA ZUDIR IZOR'
    -font "$fonts/Jost-500-Medium.ttf" -pointsize 20 -fill white
    -annotate +756+200 'INPUT' -annotate +756+224 'LEVELS'
    -annotate +756+306 'ROUTING'
    -annotate +756+424 'USB' -annotate +756+448 'PLAYBACK'
    -annotate +756+530 'OUTPUT' -annotate +756+554 'LEVELS'
    -annotate +756+648 'OUTPUT' -annotate +756+672 'MODE')
convert "${board[@]}" -depth 8 -define png:color-type=6 "$out/OrlanVadaZudirIzor.png"

# The five-button footcontroller, seen from above. The settings dialog draws
# it 820 pixels wide (a scale of about 0.174) and puts its four function
# boxes under the switches at x = 430, 1406, 3157 and 4190 of this picture;
# the middle switch (x = 2280) is the fixed one between the two pairs. The
# word at the top right ends where the red rule ends, clear of the frame.
foot=(-size 4706x1371 xc:none
    -fill '#2b2728' -stroke '#575556' -strokewidth 12 -draw 'roundrectangle 10,150 4695,1200 90,90'
    -stroke none -fill '#d80a2e' -draw 'rectangle 120,380 4586,398'
    -fill white -font "$fonts/Jost-700-Bold.ttf" -pointsize 150 -gravity northwest -annotate +140+155 'VK-21'
    -font "$fonts/Jost-400-Book.ttf" -pointsize 90 -fill '#b0aeae' -gravity northeast -annotate +160+180 'FOOTCONTROLLER')
for x in 430 1406 2280 3157 4190; do
    foot+=(-fill '#575556' -stroke white -strokewidth 14 -draw "circle $x,800 $((x + 230)),800"
        -fill '#231f20' -stroke '#b0aeae' -strokewidth 10 -draw "circle $x,800 $((x + 150)),800"
        -stroke none -fill '#d80a2e' -draw "circle $x,520 $((x + 45)),520")
done
convert "${foot[@]}" -depth 8 -define png:color-type=6 "$out/TesselFootController.png"
