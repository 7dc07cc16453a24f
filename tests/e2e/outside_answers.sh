#!/usr/bin/env bash
# A release service on this machine answers the update check with a record
# that nests far deeper than any stack: a single-quoted string of ']' first,
# so that a depth check knowing only double quotes would let it through to a
# recursive parser. The check runs in shown mode (the first start after an
# update): the application keeps running, says the server answered nothing
# it could use, and logs why. A second start gets a record larger than any
# release record: logged once, as refused, never as a failed connection.
source "$(dirname "$0")/lib.sh"
app="$1"
server="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

mkdir -p "$E2E_HOME/site/releases"
python3 - "$E2E_HOME/site/releases/latest" <<'PY'
import sys
n = 300000
open(sys.argv[1], "w").write('{"tag_name": "v9", "assets": [ \'' + "]" * n + "', " + "[" * n + "]" * n + " ] }")
PY
[ "$(stat -c %s "$E2E_HOME/site/releases/latest")" -lt 1048576 ] || { echo "the record must fit the size limit" >&2; exit 1; }

"$server" serve "$E2E_HOME/site" "$E2E_HOME/port" &
E2E_PIDS+=("$!")
e2e_wait_until 30 "the stand-in server's port" test -s "$E2E_HOME/port" || fail "the stand-in server did not start"
base="http://127.0.0.1:$(cat "$E2E_HOME/port")"

mkdir -p "$XDG_CONFIG_HOME/Pellmarch"
# first_start_after_update NAME: starts the application as the first start
# after an update, logging to app-NAME.log (log, pid), and waits for the
# server error box, shot as outside_answers_NAME.png.
first_start_after_update() {
    cat >"$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="releasesUrl" val="$base/releases/"/>
  <VALUE name="justUpdated" val="1"/>
</PROPERTIES>
XML
    log="$E2E_HOME/app-$1.log"
    "$app" >"$log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    e2e_wait_window "Server Communication Error" 40 || { tail -40 "$log" >&2; exit 1; }
    e2e_settled root "$shots/outside_answers_$1.png" || exit 1
}

first_start_after_update deep_record
e2e_wait_for "$log" "Release record refused: the release record is nested too deeply" 10 || exit 1
kill -0 "$pid" 2>/dev/null || { echo "the application ended" >&2; tail -40 "$log" >&2; exit 1; }

# The box closes and the application goes on.
press_return "Server Communication Error"
! xdotool search --onlyvisible --name "Server Communication Error" >/dev/null 2>&1 || { echo "the box did not close" >&2; exit 1; }
# The screen holds once the program has taken the box's closing.
e2e_settled root "$E2E_HOME/after-box.png" || exit 1
kill -0 "$pid" 2>/dev/null || { echo "the application ended after the box" >&2; exit 1; }
echo "deep release record refused with the server error box; the application kept running"

# A record larger than any release record: refused as such, once.
head -c 2000000 /dev/zero | tr '\0' ' ' >"$E2E_HOME/site/releases/latest"
for attempt in 1 2 3; do
    kill -TERM "$pid"
    e2e_wait_exit "$pid" 30
    first_start_after_update large_record
    # The check allows its answer one second to begin; on a loaded machine
    # the stand-in server may not have begun it by then. Only a check that
    # logged nothing of an answer is made again.
    grep -qF -e "Release record" -e "larger than a release record" "$log" && break
    grep -F "AUTO UPDATER" "$log" >&2
    echo "attempt $attempt: no answer came in time; started again" >&2
done
# The box shows after the check's last line.
[ "$(grep -cF "Release record refused: the answer is larger than a release record can be" "$log")" = 1 ] \
    || { echo "the large record was not logged once as refused" >&2; grep -F "AUTO UPDATER" "$log" >&2; exit 1; }
if grep -qF "Error connecting to the server." "$log"; then echo "the large record was logged as a failed connection" >&2; exit 1; fi
press_return "Server Communication Error"
kill -0 "$pid" 2>/dev/null || { echo "the application ended after the large record" >&2; exit 1; }
echo "a record larger than any release record was refused once, not called a failed connection"
