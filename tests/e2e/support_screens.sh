#!/usr/bin/env bash
# The support screens in the real application:
#  1. the feedback form, opened from the settings page, sends one issue to a
#     loopback issue tracker set in the settings (issuesUrl and the token):
#     a POST to the issues path with "Authorization: token ...", JSON whose
#     title and body carry what was typed; the thanks box follows; the token
#     never reaches the log. The tracker leaves the first request unanswered:
#     its bar moves meanwhile (u4-feedback-sending.png and a later picture,
#     u4-feedback-sending-later.png, differ); Escape in the focused "Sending
#     Feedback" window cancels it and the form comes back as it was typed;
#     the second Send goes through;
#  2. "CAN'T CONNECT?" starts the troubleshooter: its first step shows, Escape
#     ends it; a device plugged in while a step shows closes it;
#  3. the factory test screens, shown by their flag (PELLMARCH_FACTORY_SCREEN)
#     with the simulated device: "Test Mode" on product 128 sends the test
#     command 0x0E with its CRC (the simulated device checks it), "TEST MODE"
#     on product 144 sets cabinet parameter 28.
# Screenshots go to SHOTS_DIR: u4-feedback-form.png, u4-feedback-sending.png,
# u4-feedback-sending-later.png, u4-feedback-thanks.png,
# u4-troubleshooter-step1.png, u4-dovane-test.png, u4-brellmor-test.png.
#
#   support_screens.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
here="$(cd "$(dirname "$0")" && pwd)"
e2e_setup

title="Tarnowick Pellmarch"
token="ghp_e2eToken0123456789abcdefABCDEF0123456"
issues_path="/repos/TarnowickDigitalTeam/WendlebryReleases/issues"

E2E_FAIL_RECORD_LINES=0

# leftmost_bright FILE Y: the x of the first bright pixel of row Y inside the
# window's 4-pixel border (a button's left edge).
leftmost_bright() {
    convert "$1" -crop "x1+0+$2" +repage -colorspace Gray -threshold 60% txt:- \
        | awk -F'[,:]' '$1 >= 8 && /#FFFFFF|white/ && x == "" { x = $1 } END { print x }'
}

# start_app NAME ENV...: starts the program with the simulator and waits for its window.
start_app() {
    local name="$1"; shift
    e2e_sim_files "$E2E_HOME/$name"
    env "$@" PELLMARCH_SIM_RECORD="$record" PELLMARCH_SIM_CONTROL="$control" LD_PRELOAD="$sim" "$app" >"$log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    e2e_wait_window "^$title\$" 60 || fail "no main window"
    e2e_main_window
}

# ---- 1. Feedback form -------------------------------------------------------
python3 "$here/issue_tracker_stub.py" "$E2E_HOME/port" "$E2E_HOME/requests.jsonl" hang-first &
E2E_PIDS+=("$!")
e2e_wait_until 30 "the stand-in tracker's port" test -s "$E2E_HOME/port" || fail "the stand-in tracker did not start"
port="$(cat "$E2E_HOME/port")"

mkdir -p "$XDG_CONFIG_HOME/Pellmarch"
cat > "$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="issuesUrl" val="http://127.0.0.1:$port$issues_path"/>
  <VALUE name="issueTrackerToken" val="$token"/>
  <VALUE name="supportEmail" val="help@example.net"/>
</PROPERTIES>
XML

# No device at first; the simulator reads the control file when it starts.
e2e_sim_files "$E2E_HOME/feedback"; echo "unplug" > "$control"
PELLMARCH_SIM_PRODUCTS=1 PELLMARCH_SIM_RECORD="$record" PELLMARCH_SIM_CONTROL="$control" LD_PRELOAD="$sim" "$app" >"$log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
e2e_wait_window "^$title\$" 60 || fail "no main window"
e2e_main_window
e2e_wait_for "$log" " -- VIEWS -- Showing: notConnectedView" 30 || fail "the not-connected view did not show"
drawn
eval "$(xdotool getwindowgeometry --shell "$wid")"
W=$WIDTH; H=$HEIGHT

# The gear at the top bar's right end opens the side panel; its "Settings
# and Feedback" button stands at the bottom, its middle 48 pixels up.
for attempt in 1 2 3 4 5; do
    click_in "$wid" $((W - 35)) 25   # holds once the side panel has slid in
    click_in "$wid" $((W - 310 + 150)) $((H - 48))
    e2e_wait_window "^SETTINGS AND FEEDBACK\$" 5 && break
done
settings_wid="$(xdotool search --onlyvisible --name "^SETTINGS AND FEEDBACK\$" | head -1)"
[ -n "$settings_wid" ] || fail "the settings page did not open"
eval "$(xdotool getwindowgeometry --shell "$settings_wid")"
# The page (310 x 325) sits 60 pixels above the window's bottom; the
# feedback button's middle is 25 pixels above the page's bottom.
click_in "$settings_wid" $((WIDTH / 10 + 155)) $((HEIGHT - 60 - 25))
e2e_wait_window "^SEND FEEDBACK\$" 10 || fail "the feedback form did not open"
form_wid="$(xdotool search --onlyvisible --name "^SEND FEEDBACK\$" | head -1)"
e2e_settled "$form_wid" "$E2E_HOME/form.png" || fail "the feedback form did not settle"

# The title has the keys; Tab moves on to the description.
xdotool type --window "$form_wid" --delay 30 'Hum with "quotes" \ slash'
xdotool key --window "$form_wid" Tab
xdotool type --window "$form_wid" --delay 30 'first line'
xdotool key --window "$form_wid" Return
xdotool type --window "$form_wid" --delay 30 'second line'
e2e_settled "$form_wid" "$shots/u4-feedback-form.png" || fail "the feedback form did not settle with the text"
[ ! -s "$E2E_HOME/requests.jsonl" ] || fail "something was sent before Send"

# Send is the first button of the row 35 pixels above the bottom.
eval "$(xdotool getwindowgeometry --shell "$form_wid")"
send_left="$(leftmost_bright "$shots/u4-feedback-form.png" $((HEIGHT - 35)))"
[ -n "$send_left" ] || fail "no button row found in the form"
click_in "$form_wid" $((send_left + 15)) $((HEIGHT - 35))

# The first request hangs: the progress window shows until it is cancelled.
# Escape, with the window focused as a desktop focuses a new window, cancels.
e2e_wait_window "^SENDING FEEDBACK\$" 20 || fail "no sending window"
e2e_wait_for "$E2E_HOME/requests.jsonl.hung" "POST" 20 || fail "the first request did not reach the tracker"
sending_wid="$(xdotool search --onlyvisible --name "^SENDING FEEDBACK\$" | head -1)"
# The window never holds one picture (its stripes move): the first picture
# is taken once the window is drawn, its title, text and bar in many colours.
sending_drawn() { timeout "$(e2e_limit 10)" import -window "$1" "$2" 2>/dev/null && (( $(identify -format %k "$2") > 16 )); }
e2e_wait_until 10 "the sending window drawn" sending_drawn "$sending_wid" "$shots/u4-feedback-sending.png" \
    || fail "the sending window was not drawn"
# The wait has no known length: the bar's stripes move, so a later picture
# of the window differs from the first (a bar standing at "0%" never would).
moved=""
for _ in $(seq 100); do
    import -window "$sending_wid" "$shots/u4-feedback-sending-later.png" 2>/dev/null || break
    if ! e2e_same "$shots/u4-feedback-sending.png" "$shots/u4-feedback-sending-later.png"; then moved=1; break; fi
done
[ -n "$moved" ] || fail "the sending window stands still: its bar does not move"
xdotool windowfocus --sync "$sending_wid"
xdotool key Escape
e2e_wait_window "^SENDING FEEDBACK\$" 10 gone || fail "Escape did not cancel the sending"
e2e_wait_for "$log" "Sending cancelled" 10 || fail "the cancel was not logged"
if xdotool search --onlyvisible --name "^THANKS FOR YOUR FEEDBACK!\$" >/dev/null 2>&1 \
   || xdotool search --onlyvisible --name "^ERROR SENDING FEEDBACK!\$" >/dev/null 2>&1; then
    fail "a cancelled sending was answered with a box"
fi
[ ! -s "$E2E_HOME/requests.jsonl" ] || fail "the cancelled request was answered"

# The form comes back with what was typed; Send once more.
e2e_wait_window "^SEND FEEDBACK\$" 10 || fail "the form did not come back after the cancel"
form_wid="$(xdotool search --onlyvisible --name "^SEND FEEDBACK\$" | head -1)"
e2e_settled "$form_wid" "$E2E_HOME/form.png" || fail "the feedback form did not settle"
eval "$(xdotool getwindowgeometry --shell "$form_wid")"
click_in "$form_wid" $((send_left + 15)) $((HEIGHT - 35))

e2e_wait_window "^THANKS FOR YOUR FEEDBACK!\$" 20 || fail "no thanks box"
e2e_shoot_window "^THANKS FOR YOUR FEEDBACK!\$" "$shots/u4-feedback-thanks.png"
[ "$(wc -l < "$E2E_HOME/requests.jsonl")" = 1 ] || fail "expected one request, got $(cat "$E2E_HOME/requests.jsonl")"
python3 - "$E2E_HOME/requests.jsonl" "$token" "$issues_path" <<'PY' || fail "the request is not the issue typed"
import json, sys
r = json.loads(open(sys.argv[1]).readline())
token, path = sys.argv[2], sys.argv[3]
assert r["method"] == "POST", r["method"]
assert r["path"] == path, r["path"]
assert r["headers"]["authorization"] == "token " + token, r["headers"]
assert r["headers"]["content-type"].startswith("application/json"), r["headers"]
issue = json.loads(r["body"])
assert list(issue) == ["title", "body"], list(issue)
assert issue["title"] == '[Pellmarch v1.1.4] - Hum with "quotes" \\ slash', issue["title"]
assert "\nDevice Model: Not connected\nDevice Version: \nDescription:first line\nsecond line" in issue["body"], issue["body"]
print("issue as typed:", issue["title"])
PY
press_until_gone "^THANKS FOR YOUR FEEDBACK!\$" Return || fail "the thanks box did not close"
grep -qF "$token" "$log" && fail "the token reached the log"
grep -qF " -- BUG REPORTER -- " "$log" || fail "the request was not logged"

# ---- 2. Troubleshooter ------------------------------------------------------
e2e_wait_alone "$pid" 10 || fail "a window stayed open"
eval "$(xdotool getwindowgeometry --shell "$wid")"
W=$WIDTH; H=$HEIGHT
# The not-connected view lies below the 50 pixel top bar and lays its button
# out by the whole main component's size.
read -r bx by < <(awk -v W="$W" -v H="$H" 'BEGIN {
    f = int(H * 0.5); if (f > H) f = H; y0 = H - f;
    g = int(f * 0.15); m = f - g; o = int(m * 0.225); m2 = m - o;
    rows = int(m2 * 0.325); m3 = m2 - rows; margin = int(m3 * 0.1);
    y = y0 + g + o + int(m3 * 0.25) + margin; h = rows - 2 * margin;
    print int(W / 2), 50 + int(y + h / 2) }')
click_in "$wid" "$bx" "$by"
e2e_wait_window "^TROUBLESHOOTING\$" 10 || fail "CAN'T CONNECT? did not start the troubleshooter"
press_until_gone "^TROUBLESHOOTING\$" Return || fail "Return (Yes) did not close the first window"
window "^STEP 1\$"
cp "$E2E_HOME/window.png" "$shots/u4-troubleshooter-step1.png"
press_until_gone "^STEP 1\$" Escape || fail "Escape did not close step 1"
e2e_wait_window "^(STEP |TROUBLESHOOTING)" 5 gone || fail "Escape did not end the troubleshooter"

# Started again, the device connecting closes the step that shows.
click_in "$wid" "$bx" "$by"
e2e_wait_window "^TROUBLESHOOTING\$" 10 || fail "the troubleshooter did not start again"
echo "replug" >> "$control"
e2e_wait_for "$log" " -- VIEWS -- Showing: ampPanel" 30 || fail "the device did not connect"
e2e_wait_window "^TROUBLESHOOTING\$" 5 gone || fail "the troubleshooter stayed open after the device connected"
stop

# ---- 3. Factory test screens ------------------------------------------------
# sent_after N PREFIX: waits for a message starting with PREFIX after the first N sent.
wait_sent_after() {
    local first="$1" prefix="$2" end=$((SECONDS + $(e2e_limit 30)))
    while (( SECONDS < end )); do
        grep -F "sent " "$record" | tail -n +"$((first + 1))" | grep -qF "sent $prefix" && return 0
        sleep 0.1
    done
    fail "no 'sent $prefix' after message $first; got: $(grep -F "sent " "$record" | tail -n +"$((first + 1))" | cut -c1-40)"
}
# press_until_sent N X Y PREFIX: clicks at X Y (again only when the program
# did not take the press) and waits as wait_sent_after does.
press_until_sent() {
    e2e_click_taken "$wid" "$2" "$3"
    wait_sent_after "$1" "$4"
}

for screen in dovane brellmor; do
    case $screen in
        dovane)   product=128 ;;
        brellmor) product=144 ;;
    esac
    start_app "$screen" PELLMARCH_SIM_PRODUCTS=$product PELLMARCH_FACTORY_SCREEN=$screen
    e2e_wait_for "$log" " -- VIEWS -- Factory screen ${screen}Test shown" 30 || fail "the $screen screen was not shown"
    e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 30 || fail "product $product was not identified"
    e2e_wait_ready "$pid" || fail "the patches were not read, or the reading's window stayed"
    e2e_window_settles
    W=$WIDTH; H=$HEIGHT
    if [ $screen = dovane ]; then
        # Title 50, three rows of 40; "Test Mode" in the top third of the left column.
        x=$((W / 4)); y=$((170 + (H - 170) / 6))
        on="0e"; expect_on="04 01 5a a5 0f"; expect_off="04 00 5a a5 0f"
    else
        # Rows from 100 to 250; the button's top is 250 + (rest - h) / 2 - rest / 4.
        rest=$((H - 250)); bh=$((rest / 4))
        x=$((W / 2)); y=$((250 + (rest - bh) / 2 - rest / 4 + bh / 2))
        on="a9"; expect_on="a9 1c 00 01 01"; expect_off="a9 1c 00 01 00"
    fi
    n=$(sent_count)
    if [ $screen = dovane ]; then
        press_until_sent "$n" "$x" "$y" "0e "
        line="$(grep -F "sent 0e " "$record" | tail -1)"
        [ "$(echo "$line" | cut -d' ' -f5-9)" = "$expect_on" ] || fail "the test command is '$line'"
    else
        press_until_sent "$n" "$x" "$y" "$expect_on"
    fi
    shoot_settled "$shots/u4-$screen-test.png"
    n=$(sent_count)
    if [ $screen = dovane ]; then
        press_until_sent "$n" "$x" "$y" "0e "
        line="$(grep -F "sent 0e " "$record" | tail -1)"
        [ "$(echo "$line" | cut -d' ' -f5-9)" = "$expect_off" ] || fail "the test command is '$line'"
    else
        press_until_sent "$n" "$x" "$y" "$expect_off"
    fi
    drawn   # the simulator's word on the last message comes with it
    e2e_check_unexpected || fail "the simulated device refused a message (a wrong CRC shows here)"
    stop
done

echo "feedback, troubleshooter and both factory screens as expected: screenshots in $shots"
