#!/usr/bin/env bash
# A settings file that cannot be read (cut off in the middle, binary garbage,
# empty) is kept beside the fresh one the program writes: after each start
# the damaged bytes are still in the settings folder, in a file whose name
# says so, every earlier copy unchanged, and the program's output says where.
# One with a single value nested past any path keeps every other value.
# Its picture (settings-deep-value-french.png, the window in French) goes
# to SHOTS_DIR.
#
#   damaged_settings.sh APP [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$1"
e2e_setup

folder="$XDG_CONFIG_HOME/Pellmarch"
settings="$folder/Pellmarch.settings"
mkdir -p "$folder" && chmod 700 "$folder"
kept="$E2E_HOME/kept"
mkdir -p "$kept"

whole='<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="createLogs" val="1"/>
  <VALUE name="releasesUrl" val="https://example.org/my/releases"/>
</PROPERTIES>'
printf '%s' "${whole:0:70}" >"$kept/cut"
printf '\x00\xff\x13\x88garbage\x7f\x01\x02\xfe\x80' >"$kept/garbage"
: >"$kept/empty"

# copies_holding FILE: how many copies in the settings folder hold FILE's bytes.
copies_holding() {
    local n=0 copy
    for copy in "$settings".damaged-*; do
        [ -e "$copy" ] && cmp -s "$copy" "$1" && n=$((n + 1))
    done
    echo "$n"
}

fresh_file_written() { [ -s "$settings" ] && grep -q "<PROPERTIES>" "$settings"; }

starts=0
for kind in cut garbage empty; do
    starts=$((starts + 1))
    cp "$kept/$kind" "$settings"
    log="$E2E_HOME/app-$kind.log"
    "$app" >"$log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")

    e2e_wait_for "$log" " -- SETTINGS -- The settings file $settings could not be read; it was kept as $settings.damaged-" 30 \
        || fail "$kind: the output does not say where the damaged file went"
    e2e_wait_window "^Tarnowick Pellmarch$" 60 || fail "$kind: no main window"
    # The start-up writes a setting: the fresh file follows 3 s later.
    e2e_wait_until 30 "a fresh settings file after the $kind one" fresh_file_written || fail "$kind: no fresh settings file"

    # Where the output says, and every damaged file so far, byte for byte.
    said="$(grep -F -- " -- SETTINGS -- " "$log" | sed 's/.*; it was kept as \(.*\), and the default settings are used$/\1/')"
    cmp -s "$said" "$kept/$kind" || fail "$kind: '$said' does not hold the damaged bytes"
    for earlier in cut garbage empty; do
        [ "$(copies_holding "$kept/$earlier")" -ge 1 ] || fail "$kind: no copy of the $earlier file is left"
        [ "$earlier" = "$kind" ] && break
    done
    copies=$(ls "$settings".damaged-* | wc -l)
    [ "$copies" = "$starts" ] || fail "$kind: $copies copies after $starts damaged starts"

    stop
done

# One value nested 2,102 deep costs only itself: the program starts in
# French at the window's stored place, the value is named in the output as
# left out, the file as it was is kept beside it, and the file written
# afterwards holds the language, the place and the addresses without it.
starts=$((starts + 1))
deep=""
for ((i = 0; i < 2102; i++)); do deep+="<OPEN>"; done
for ((i = 0; i < 2102; i++)); do deep+="</OPEN>"; done
cat >"$kept/deep" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="language" val="3"/>
  <VALUE name="lastWindowPosition" val="130 70 1000 640"/>
  <VALUE name="releasesUrl" val="https://example.org/my/releases"/>
  <VALUE name="communityUrl" val="https://example.org/my/community"/>
  <VALUE name="deep">$deep</VALUE>
</PROPERTIES>
XML
cp "$kept/deep" "$settings"
log="$E2E_HOME/app-deep.log"
"$app" >"$log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
e2e_wait_for "$log" ' -- SETTINGS -- The setting "deep" was left out' 30 || fail "deep: the value left out was not named"
e2e_wait_for "$log" " -- SETTINGS -- The settings file $settings could not be read whole; it was kept as $settings.damaged-" 30 \
    || fail "deep: the output does not say where the file as it was went"
e2e_wait_window "^Tarnowick Pellmarch$" 60 || fail "deep: no main window"
win="$(xdotool search --onlyvisible --name "^Tarnowick Pellmarch$" | head -1)"
place="$(xdotool getwindowgeometry "$win" | sed -n 's/ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
[ "$place" = "130 70" ] || fail "deep: the window opened at '$place', not at its stored place"
shots="$(e2e_shots_dir "${2:-}")"
e2e_settled "$win" "$shots/settings-deep-value-french.png" || fail "deep: the window did not settle"
# The kept values replace the file three seconds after the start.
kept_written() { [ -s "$settings" ] && ! grep -q 'name="deep"' "$settings"; }
e2e_wait_until 30 "the kept values written back" kept_written || fail "deep: the kept values were not written back"
stop
for expected in 'name="language" val="3"' 'name="releasesUrl" val="https://example.org/my/releases"' \
                'name="communityUrl" val="https://example.org/my/community"' 'name="lastWindowPosition" val="130 70 '; do
    grep -qF -- "$expected" "$settings" || fail "deep: the file written lacks $expected"
done
[ "$(copies_holding "$kept/deep")" = 1 ] || fail "deep: the file as it was is not kept beside it"

# A readable file is left as it is and no copy is made.
cp "$settings" "$kept/readable"
log="$E2E_HOME/app-readable.log"
"$app" >"$log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
e2e_wait_for "$log" " -- ARGUMENTS -- " 30 || fail "the readable start did not begin"
e2e_wait_window "^Tarnowick Pellmarch$" 60 || fail "no main window with a readable file"
stop
if grep -qF -- " -- SETTINGS -- " "$log"; then fail "a readable file was reported"; fi
copies=$(ls "$settings".damaged-* | wc -l)
[ "$copies" = "$starts" ] || fail "a readable file was copied ($copies copies)"

echo "every damaged settings file was kept beside the fresh one"
