#!/usr/bin/env bash
# The community page with an amplifier (product 1, simulated) and a stand-in
# community site on 127.0.0.1, set through the settings file (communityUrl):
#  1. with no site listening (a closed port), opening the page closes it
#     again and shows the "NETWORK ERROR" box, the page dark (never the web
#     view's empty white) from the click on; OK gives the editor back;
#  2. with the site up, opening the page again loads the site's page;
#  3. a click on the page's download link saves the patch into
#     "Saved Patches/Community" and asks whether to load it (LOAD);
#     the window's resize corner, not covered by the page, resizes it;
#  4. LOAD sends the patch to the device and the page gives way to the editor.
# Prints the resident memory of the program and of its web view's processes
# while the page is open. Screenshots in SHOTS_DIR: from the click to the
# error v2-community-1-opening.png, v2-community-2-failed.png,
# v2-community-network-error.png, v2-community-after-error.png.
#
#   community_page.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
here="$(cd "$(dirname "$0")" && pwd)"
fixture="$here/../fixtures/patches/amplifier-1.tarnw"
e2e_setup

e2e_sim_files "$E2E_HOME/sim"
title="Tarnowick Pellmarch"
server_log="$E2E_HOME/server.log"
port_file="$E2E_HOME/port"

E2E_FAIL_RECORD_LINES=0
E2E_FAIL_LOG_LINES=60
E2E_FAIL_ALSO="$server_log"

# A free port for the site, found by the site itself; it stops at once so
# that the program first finds nothing there.
python3 "$here/community_server.py" "$port_file" "$fixture" >/dev/null 2>&1 &
probe=$!
e2e_wait_until 30 "the probe's port" test -s "$port_file" || fail "the port probe did not start"
port="$(cat "$port_file")"
kill "$probe"; wait "$probe" 2>/dev/null || true
[ -n "$port" ] || fail "no free port"

mkdir -p "$XDG_CONFIG_HOME/Pellmarch"
cat > "$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="communityUrl" val="http://127.0.0.1:$port/community"/>
</PROPERTIES>
XML

(cd "$E2E_HOME" && PELLMARCH_SIM_PRODUCTS=1 PELLMARCH_SIM_RECORD="$record" PELLMARCH_SIM_CONTROL="$control" \
    LD_PRELOAD="$sim" exec "$app" >"$log" 2>&1) &
pid=$!
E2E_PIDS+=("$pid")

e2e_wait_window "^$title\$" 30 || fail "no main window"
e2e_wait_for "$log" " -- AMP CONNECTION -- Model: " 30 || fail "the device was not identified"
e2e_wait_ready "$pid" || fail "the patches were not read, or the reading's window stayed"
e2e_window_settles
geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }

# The community button: the top bar's second slot from the right (the
# settings button's slot, 30 px, and a gap of 15 inside a margin of 20).
geometry
# open_community: presses the community button (again only when the program
# did not take the press) and waits until the views show the page once more.
community_shown() { grep -cE -- " -- VIEWS -- Showing: .*community" "$log" || true; }
community_shown_since() { (( $(community_shown) > $1 )); }
open_community() {
    local before
    before="$(community_shown)"
    e2e_click_taken "$wid" $((WIDTH - 80)) 25
    e2e_wait_until 30 "the community page" community_shown_since "$before"
}
# page_white IMAGE: the share (per cent) of near-white pixels of the main
# window's area below the top bar in a picture of the screen.
page_white() {
    convert "$1" -crop "${WIDTH}x$((HEIGHT - 50))+$X+$((Y + 50))" +repage -colorspace gray -threshold 94% \
        -format '%[fx:int(mean * 100 + 0.5)]' info:
}
open_community || fail "the community page did not open"

# 1. Nothing listens: the page closes and the "NETWORK ERROR" box says so.
# From the click until the failure is known, the page is the editor's dark
# ground, never the web view's empty white page: the screen is looked at
# again and again meanwhile (the first picture and the one after the failure
# are kept: v2-community-1-opening.png, v2-community-2-failed.png).
looks=0
while :; do
    failed=$(count_of "$log" " -- COMMUNITY -- The page could not load: ")
    import -window root "$E2E_HOME/opening.png"
    white="$(page_white "$E2E_HOME/opening.png")"
    (( white < 20 )) || { cp "$E2E_HOME/opening.png" "$shots/v2-community-white.png"; fail "look $looks after the click: $white % of the page is white (v2-community-white.png)"; }
    if (( looks == 0 )); then cp "$E2E_HOME/opening.png" "$shots/v2-community-1-opening.png"; fi
    looks=$((looks + 1))
    if (( failed > 0 )); then cp "$E2E_HOME/opening.png" "$shots/v2-community-2-failed.png"; break; fi
    (( looks < 300 )) || fail "no load failure reported"
done
echo "the page looked at $looks times from the click to the failure: dark in every look"
e2e_wait_window "^NETWORK ERROR\$" 20 || fail "no NETWORK ERROR box"
e2e_settled root "$shots/v2-community-network-error.png" || fail "the screen did not settle with the box"
last_views="$(grep -F -- " -- VIEWS -- Showing: " "$log" | tail -1)"
case "$last_views" in *community*) fail "the community page still shows behind the box: $last_views" ;; esac
press_return "^NETWORK ERROR\$"
e2e_wait_alone "$pid" 10 || fail "the NETWORK ERROR box stayed"
shoot_settled "$shots/v2-community-after-error.png"

# 2. The site comes up; the community button opens the page again, which
# loads the page that failed.
rm -f "$port_file"
python3 "$here/community_server.py" "$port_file" "$fixture" "$port" >"$server_log" 2>&1 &
E2E_PIDS+=("$!")
e2e_wait_until 30 "the site's port" test -s "$port_file" || true
[ -s "$port_file" ] || fail "the site did not start on port $port"
page_top=50
geometry
open_community || fail "the community page did not open again"
e2e_wait_for "$server_log" "GET /community" 30 || fail "opening the page again did not load it"
shoot_settled "$shots/u2-community-page.png" "$shots/v2-community-after-error.png"

# The window's resize corner stays within reach while the page shows (the
# web view, a window of its own, would cover it): a drag of it, 120 to the
# right and 80 down, makes the window larger.
convert "$shots/u2-community-page.png" -crop 80x80+$((WIDTH - 80))+$((HEIGHT - 80)) +repage -scale 400% "$shots/u2-community-corner.png"
before_w=$WIDTH; before_h=$HEIGHT
e2e_drag_taken "$wid" $((WIDTH - 6)) $((HEIGHT - 6)) $((WIDTH + 114)) $((HEIGHT + 74))
e2e_window_settles
(( WIDTH > before_w && HEIGHT > before_h )) || fail "the corner's drag over the community page left the window $WIDTH x $HEIGHT (was $before_w x $before_h)"
geometry
shoot_settled "$shots/u2-community-page-resized.png"
echo "the community page's window resized by its corner from $before_w x $before_h to $WIDTH x $HEIGHT"

# Resident memory with the page open: the program, and the web view's
# processes it started (all its descendants).
descendants() { local c; for c in $(pgrep -P "$1"); do echo "$c"; descendants "$c"; done; }
rss() { local kb; kb="$(awk '/^VmRSS/ { print $2 }' "/proc/$1/status" 2>/dev/null)" || true; echo "${kb:-0}"; }
own=$(rss "$pid")
children=0
for c in $(descendants "$pid"); do children=$((children + $(rss "$c"))); done
echo "resident memory with the community page open: program ${own} kB, web view processes ${children} kB, together $((own + children)) kB"

# 3. The download link fills the page's upper part.
patch_messages_before=$(grep -cF -- " -- HID -- SENDING message --> 03 " "$log" || true)
click_at $((WIDTH / 2)) $((page_top + (HEIGHT - page_top) / 3))
e2e_wait_for "$server_log" "GET /getfile.php?name=E2E%20Blues" 20 || fail "the link was not downloaded"
saved="$E2E_HOME/Documents/Tarnowick/Saved Patches/Community/E2E Blues.tarnw"
e2e_wait_for "$log" " -- COMMUNITY -- Saved $saved" 20 || fail "the patch was not saved"
cmp -s "$saved" "$fixture" || fail "the saved file differs from the site's"
e2e_wait_window "^E2E BLUES - DOWNLOADED!\$" 20 || fail "no downloaded box"
e2e_settled root "$shots/u2-community-downloaded.png" || fail "the screen did not settle with the box"

# 4. LOAD (the box's first button answers Return).
press_return "^E2E BLUES - DOWNLOADED!\$"
e2e_wait_alone "$pid" 20 || fail "the downloaded box stayed"
e2e_wait_for "$log" " -- HID -- SENDING message --> 03 " 20 $((patch_messages_before + 1)) || fail "the patch was not sent"
shoot_settled "$shots/u2-community-loaded.png"
echo "a closed port gave the NETWORK ERROR box; the page loaded once the site was up; 'E2E Blues.tarnw' saved and loaded into the device"

kill -TERM "$pid"
e2e_wait_exit "$pid" 30
