#!/usr/bin/env bash
# Draws the application's bitmap images into resources/images/ with
# ImageMagick: the splash screen (700 x 398, with alpha) and the dice strip of
# the random button (100 x 600: six square frames, one to six pips).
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
