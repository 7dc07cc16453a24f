#!/usr/bin/env bash
# Operations of several messages cut short by pulling the simulated cable at
# a chosen message (the simulator's "unplug-at N"), on the real binary:
#  1. product 1: a backup handed over by a second start, confirmed, unplugged
#     at the values of its third slot: the box names slots 1-2 written, slot 3
#     maybe incomplete, slots 4-6 not reached (restore-cut-box.png); the
#     device holds exactly that; after the re-plug the slots are read again
#     and the program shows the device's names;
#  2. product 1: the save-to-slot dialog into slot 5, unplugged between the
#     name and the values: the "Patch not saved" box says slot 5 may have the
#     new name with its old values (save-cut-box.png); the device holds that,
#     nothing is selected, and the re-plug reads the new name;
#  3. product 144: a cabinet patch (.torvan) handed over, its upload unplugged
#     after 4 of its messages: "Patch not loaded" (cabinet-cut-box.png), never
#     "Loaded"; after the re-plug nothing is sent again and the device keeps
#     its cabinet values.
#  4. product 1: the amplifier panel's dice clicked as the cable goes (its one
#     message never goes out): "Patch not loaded" names the random sound
#     (random-cut-box.png), the panel shows the device's sound again, and
#     after the re-plug the panel shows no sound until the device reports
#     its own, which is the one it had before the dice.
#  5. product 144: the same cabinet patch handed over and the program quit
#     while its upload runs (the device's writes slowed): the log tells the
#     quit, never a lost connection to plug in again.
# No step claims success for what did not arrive.
#
#   operations_cut_short.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
rm -f "$shots"/restore-cut-*.png "$shots"/save-cut-*.png "$shots"/cabinet-cut-*.png "$shots"/random-cut-*.png
e2e_setup

title="Tarnowick Pellmarch"

# A failure shows the application log without the messages.
E2E_FAIL_LOG_OMIT="SENDING message|PARSING message"
E2E_FAIL_LOG_LINES=60

# replug LAST_SLOT TIMES: the cable back in; identified and read once more.
replug() {
    echo "replug" >>"$control"
    e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 30 "$2" || fail "not identified again after the re-plug"
    e2e_wait_slots_read "$log" "$pid" "$1" "$2" 60 || fail "the slots were not read again after the re-plug"
    drawn
}

# shoot_box NAME SHOT: the box of that name, shot, then closed with its one button.
shoot_box() {
    window "$1"
    import -window "$win" "$shots/$2"
    press_return "$1"
}

# told LINE: the box's text, as the connection logs it, holds this line.
told() { grep -qF -- "$1" "$log" || fail "the box does not say: $1"; }

dash=$'\xe2\x80\x93'

# ---- 1. a backup restore cut at the values of its third slot ---------------
start_ready 1 "$E2E_HOME/p1"
main_width=$WIDTH
declare -A name_before values_before
for slot in 3 4 5 6; do
    name_before[$slot]="$(slot_line "$slot" name)"
    values_before[$slot]="$(slot_line "$slot" values)"
done

backup="$E2E_HOME/Six slots.btarnw"
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<Backup TIMESTAMP="1 Mar 2026 9:05:07" GENERATION="1" AMPRANGE="QX Series">'
    for slot in 1 2 3 4 5 6; do
        data=""
        for id in $(seq 0 43); do data+="$(( (id * 3 + slot * 7) % 128 )) "; done
        echo "  <PATCH patchNumber=\"$slot\" patchName=\"Restored $slot\" patchData=\"$data\"/>"
    done
    echo '</Backup>'
} >"$backup"
expected_values() {   # the backup's values of a slot, ids 1 to 43
    local id out=""
    for id in $(seq 1 43); do out+="$(( (id * 3 + $1 * 7) % 128 )) "; done
    echo "${out% }"
}

e2e_second_start "Six slots.btarnw" || fail "the second start failed"
window "^Load backup to amp\$"
# Name and values of slots 1 and 2, the name of slot 3; its values are the
# sixth message and never arrive.
arm unplug-at 6
press_return "^Load backup to amp\$"

e2e_wait_for "$log" "device disconnected while its values were sent" 30 || fail "the restore did not stop at the lost link"
shoot_box "^Backup not fully loaded\$" restore-cut-box.png
told "The connection to the device was lost while the backup was being loaded."
told "These slots were written: 1, 2."
told "Slot 3 may be incomplete: its name may have changed without its values."
told "These slots were not reached and keep their previous patches: 4${dash}6."
told "Plug the device in again and load the backup once more"
[ "$(count_of "$log" "HANDED FILE -- Loaded")" = 0 ] || fail "the backup was reported as loaded"

for slot in 1 2; do
    [ "$(slot_line $slot name)" = "Restored $slot" ] || fail "slot $slot was not restored"
    [ "$(slot_line $slot values)" = "$(expected_values $slot)" ] || fail "slot $slot does not hold the backup's values"
done
[ "$(slot_line 3 name)" = "Restored 3" ] || fail "slot 3 did not get its new name"
[ "$(slot_line 3 values)" = "${values_before[3]}" ] || fail "slot 3's values changed"
for slot in 4 5 6; do
    [ "$(slot_line $slot name)" = "${name_before[$slot]}" ] || fail "slot $slot was renamed"
done
lines_before_replug=$(wc -l <"$record")

replug 128 2
# The device's names as it holds them now, read again; nothing of the
# backup went out again.
read_names="$(grep -F " -- PATCHNAME -- Slot: " "$log")"
grep -qF "Slot: 3 - Name: Restored 3" <<<"$read_names" || fail "the program did not read slot 3's new name"
[ "$(grep -cF "Slot: 4 - Name: ${name_before[4]}" <<<"$read_names")" -ge 2 ] || fail "slot 4's name was not read again"
[ "$(tail -n +"$((lines_before_replug + 1))" "$record" | grep -c '^sent 02 0[23] ')" = 0 ] || fail "slots were written again after the re-plug"
import -window "$wid" "$shots/restore-cut-after-replug.png"
echo "restore: slots 1-2 written, slot 3 named only, 4-6 untouched; the box said so"

# ---- 2. a save to slot 5 cut between the name and the values ---------------
values5="$(slot_line 5 values)"
device_reports_sound
click_in "$wid" $((main_width / 2 + 175)) 25
window "^SAVE PATCH TO DEVICE\$"
click_in "$win" 187 77                     # "Save Patch to Device"
# The chooser and the dialog share the title: wait for the dialog's own size
# (the chooser, 375 x 208, may still be listed for a moment).
end=$((SECONDS + $(e2e_limit 10)))
while :; do
    win="$(xdotool search --onlyvisible --name "^SAVE PATCH TO DEVICE\$" | tail -1)"
    [ -n "$win" ] && eval "$(xdotool getwindowgeometry --shell "$win")"
    [ -n "$win" ] && [ "$WIDTH x $HEIGHT" = "350 x 221" ] && break
    (( SECONDS < end )) || fail "the save-to-slot dialog is ${WIDTH:-?} x ${HEIGHT:-?}"
    sleep 0.1
done
click_in "$win" 175 88
xdotool key ctrl+a
xdotool type --delay 30 "Cut Five"
# The proposed slot is the current one (1 after the re-plug): four steps up.
for _ in 1 2 3 4; do click_in "$win" 99 131; done
arm unplug-at 2
lines_before_save=$(wc -l <"$record")
click_in "$win" 135 195                    # Save

shoot_box "^Patch not saved\$" save-cut-box.png
told "The connection to the device was lost after slot 5 was given the name \"Cut Five\" and before its values were sent"
[ "$(slot_line 5 name)" = "Cut Five" ] || fail "slot 5 did not get the name that went out"
[ "$(slot_line 5 values)" = "$values5" ] || fail "slot 5's values changed"
[ "$(tail -n +"$((lines_before_save + 1))" "$record" | grep -c '^sent 02 01 ')" = 0 ] || fail "a slot was selected after the cut save"

replug 128 3
grep -qF "Slot: 5 - Name: Cut Five" "$log" || fail "the program did not read slot 5's name again"
echo "save: slot 5 named 'Cut Five' with its old values; the box said so"
stop

# ---- 3. a cabinet file on product 144 cut after 4 of its upload messages ----
start_ready 144 "$E2E_HOME/p144"
main_width=$WIDTH
echo cabinet >>"$control"
e2e_wait_for "$record" "cabinet " 5 || fail "the simulator did not report its cabinet values"
cabinet_before="$(grep '^cabinet ' "$record" | tail -1)"

patch="$E2E_HOME/Warm room.torvan"
cat >"$patch" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Sound CE="1" CS="1" LastModified="10/05/2022 09:16:38" FirmwareVersion="2">
  <Info><Name>Warm room</Name><Creator>Ann</Creator><Genre>4</Genre><SubGenre>-1</SubGenre><SearchTags>warm</SearchTags><About>cut</About></Info>
  <Channels>
    <Channel_One><Cab_One>5</Cab_One><Mic_One>2</Mic_One><Axis_One>1</Axis_One><Level_One>101</Level_One><Solo_One>0</Solo_One><Mute_One>1</Mute_One>
      <PreAmp_Drive>44</PreAmp_Drive><PreAmp_Valve>3</PreAmp_Valve><PreAmp_Resonance>55</PreAmp_Resonance><PreAmp_Presence>66</PreAmp_Presence></Channel_One>
    <Master><Level_Master>77</Level_Master></Master>
  </Channels>
  <Room><Room_Type>3</Room_Type><Room_Level>88</Room_Level><Room_Solo>0</Room_Solo><Room_Mute>1</Room_Mute><Room_Width>99</Room_Width></Room>
  <EQs><EQ_Master><EQ_Master_Bypass>0</EQ_Master_Bypass><EQ_Master_Low>13</EQ_Master_Low><EQ_Master_LowMid>14</EQ_Master_LowMid>
    <EQ_Master_HighMid>15</EQ_Master_HighMid><EQ_Master_High>16</EQ_Master_High><EQ_Master_LowCut>17</EQ_Master_LowCut>
    <EQ_Master_HighCut>18</EQ_Master_HighCut><EQ_Master_LowCutToggle>1</EQ_Master_LowCutToggle><EQ_Master_HighCutToggle>0</EQ_Master_HighCutToggle></EQ_Master></EQs>
</Sound>
XML

# The upload's header and three chunks go out; the fifth message fails.
arm unplug-at 5
uploads_before=$(grep -c '^sent aa ' "$record" || true)
e2e_second_start "Warm room.torvan" || fail "the second start failed"

shoot_box "^Patch not loaded\$" cabinet-cut-box.png
told "The connection to the device was lost while the patch \"Warm room\" was being sent, so it did not reach the device."
[ "$(count_of "$log" "HANDED FILE -- Loaded")" = 0 ] || fail "the cut cabinet file was reported as loaded"
[ "$(count_of "$log" "reached the device")" = 0 ] || fail "the cut cabinet file was reported as reached"
[ "$(grep -c '^sent aa ' "$record")" = $((uploads_before + 1)) ] || fail "the upload did not begin once"
[ "$(grep -c '^sent ac ' "$record")" = 3 ] || fail "not exactly three chunks went out"
if grep -q '^upload complete' "$record"; then fail "the device took a whole upload"; fi

lines_before_replug=$(wc -l <"$record")
# A file sent again would go out once the device is identified, before the
# slots have been read and the main window's picture holds (replug waits for
# both).
replug 3 2
after="$(tail -n +"$((lines_before_replug + 1))" "$record" | grep '^sent ' || true)"
if grep -qE '^sent (aa|ac|a9) ' <<<"$after"; then fail "the cabinet file was sent again after the re-plug"; fi
echo cabinet >>"$control"
e2e_wait_for "$record" "cabinet " 5 2 || fail "the simulator did not report its cabinet values"
[ "$(grep '^cabinet ' "$record" | tail -1)" = "$cabinet_before" ] || fail "the device's cabinet values changed"
import -window "$wid" "$shots/cabinet-cut-after-replug.png"
stop
echo "cabinet file: cut after 4 messages, reported as not loaded, nothing sent again"

# ---- 4. the amplifier dice as the cable goes -------------------------------
# shown: the amplifier panel's last line of shown values, without its time.
shown() { grep -F " -- AMP PANEL -- Shows " "$log" | tail -1 | sed -e 's/.* -- Shows //' -e 's/ at [0-9]*$//'; }
start_ready 1 "$E2E_HOME/p1-dice"
echo "sound" >>"$control"      # the device reports its sound, as when a slot is chosen on it
e2e_wait_for "$log" " -- AMP PANEL -- Shows " 30 || fail "the amplifier panel showed no values"
sound_before="$(shown)"
[ -n "$sound_before" ] || fail "the amplifier panel showed no values"
shows_before=$(count_of "$log" " -- AMP PANEL -- Shows ")
arm unplug-at 1
# The dice sits at the top right of the amplifier panel, which spans the
# window below the 50 pixel top bar (every start is without the library).
# Clicked again only when the program's trace shows it did not take the press.
e2e_click_taken "$wid" $((WIDTH - 35)) 75
shoot_box "^Patch not loaded\$" random-cut-box.png
told "The connection to the device was lost while the patch \"Random sound\" was being sent, so it did not reach the device."
[ "$(count_matching "$record" '^sent 03 01 00 2b ')" = 0 ] || fail "the random sound reached the device"
# The values put back are what the panel shows last (it may have shown the
# random ones in between, or the not-connected view may have come first).
e2e_wait_for "$log" " -- AMP CONNECTION -- Disconnecting... " 30 || fail "the lost link was not noticed"
# Once the link has gone the panel may show no sound, as a new link does.
if (( $(count_of "$log" " -- AMP PANEL -- Shows ") > shows_before )); then
    case "$(shown)" in
        "$sound_before"|"no sound") ;;
        *) fail "the panel kept the random sound: $(shown)" ;;
    esac
fi

replug 128 2
# A new link shows no sound until the device reports the one it plays.
[ "$(shown)" = "no sound" ] || fail "after the re-plug the panel shows $(shown) before the device reported its sound"
shows_before=$(count_of "$log" " -- AMP PANEL -- Shows ")
echo "sound" >>"$control"
e2e_wait_for "$log" " -- AMP PANEL -- Shows " 30 $((shows_before + 1)) || fail "the panel did not follow the device's report after the re-plug"
[ "$(shown)" = "$sound_before" ] || fail "after the re-plug the panel shows $(shown), not the device's $sound_before"
import -window "$wid" "$shots/random-cut-after-replug.png"
stop
echo "dice: the random sound did not go out, the box said so, the panel shows the device's sound once it reports it"

# ---- 5. a quit while a cabinet patch's upload runs ----------------------------
start_ready 144 "$E2E_HOME/p144-quit"
# Each message the device takes waits a second, so the upload (some 25
# messages) is still on its way when the quit comes, however loaded the
# machine.
arm write-delay 1000
chunks_before=$(count_matching "$record" '^sent ac ')
e2e_second_start "Warm room.torvan" || fail "the second start failed"
e2e_wait_for "$record" "sent ac " 30 $((chunks_before + 2)) || fail "the cabinet patch's upload did not begin"
stop
[ "$(count_of "$log" 'Cabinet patch "Warm room" did not reach the device whole: the program was quit while it was being sent')" = 1 ] \
    || fail "the quit during the upload was not logged as the quit"
if grep -qF "was lost while the patch \"Warm room\" was being sent" "$log"; then fail "the quit was told as a lost connection"; fi
[ "$(count_of "$log" "HANDED FILE -- Loaded")" = 0 ] || fail "the cabinet patch cut by the quit was reported as loaded"
echo "cabinet patch: a quit during its upload was logged as the quit"
