#!/usr/bin/env bash
# The delay pedal's TAP with the keys, on the real binary with the simulated
# device (product 18: delay times from 100 to 1000 ms; the pedals in the
# order tuner, noise gate, modulation, delay, reverb, so the second TAP that
# Tab reaches is the delay's):
#  1. Space pressed at a steady rate faster than the shortest time: the first
#     press, long after any tap, sends the longest time (1000 ms: e8 03), the
#     second the shortest (100 ms: 64 00), the third the same time again,
#     which sends nothing;
#  2. Return the same, as the foot switch takes Return;
#  3. Space held down: the server's repeats reach the button, and only the
#     press taps (the longest time; a repeat would send the shortest);
#  4. Space at a steady 400 ms: the time sent is that rhythm's, as the
#     program times the keys when they reach it (within the lateness a busy
#     machine adds, so this one is checked within a band);
#  5. in Spanish, French and Portuguese Space taps alike.
# Pictures: tap-keys-<language>.png, the delay pedal after its taps.
#
#   tap_by_keys.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_OMIT=" -- HID -- "

own='^(07 |02 06 00 00 |08 )'

# expect_times N MESSAGE...: the edits after the first N messages are exactly
# the time MESSAGEs (both time bytes), in order, and nothing more comes.
expect_times() {
    local first="$1" m; shift
    local heads=()
    for m in "$@"; do heads+=("$(echo "$m" | cut -d' ' -f1-5)"); done
    expect_sends "$first" "${heads[@]}"
    local got want
    got="$(grep -F "sent " "$record" | tail -n +"$((first + 1))" | cut -d' ' -f2-7 | grep -F "03 1b 00 02 " || true)"
    want="$(printf '%s\n' "$@")"
    [ "$got" = "$want" ] || fail "$(printf 'expected the times:\n%s\ngot:\n%s' "$want" "$got")"
}
longest="03 1b 00 02 e8 03"
shortest="03 1b 00 02 64 00"

# to_delay_tap: Tab until the keys reach the second TAP of the main window.
to_delay_tap() {
    tab_until "$wid" "TapButton in \"$title\"" 120
    local moved
    moved=$(keys_to_count)
    key_to "$wid" Tab
    e2e_wait_until 20 "the keys moving on" eval '(( $(keys_to_count) > moved ))' || fail "Tab moved no keys"
    tab_until "$wid" "TapButton in \"$title\"" 20
}

# rest: a pause longer than the pedal's longest time, so that the next tap
# counts from nothing: the rhythm under test, not a wait for a result.
rest() { sleep 1.2; }

# taps KEY COUNT DELAY_MS: presses KEY COUNT times, DELAY_MS apart, and waits
# until the program has taken them all.
taps() {
    local before
    before=$(key_count)
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    # shellcheck disable=SC2046
    xdotool key --delay "$3" $(for _ in $(seq "$2"); do echo "$1"; done)
    e2e_wait_until 20 "$2 presses of $1" keys_since "$before" "$2" || fail "the program did not take $2 presses of $1"
}

# pedal_shot FILE: the delay pedal's part of the main window (the fourth of
# five 160 x 375 pedals centred in the room left of the 310 pixel cabinet
# panel, in the lower two thirds below the bar).
pedal_shot() {
    local row_w=$((WIDTH - 310)) views_h=$((HEIGHT - 50))
    local amp_h=$((views_h * 33 / 100))
    local pedal_x=$(( (row_w - 5 * 172) / 2 + 6 + 3 * 172 ))
    local pedal_y=$((50 + amp_h + (views_h - amp_h - 375) / 2))
    shoot_settled "$E2E_HOME/main.png"
    convert "$E2E_HOME/main.png" -crop "172x375+$((pedal_x - 6))+$pedal_y" +repage "$1"
}

start_ready 18
to_delay_tap

# ---- 1. Space at a steady rate past the fastest ------------------------------
first=$(sent_count)
taps space 3 10
expect_times "$first" "$longest" "$shortest"
pedal_shot "$shots/tap-keys-english.png"

# ---- 2. Return the same -------------------------------------------------------
rest
first=$(sent_count)
taps Return 3 10
expect_times "$first" "$longest" "$shortest"
[[ "$(keys_at)" == *"TapButton in \"$title\""* ]] || fail "Return moved the keys away from TAP: $(keys_at)"

# ---- 3. Space held: its repeats tap nothing ------------------------------------
rest
first=$(sent_count)
from=$(key_count)
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool keydown space
# The press and three of the server's repeats reach TAP before it is let go.
e2e_wait_until 20 "the held Space repeating into TAP" keys_since "$from" 4 \
    || { xdotool keyup space; fail "the held Space did not repeat into the program"; }
xdotool keyup space
expect_times "$first" "$longest"

# ---- 4. Space at a steady 400 ms ----------------------------------------------
rest
first=$(sent_count)
taps space 3 400
# The first tap, after the rest, gives the longest time, which the held
# Space left: only the rhythm's times are sent.
e2e_wait_until 20 "the tapped times" eval '(( $(edits_since "$first" | grep -c . || true) >= 1 ))' \
    || fail "three taps 400 ms apart sent nothing"
drawn
sent="$(grep -F "sent " "$record" | tail -n +"$((first + 1))" | cut -d' ' -f2-7 | grep -vE "$own" || true)"
while read -r message; do
    [[ "$message" == "03 1b 00 02 "* ]] || fail "a tap sent something else than a time: $message"
done <<<"$sent"
last="$(echo "$sent" | tail -1)"
ms=$(( 0x$(echo "$last" | cut -d' ' -f6) * 256 + 0x$(echo "$last" | cut -d' ' -f5) ))
(( ms >= 395 && ms <= 400 + $(e2e_limit 150) )) || fail "taps 400 ms apart set the time to $ms ms: $sent"
stop

# ---- 5. the other languages --------------------------------------------------
languages=("" english spanish french portuguese)
for index in 2 3 4; do
    e2e_language "$index"
    start 18 "$E2E_HOME/language-$index"
    e2e_wait_for "$log" " -- Showing: ampPanel, effects" 60 || fail "${languages[$index]}: no amplifier panel"
    e2e_wait_ready "$pid" || fail "${languages[$index]}: the patches were not read, or the reading's window stayed"
    e2e_window_settles
    drawn
    to_delay_tap
    first=$(sent_count)
    taps space 3 10
    expect_times "$first" "$longest" "$shortest"
    pedal_shot "$shots/tap-keys-${languages[$index]}.png"
    stop
done

echo "TAP took Space and Return as taps, one per press, and sent the tapped times; a held Space tapped once"
