#!/usr/bin/env bash
# A cabinet patch file opened by a second start reaches the cabinet simulator
# (product 144, simulated): the running program reads it, uploads the filter
# data of its cabinet and room (the simulated device reassembles the chunks
# and checks them against the CRC announced in the upload's header), and
# answers the device's next request for the cabinet block with the file's
# values.
#
#   cabinet_file_reaches_device.sh APP HIDSIM_LIBRARY
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
e2e_setup

title="Tarnowick Pellmarch"
# The patch reading after identification ends before the file comes.
start_ready 144 "$E2E_HOME/sim"

# Values inside their ranges where the filters depend on them (cabinet,
# microphone, axis, room); the others chosen to be told apart.
patch="$E2E_HOME/Warm room.torvan"
cat >"$patch" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Sound CE="1" CS="1" LastModified="10/05/2022 09:16:38" FirmwareVersion="2">
  <Info>
    <Name>Warm room</Name>
    <Creator>Ann</Creator>
    <Genre>4</Genre>
    <SubGenre>-1</SubGenre>
    <SearchTags>warm</SearchTags>
    <About>For the end-to-end test</About>
  </Info>
  <Channels>
    <Channel_One>
      <Cab_One>5</Cab_One>
      <Mic_One>2</Mic_One>
      <Axis_One>1</Axis_One>
      <Level_One>101</Level_One>
      <Solo_One>0</Solo_One>
      <Mute_One>1</Mute_One>
      <PreAmp_Drive>44</PreAmp_Drive>
      <PreAmp_Valve>3</PreAmp_Valve>
      <PreAmp_Resonance>55</PreAmp_Resonance>
      <PreAmp_Presence>66</PreAmp_Presence>
    </Channel_One>
    <Master>
      <Level_Master>77</Level_Master>
    </Master>
  </Channels>
  <Room>
    <Room_Type>3</Room_Type>
    <Room_Level>88</Room_Level>
    <Room_Solo>0</Room_Solo>
    <Room_Mute>1</Room_Mute>
    <Room_Width>99</Room_Width>
  </Room>
  <EQs>
    <EQ_Master>
      <EQ_Master_Bypass>0</EQ_Master_Bypass>
      <EQ_Master_Low>13</EQ_Master_Low>
      <EQ_Master_LowMid>14</EQ_Master_LowMid>
      <EQ_Master_HighMid>15</EQ_Master_HighMid>
      <EQ_Master_High>16</EQ_Master_High>
      <EQ_Master_LowCut>17</EQ_Master_LowCut>
      <EQ_Master_HighCut>18</EQ_Master_HighCut>
      <EQ_Master_LowCutToggle>1</EQ_Master_LowCutToggle>
      <EQ_Master_HighCutToggle>0</EQ_Master_HighCutToggle>
    </EQ_Master>
  </EQs>
</Sound>
XML
# Cabinet id and the value the file gives it.
expected=(0:5 1:2 2:1 3:101 5:0 6:1 8:44 9:3 10:55 11:66 65:77 56:3 57:88 58:0 59:1 60:99
          74:0 70:13 73:14 77:15 81:16 67:17 83:18 66:1 82:0)

uploads_before=$(grep -c '^upload ' "$record" || true)
code=0
e2e_second_start "Warm room.torvan" || code=$?
[ "$code" -eq 0 ] || fail "second start ended with $code"
kill -0 "$pid" || fail "first start is gone"

e2e_wait_for "$record" "upload complete " 15 $((uploads_before + 1)) || fail "no complete upload"
if grep -q '^upload failed' "$record"; then
    fail "an upload failed its checks"
fi
upload_line=$(grep '^upload complete ' "$record" | tail -1)
# Two cabinet blocks of the short sets (12 sections: 4 x 12 + 1 words each)
# and a room block: far more than one chunk.
bytes=$(awk '{ print $3 }' <<<"$upload_line")
(( bytes > 2 * 49 * 4 )) || fail "upload of $bytes bytes is smaller than two cabinet blocks: $upload_line"

# The block goes to the device only when it asks.
if grep -q '^sent a9 00 00 3c ' "$record"; then
    fail "the cabinet block went out before the device asked for it"
fi
echo "raw ad" >>"$control"
e2e_wait_for "$record" "sent a9 3c 00 18 " 5 || fail "no cabinet block after the request"
[ "$(grep -c '^sent a9 00 00 3c ' "$record")" -eq 1 ] || fail "the first part of the block was not sent exactly once"

echo "cabinet" >>"$control"
e2e_wait_for "$record" "cabinet " 5 || fail "the simulator did not report its cabinet values"
read -r -a values <<<"$(grep '^cabinet ' "$record" | tail -1 | cut -d' ' -f2-)"
for pair in "${expected[@]}"; do
    id="${pair%%:*}" want="${pair##*:}"
    [ "${values[$id]}" = "$want" ] || fail "cabinet value $id is ${values[$id]}, the file says $want"
done

kill -TERM "$pid"
e2e_wait_exit "$pid" 10
echo "cabinet file uploaded ($upload_line) and its block sent on the device's request"
