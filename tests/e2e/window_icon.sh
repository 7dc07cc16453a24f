#!/usr/bin/env bash
# The application's icon and its place on the desktop, on the real program
# without a device:
#  1. the main window carries the icon at every size (16 to 256 pixels) in
#     _NET_WM_ICON, and its class (WM_CLASS) is the one the desktop entry
#     names in StartupWMClass;
#  2. another top-level window (the troubleshooter, from "CAN'T CONNECT?")
#     carries it too;
#  3. the desktop entry the program wrote is valid and names the icon, which
#     lies in the user's hicolor theme at every size, and both file types
#     name it as well.
# Keeps the main window's xprop output and a picture of the icon's sizes.
#
#   window_icon.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
sim="$(realpath "$2")"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"
sizes="16 24 32 48 64 128 256"
data="$HOME/.local/share"

E2E_FAIL_RECORD_LINES=0

e2e_sim_files "$E2E_HOME/sim"
echo "unplug" > "$control"      # no device at any time
e2e_launch "$app" "$sim" 1
e2e_wait_window "^$title\$" 60 || fail "no main window"
e2e_main_window

# icon_sizes WID: the sizes the window's _NET_WM_ICON holds, e.g. "16 24 32".
# The property is set a moment after the window appears: waits for it.
icon_sizes() {
    local end=$((SECONDS + $(e2e_limit 30))) found
    while :; do
        found="$(xprop -len 1000000 -id "$1" _NET_WM_ICON 2>/dev/null | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)):.*/\1x\2/p' \
                 | awk -F x '$1 == $2 { printf "%s%s", sep, $1; sep = " " }')"
        if [ -n "$found" ] || (( SECONDS >= end )); then
            echo "$found"
            return
        fi
        sleep 0.2
    done
}

# ---- 1. The main window --------------------------------------------------
main_sizes="$(icon_sizes "$wid")"
[ "$main_sizes" = "$sizes" ] || fail "the main window's icon sizes are '$main_sizes', not '$sizes'"
xprop -len 1000000 -id "$wid" > "$shots/d1-xprop-main-window.txt"
# The picture itself: the 32-pixel icon has the card's dark ground in its
# middle row and white (the logo) in it.
# awk reads to the end: stopping early would end xprop on a broken pipe,
# which pipefail counts as the pipeline failing.
art="$(xprop -len 1000000 -id "$wid" _NET_WM_ICON | awk '/Icon \(32 x 32\)/ { on = 1; next } on && /Icon \(/ { on = 0 } on && n++ == 16')"
[[ "$art" == *[^[:space:]]* ]] || fail "the 32-pixel icon's middle row is empty"
class="$(xprop -id "$wid" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)".*/\2/p')"
[ -n "$class" ] || fail "the main window has no WM_CLASS"

# ---- 2. Another top-level window -------------------------------------------
eval "$(xdotool getwindowgeometry --shell "$wid")"
read -r bx by < <(awk -v W="$WIDTH" -v H="$HEIGHT" 'BEGIN {
    f = int(H * 0.5); if (f > H) f = H; y0 = H - f;
    g = int(f * 0.15); m = f - g; o = int(m * 0.225); m2 = m - o;
    rows = int(m2 * 0.325); m3 = m2 - rows; margin = int(m3 * 0.1);
    y = y0 + g + o + int(m3 * 0.25) + margin; h = rows - 2 * margin;
    print int(W / 2), 50 + int(y + h / 2) }')
e2e_click_taken "$wid" "$bx" "$by"
e2e_wait_window "^TROUBLESHOOTING\$" 30 || fail "CAN'T CONNECT? did not open the troubleshooter"
other="$(xdotool search --onlyvisible --name "^TROUBLESHOOTING\$" | head -1)"
other_sizes="$(icon_sizes "$other")"
[ "$other_sizes" = "$sizes" ] || fail "the troubleshooter's icon sizes are '$other_sizes', not '$sizes'"

# ---- 3. The desktop entry, the icon files and the file types ----------------
entry="$data/applications/tarnowick-pellmarch.desktop"
[ -f "$entry" ] || fail "no desktop entry at $entry"
out="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate refused the entry: $out"
[ -z "$out" ] || fail "desktop-file-validate warned: $out"
grep -qx "Icon=tarnowick-pellmarch" "$entry" || fail "the entry names no icon: $(cat "$entry")"
grep -qx "StartupWMClass=$class" "$entry" || fail "the entry's StartupWMClass is not the window's class $class: $(cat "$entry")"

for s in $sizes; do
    png="$data/icons/hicolor/${s}x${s}/apps/tarnowick-pellmarch.png"
    [ -f "$png" ] || fail "no icon file $png"
    [ "$(identify -format '%wx%h' "$png")" = "${s}x${s}" ] || fail "$png is not ${s}x${s}"
done
montage -background '#808080' -geometry +8+8 -gravity south \
    $(for s in $sizes; do echo "$data/icons/hicolor/${s}x${s}/apps/tarnowick-pellmarch.png"; done) \
    "$shots/d1-icon-sizes.png"

for type in application/x-tarnowick-patches application/x-torvan-patches; do
    grep -qx "$type:tarnowick-pellmarch" "$data/mime/icons" 2>/dev/null \
        || fail "the MIME database gives $type no icon: $(cat "$data/mime/icons" 2>/dev/null)"
done

echo "icon at sizes $sizes on the main window and the troubleshooter; entry, icon files and file types as expected"
echo "main window's xprop: $shots/d1-xprop-main-window.txt; the sizes: $shots/d1-icon-sizes.png"
