#!/usr/bin/env bash
# The effects row below the amp panel, with the unmodified application and
# the simulated device preloaded in place of the hidapi library:
#  1. products 1, 16, 18 and 32 show the amp panel with its row of pedals
#     (the noise gate only on 18; on 32 a bass voice puts the distortion in
#     the reverb's place), each pedal with the effect type of the device's
#     sound; a screenshot of each;
#  2. a pedal's foot switch clicked reaches the device as the exact 0x03
#     message; the device switching it back moves the pedal and nothing
#     goes back;
#  3. the tuner's switch turns the device's tuner on ([0x08, 17, 0, 1, 1]);
#     strings plucked on the device move the dial (screenshot of a note);
#     switched off, the device reports its sound without the voice and the
#     program sends the voice again;
#  4. the dice sends the whole sound once, every effect value inside its
#     range and every other value as it was;
#  5. unplugged and plugged in again, the row shows no sound until the
#     device reports the one it plays, then the row is back.
#
#   effects_row.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

# Every wait below is for something the device or the program records, with
# a generous bound: on a loaded machine the program may take many seconds to
# act on a click, and a passing run never waits that long.
crop() { convert "$1" -crop "$2" +repage "$3"; }

# row_geometry PEDALS: the effects row below the amp panel (the lower two
# thirds of the room left of the 310 pixel patches panel or compact cabinet
# panel, below the 50 pixel
# top bar) and its centred pedals, 160 x 375 with 6 pixels on either side,
# all narrowed alike when the row is too narrow for them.
row_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    local n="$1"
    row_w=$((WIDTH - 310))
    local views_h=$((HEIGHT - 50))
    local amp_h
    amp_h=$(awk -v h="$views_h" 'BEGIN { printf "%d", h * 0.33 }')
    row_y=$((50 + amp_h))
    row_h=$((views_h - amp_h))
    pedal_w=$(awk -v w="$row_w" -v n="$n" 'BEGIN { p = w / n - 12; if (p > 160) p = 160; printf "%d", p }')
    first_x=$(awk -v w="$row_w" -v n="$n" -v p="$pedal_w" 'BEGIN { printf "%d", (w - n * (p + 12)) / 2 + 6 }')
    pedal_y=$((row_y + (row_h - 375) / 2))
}
pedal_x() { echo $((first_x + $1 * (pedal_w + 12))); }
# The foot switch of pedal I (its centre, 46 pixels above the pedal's bottom).
switch_at() { echo "$(( $(pedal_x "$1") + pedal_w / 2 )) $((pedal_y + 375 - 46))"; }
pedal_crop() { crop "$1" "${pedal_w}x375+$(pedal_x "$2")+${pedal_y}" "$3"; }

#===============================================================================
# 1. The row of each product.
for product in 1 16 32 18; do
    start "$product"
    e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 15
    e2e_wait_ready "$pid" || fail "the patches were not read, or the reading's window stayed"
    # Every start is without the library; product 18's compact cabinet
    # panel takes the same 310 pixels, the others get the library.
    [ "$product" = 18 ] || show_library
    echo "sound" >>"$control"
    e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 1 " 10
    shoot_settled "$shots/e3-product$product-amp-and-effects.png"
    # A device's own sound holds types its pedals list: each shows one.
    if grep -F "from the device is not in the list" "$log"; then
        fail "a pedal of product $product got a type it has no entry for"
    fi

    if [ "$product" = 32 ]; then
        # Voice 10 is the first bass voice: the distortion takes the reverb's place.
        row_geometry 4
        pedal_crop "$shots/e3-product32-amp-and-effects.png" 3 "$run/reverb.png"
        echo "knob 1 10" >>"$control"
        e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 5 " 30
        shoot_settled "$shots/e3-product32-bass-voice.png" "$shots/e3-product32-amp-and-effects.png"
        pedal_crop "$shots/e3-product32-bass-voice.png" 3 "$run/distortion.png"
        changed=$(differing "$run/reverb.png" "$run/distortion.png")
        (( changed * 20 > pedal_w * 375 )) || fail "the bass voice did not change the last pedal ($changed pixels)"
        stop
        continue
    fi
    [ "$product" = 18 ] || stop
done

#===============================================================================
# Product 18 goes on: five pedals, tuner first, reverb last.
row_geometry 5
tuner=0 reverb=4

# 2. The reverb's switch: on in the device's sound, clicked off.
read -r sx sy <<<"$(switch_at $reverb)"
before=$(count_of "$record" "sent 03 ")
click_at "$sx" "$sy"
e2e_wait_for "$record" "sent 03 11 00 01 00 " 30
(( $(count_of "$record" "sent 03 ") - before == 1 )) || fail "the foot switch sent more than its parameter"
away
shoot "$run/reverb-off.png"

# ... switched on again on the device: the pedal follows, nothing goes back.
before=$(count_of "$record" "sent ")
echo "knob 17 1" >>"$control"
e2e_wait_for "$record" "knob 17 1 at " 30
shoot_settled "$run/reverb-on.png" "$run/reverb-off.png"
(( $(count_of "$record" "sent ") == before )) || fail "the pedal echoed a device value"
pedal_crop "$run/reverb-off.png" $reverb "$run/reverb-off-pedal.png"
pedal_crop "$run/reverb-on.png" $reverb "$run/reverb-on-pedal.png"
moved=$(differing "$run/reverb-off-pedal.png" "$run/reverb-on-pedal.png")
(( moved > 200 )) || fail "the reverb pedal did not follow the device ($moved pixels changed)"

# 3. The tuner. The voice is 4 on the device first.
echo "knob 1 4" >>"$control"
e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE 5 " 30
read -r tx ty <<<"$(switch_at $tuner)"
click_at "$tx" "$ty"
e2e_wait_for "$record" "sent 08 11 00 01 01 " 30
away
shoot_settled "$run/tuner-on.png"

# The device has the note once it records it; the program draws it when its
# report comes: each picture is the first that holds with the tuner pedal
# changed since the last, not merely any part of the window.
tuner_area="${pedal_w}x375+$(pedal_x $tuner)+${pedal_y}"
echo "pluck 6 50" >>"$control"            # an A, in tune
e2e_wait_for "$record" "tuner heard 6 50" 30
shoot_settled "$shots/e3-tuner-note-in-tune.png" "$run/tuner-on.png" "$tuner_area"
echo "pluck 6 62" >>"$control"            # 12 cents sharp
e2e_wait_for "$record" "tuner heard 6 62" 30
shoot_settled "$shots/e3-tuner-note-sharp.png" "$shots/e3-tuner-note-in-tune.png" "$tuner_area"
for f in "$run/tuner-on.png" "$shots/e3-tuner-note-in-tune.png" "$shots/e3-tuner-note-sharp.png"; do
    pedal_crop "$f" $tuner "$run/$(basename "$f" .png)-pedal.png"
done
note=$(differing "$run/tuner-on-pedal.png" "$run/e3-tuner-note-in-tune-pedal.png")
needle=$(differing "$run/e3-tuner-note-in-tune-pedal.png" "$run/e3-tuner-note-sharp-pedal.png")
echo "tuner pixels changed: note $note, needle $needle"
(( note > 100 )) || fail "the note did not show on the tuner"
(( needle > 20 )) || fail "the needle did not move"

# Off: the device reports its sound with the voice lost; the voice goes back.
before=$(count_of "$record" "sent 03 01 00 01 04 ")
click_at "$tx" "$ty"
e2e_wait_for "$record" "sent 08 11 00 01 00 " 30
e2e_wait_for "$record" "sent 03 01 00 01 04 " 30 $((before + 1))
drawn   # a second voice message would have gone before the picture holds
(( $(count_of "$record" "sent 03 01 00 01 04 ") == before + 1 )) || fail "the voice was sent more than once"
echo "pluck 6 50" >>"$control"
e2e_wait_for "$record" "tuner off, not heard 6 50" 30
away

# 4. The dice at the row's top right.
before=$(count_of "$record" "sent 03 01 00 2b ")
click_at $((row_w - 35)) $((row_y + 25))
e2e_wait_for "$record" "sent 03 01 00 2b " 30 $((before + 1))
line=$(grep -F "sent 03 01 00 2b " "$record" | tail -1)
read -r -a bytes <<<"${line#*sent 03 01 00 2b }"
# The device's sound: the value of id k is 3 (k - 1), but for the voice (4),
# the VXT valve (3), the VXT switch (off) and the noise gate's switch (on);
# the reverb was switched on again.
for ((id = 1; id <= 43; id++)); do
    v=$((16#${bytes[$((id - 1))]}))
    case $id in
        15|16|17) lo=0 hi=1 ;;
        18|23|29) lo=0 hi=3 ;;
        19|24|30) lo=0 hi=31 ;;
        20|22|25|31) lo=0 hi=127 ;;
        21|26|32) lo=10 hi=127 ;;
        27) lo=0 hi=255 ;;
        28) lo=0 hi=7 ;;
        1) lo=4 hi=4 ;;
        8) lo=3 hi=3 ;;
        14) lo=0 hi=0 ;;
        40) lo=1 hi=1 ;;
        *) lo=$((3 * (id - 1))) hi=$lo ;;
    esac
    (( v >= lo && v <= hi )) || fail "the dice sent $v for id $id (expected $lo to $hi)"
done
time=$(( 16#${bytes[27]} * 256 + 16#${bytes[26]} ))
(( time >= 100 && time < 1000 )) || fail "the dice sent a delay time of $time ms"
shoot_settled "$run/before-unplug.png"

# 5. Unplugged and plugged in again.
echo "unplug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Disconnecting... " 30
shoot_settled "$run/unplugged.png" "$run/before-unplug.png"
blank=$(count_of "$log" " -- AMP PANEL -- Shows no sound")
echo "replug" >>"$control"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 10 2
e2e_wait_ready "$pid" 2 || fail "the patches were not read again, or the reading's window stayed"
# Plugged in again, the views show no sound until the device reports the
# one it plays (the sound the dice sent it); then the row shows it again.
e2e_wait_for "$log" " -- AMP PANEL -- Shows no sound" 10 $((blank + 1))
shown=$(count_of "$log" " -- AMP PANEL -- Shows VOICE ")
echo "sound" >>"$control"
e2e_wait_for "$log" " -- AMP PANEL -- Shows VOICE " 10 $((shown + 1))
shoot_settled "$shots/e3-product18-replugged.png" "$run/unplugged.png"
row_crop() { crop "$1" "${row_w}x${row_h}+0+${row_y}" "$2"; }
row_crop "$run/before-unplug.png" "$run/row-before.png"
row_crop "$run/unplugged.png" "$run/row-unplugged.png"
row_crop "$shots/e3-product18-replugged.png" "$run/row-replugged.png"
area=$((row_w * row_h))
covered=$(differing "$run/row-before.png" "$run/row-unplugged.png")
back=$(differing "$run/row-before.png" "$run/row-replugged.png")
echo "row pixels changed: unplugged $covered, re-plugged $back of $area"
(( covered * 20 > area )) || fail "the not-connected view did not cover the row"
(( back * 50 < area )) || fail "the row did not come back as it was ($back of $area pixels differ)"
stop

echo "effects row of products 1, 16, 18 and 32: screenshots in $shots"
