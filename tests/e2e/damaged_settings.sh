#!/usr/bin/env bash
# A settings file that cannot be read (cut off in the middle, binary garbage,
# empty) is kept beside the fresh one the program writes: after each start
# the damaged bytes are still in the settings folder, in a file whose name
# says so, every earlier copy unchanged, and the program's output says where.
# One with a single value nested past any path keeps every other value, and
# so does one in which a value's "/" or closing quote was forgotten by hand:
# the program starts in French, the bad value is named in the output, and
# the file written at the quit holds every other value. A settings folder and
# file the user made read-only (run as an ordinary user) stay as they were,
# their values read, the refused save said once. Pictures (the window in
# French): settings-deep-value-french.png, settings-slip-slash-french.png,
# settings-slip-quote-french.png, settings-locked-french.png in SHOTS_DIR.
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

# start_with KIND: starts the program on the settings file kept as KIND;
# sets log (its output) and pid.
start_with() {
    cp "$kept/$1" "$settings"
    log="$E2E_HOME/app-$1.log"
    "$app" >"$log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
}

fresh_file_written() { [ -s "$settings" ] && grep -q "<PROPERTIES>" "$settings"; }

starts=0
for kind in cut garbage empty; do
    starts=$((starts + 1))
    start_with "$kind"

    e2e_wait_for "$log" " -- SETTINGS -- The settings file $settings could not be read; it was kept as $settings.damaged-" 30 \
        || fail "$kind: the output does not say where the damaged file went"
    e2e_wait_window "^Tarnowick Pellmarch$" 60 || fail "$kind: no main window"
    # The start-up writes a setting: the fresh file follows 3 s later.
    e2e_wait_until 30 "a fresh settings file after the $kind one" fresh_file_written || fail "$kind: no fresh settings file"

    # Where the output says, and every damaged file so far, byte for byte.
    said="$(grep -F -- " -- SETTINGS -- The settings file " "$log" | sed 's/.*; it was kept as \(.*\), and the default settings are used$/\1/')"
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
start_with deep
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

# A value whose "/" or closing quote was forgotten, before the language and
# an address: that value alone is left out, named with what is wrong, and
# the file written at the quit holds the others (and nothing of it).
for slip in slash quote; do
    starts=$((starts + 1))
    case "$slip" in
        slash) ending='">'; why='it is never closed' ;;
        quote) ending='/>'; why='a quote in its tag is never closed' ;;
    esac
    cat >"$kept/slip-$slip" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="communityUrl" val="https://example.org/my/community$ending
  <VALUE name="language" val="3"/>
  <VALUE name="releasesUrl" val="https://example.org/my/releases"/>
</PROPERTIES>
XML
    start_with "slip-$slip"
    e2e_wait_for "$log" " -- SETTINGS -- The setting \"communityUrl\" was left out: $why" 30 \
        || fail "$slip: the value left out was not named with what is wrong: $(grep -F -- ' -- SETTINGS -- ' "$log")"
    # The executable's path is logged under a translated category.
    e2e_wait_for "$log" " -- CHEMIN ACTUEL -- " 60 || fail "$slip: the program did not start in French"
    e2e_wait_window "^Tarnowick Pellmarch$" 60 || fail "$slip: no main window"
    win="$(xdotool search --onlyvisible --name "^Tarnowick Pellmarch$" | head -1)"
    e2e_settled "$win" "$shots/settings-slip-$slip-french.png" || fail "$slip: the window did not settle"
    stop
    grep -qF -- "cut short" "$log" && fail "$slip: the output says the file is cut short"
    xmllint --noout "$settings" || fail "$slip: the file written is no XML document"
    grep -qF -- 'name="language" val="3"' "$settings" || fail "$slip: the file written lacks the language"
    grep -qF -- 'name="releasesUrl" val="https://example.org/my/releases"' "$settings" || fail "$slip: the file written lacks the address"
    grep -qF -- 'communityUrl' "$settings" && fail "$slip: the file written holds the bad value"
    [ "$(xmllint --xpath 'count(//VALUE/node())' "$settings")" = 0 ] || fail "$slip: a value was written with others inside it"
    [ "$(copies_holding "$kept/slip-$slip")" = 1 ] || fail "$slip: the file as it was is not kept beside it"
done

# A readable file is left as it is and no copy is made (of the copies, the
# newest five are kept).
cp "$settings" "$kept/readable"
copies_before=$(ls "$settings".damaged-* | wc -l)
start_with readable
e2e_wait_for "$log" " -- ARGUMENTS -- " 30 || fail "the readable start did not begin"
e2e_wait_window "^Tarnowick Pellmarch$" 60 || fail "no main window with a readable file"
stop
if grep -qF -- " -- SETTINGS -- " "$log"; then fail "a readable file was reported"; fi
copies=$(ls "$settings".damaged-* | wc -l)
[ "$copies" = "$copies_before" ] || fail "a readable file was copied ($copies copies, $copies_before before)"

# Settings the user locked, run as an ordinary user (the superuser writes
# anyway): the folder r-x------ and the file r--r--r-- stay so, byte for byte,
# the language is read, and the save refused is said once. The display is one
# of the script's own, which any local user may reach.
locked_home="$E2E_HOME/user"
mkdir -p "$locked_home/.config/Pellmarch" "$locked_home/run"
locked="$locked_home/.config/Pellmarch/Pellmarch.settings"
# The language and the address, without justUpdated: the start-up's setting
# it is a change to save.
grep -v communityUrl "$kept/slip-slash" >"$locked"
as_user=()
if [ "$(id -u)" = 0 ]; then
    chmod 711 "$E2E_HOME"
    chown -R nobody:nogroup "$locked_home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$locked_home/run"
chmod 444 "$locked"
chmod 500 "$locked_home/.config/Pellmarch"
cp -p "$locked" "$kept/locked"
e2e_own_display 1280x1024
log="$E2E_HOME/app-locked.log"
"${as_user[@]}" env HOME="$locked_home" XDG_CONFIG_HOME="$locked_home/.config" XDG_RUNTIME_DIR="$locked_home/run" \
    "$app" >"$log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
e2e_wait_for "$log" " -- CHEMIN ACTUEL -- " 60 || fail "locked: the program did not start in French"
if [ ${#as_user[@]} -gt 0 ]; then
    # The build's folder is the superuser's: the user is told that updates
    # cannot replace the program there, before the main window shows.
    e2e_wait_window "^DOSSIER DE PELLMARCH NON ACCESSIBLE EN ÉCRITURE$" 60 || fail "locked: no word on the program's folder"
    press_return "^DOSSIER DE PELLMARCH NON ACCESSIBLE EN ÉCRITURE$"
fi
e2e_wait_window "^Tarnowick Pellmarch$" 60 || fail "locked: no main window"
win="$(xdotool search --onlyvisible --name "^Tarnowick Pellmarch$" | head -1)"
e2e_settled "$win" "$shots/settings-locked-french.png" || fail "locked: the window did not settle"
# The start-up's change is due three seconds on.
refused=" -- SETTINGS -- The settings could not be saved (the file $locked is read-only); they are kept for the next save"
e2e_wait_for "$log" "$refused" 30 || fail "locked: the refused save was not said: $(grep -F -- ' -- SETTINGS -- ' "$log")"
stop
[ "$(grep -cF -- " -- SETTINGS -- " "$log")" = 1 ] || fail "locked: $(grep -cF -- " -- SETTINGS -- " "$log") settings lines, not one"
[ "$(stat -c %a "$locked_home/.config/Pellmarch")" = 500 ] || fail "locked: the folder is now $(stat -c %a "$locked_home/.config/Pellmarch")"
[ "$(stat -c %a "$locked")" = 444 ] || fail "locked: the file is now $(stat -c %a "$locked")"
cmp -s "$locked" "$kept/locked" || fail "locked: the file was changed"
[ "$(ls -A "$locked_home/.config/Pellmarch" | wc -l)" = 1 ] || fail "locked: something was left beside the file: $(ls -A "$locked_home/.config/Pellmarch")"
chmod 700 "$locked_home/.config/Pellmarch"

echo "every damaged settings file was kept beside the fresh one"
