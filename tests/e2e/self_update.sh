#!/usr/bin/env bash
# The application's self-update on a copy of the real binary in a folder of
# the user's: a release service on this machine offers a newer version with
# its archive and checksum. The offer shows at start-up (screenshot), Return
# accepts it, the archive is downloaded, verified and installed, the
# application quits, and the helper moves the new executable over the copy
# and starts it. Before that, two runs whose download breaks off, the
# archive cut short and then sent too slowly to go on: each ends with
# "Installation Failed", and the log says what happened to the download,
# never that there was no connection.
source "$(dirname "$0")/lib.sh"
app="$1"
server="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

bin="$E2E_HOME/my tools"            # a blank in the path, as users have
mkdir -p "$bin"
cp "$app" "$bin/Pellmarch"

# The "new version": a small program that says it ran.
stage="$E2E_HOME/stage"
mkdir -p "$stage" "$E2E_HOME/site/releases" "$E2E_HOME/site/a"
printf '#!/bin/sh\necho "new version ran" > "%s/started.txt"\n' "$E2E_HOME" >"$stage/Pellmarch"
"$server" pack "$E2E_HOME/site/a/zip" "Pellmarch/Pellmarch" "$stage/Pellmarch"
sha256sum "$E2E_HOME/site/a/zip" | cut -d' ' -f1 >"$E2E_HOME/site/a/sum"
size=$(stat -c %s "$E2E_HOME/site/a/zip")

"$server" serve "$E2E_HOME/site" "$E2E_HOME/port" &
E2E_PIDS+=("$!")
e2e_wait_until 30 "the release server's port" test -s "$E2E_HOME/port" || { echo "the release server did not start" >&2; exit 1; }
port=$(cat "$E2E_HOME/port")
base="http://127.0.0.1:$port"

cat >"$E2E_HOME/site/releases/latest" <<JSON
{ "tag_name": "v9.0.0", "body": "Faster and friendlier.", "html_url": "https://example.org/release",
  "assets": [
    { "name": "Pellmarch-9.0.0-windows.zip", "url": "$base/a/other", "size": 1 },
    { "name": "Pellmarch-9.0.0-linux.zip", "url": "$base/a/zip", "size": $size },
    { "name": "Pellmarch-9.0.0-linux.zip.sha256", "url": "$base/a/sum", "size": 65 } ] }
JSON

mkdir -p "$XDG_CONFIG_HOME/Pellmarch"
cat >"$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="releasesUrl" val="$base/releases/"/>
</PROPERTIES>
XML

# broken_download MARK SAYS: the archive served as MARK says (cut, crawl);
# the failed installation is told and the log says SAYS.
broken_download() {
    local mark="$1" says="$2" log="$E2E_HOME/app-$1.log" pid wid
    case "$mark" in
        cut)   echo $((size / 2)) >"$E2E_HOME/site/a/zip.cut" ;;
        crawl) : >"$E2E_HOME/site/a/zip.crawl" ;;
    esac
    "$bin/Pellmarch" >"$log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    e2e_wait_window "version available" 30 || { echo "no offer for the $mark download" >&2; exit 1; }
    wid="$(xdotool search --onlyvisible --name "version available" | head -1)"
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key Return
    e2e_wait_window "^Installation Failed\$" 60 || { echo "the $mark download was not told as failed" >&2; tail -20 "$log" >&2; exit 1; }
    e2e_settled root "$shots/self_update_${mark}_failed.png" || true
    grep -qF " -- AUTO UPDATER -- Download of Pellmarch-9.0.0-linux.zip failed: $says (status 200)" "$log" \
        || { echo "the $mark download was not logged as: $says" >&2; grep -F "AUTO UPDATER" "$log" >&2; exit 1; }
    if grep -qF "no connection" "$log"; then echo "the $mark download was logged as no connection" >&2; exit 1; fi
    [ ! -e "$bin/Pellmarch_new" ] || { echo "the $mark download left a new executable" >&2; exit 1; }
    cmp -s "$app" "$bin/Pellmarch" || { echo "the $mark download changed the executable" >&2; exit 1; }
    kill -TERM "$pid"
    e2e_wait_exit "$pid" 30
    rm -f "$E2E_HOME/site/a/zip.cut" "$E2E_HOME/site/a/zip.crawl"
}
broken_download cut "the answer was cut short"
broken_download crawl "the answer came too slowly"

log="$E2E_HOME/app.log"
"$bin/Pellmarch" >"$log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")

# The start-up check runs in background mode; an offer shows all the same.
e2e_wait_window "version available" 30
e2e_settled root "$shots/self_update_offer.png"

wid="$(xdotool search --onlyvisible --name "version available" | head -1)"
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key Return   # to the focused window: press and release alike

# The restart notice, then the application ends by itself.
# The download may end, and the program with it, before the picture holds.
if e2e_wait_window "Downloading" 20; then
    e2e_settled root "$shots/self_update_progress.png" 5 2>/dev/null || import -window root "$shots/self_update_progress.png" || true
fi
e2e_wait_exit "$pid" 30

e2e_wait_until 60 "the new version's start" test -s "$E2E_HOME/started.txt" || true
[ "$(cat "$E2E_HOME/started.txt" 2>/dev/null)" = "new version ran" ] || { echo "the new version did not start" >&2; exit 1; }
cmp -s "$stage/Pellmarch" "$bin/Pellmarch" || { echo "the executable was not replaced" >&2; exit 1; }
[ -x "$bin/Pellmarch" ] || { echo "the new executable cannot run" >&2; exit 1; }
[ ! -e "$bin/Pellmarch_new" ] || { echo "the new executable was left beside the old" >&2; exit 1; }
find "$HOME" -maxdepth 4 -name "Pellmarch_download*" | grep -q . && { echo "the unpack folder was left behind" >&2; exit 1; }
grep -q 'name="justUpdated" val="1"' "$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings" \
    || { echo "justUpdated was not set" >&2; exit 1; }
echo "offer shown, update verified and installed, executable replaced and started"
