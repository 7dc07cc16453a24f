#!/usr/bin/env bash
# Every start begins without the patches library, whatever the last run left
# (the library is shown, then the program is closed and started again):
# product 1 opens 1250 wide beside nothing, product 128 700 wide, product 144
# 525 wide, product 18 on its compact cabinet panel at 1250; the library
# brought in widens a cabinet simulator by 250. Screenshots in SHOTS_DIR:
# f3-start-<product>.png and f3-library-128.png.
#
#   start_without_library.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
app="$1"
sim="$2"
shots="$(e2e_shots_dir "${3:-}")"
e2e_setup

title="Tarnowick Pellmarch"

# settled_width: the main window's width once it has stopped changing.
settled_width() {
    e2e_window_settles
    echo "$WIDTH"
}

# The last run showed the library of a cabinet simulator, then ended.
start_ready 128 "$E2E_HOME/first"
show_library
[ "$WIDTH" = 950 ] || fail "product 128 with its library is $WIDTH wide, not 950"
shoot "$shots/f3-library-128.png"
stop

# store_library_shown: the settings file as a run that showed the library leaves it.
store_library_shown() {
    mkdir -p "$XDG_CONFIG_HOME/Pellmarch"
    cat > "$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="showPatchesPanel" val="1"/>
</PROPERTIES>
XML
}

for row in "1 ampPanel, effects 1250" "128 dovaneView 700" "144 brellmorView 525" "18 ampPanel, effects, liteView 1250"; do
    read -r product rest <<<"$row"
    width="${rest##* }"
    views="${rest% *}"
    store_library_shown
    start_ready "$product" "$E2E_HOME/run-$product"
    shown="$(grep -F " -- VIEWS -- Showing: " "$log" | tail -1)"
    [ "${shown##*Showing: }" = "$views" ] || fail "product $product shows '${shown##*Showing: }', not '$views'"
    now="$(settled_width)"
    [ "$now" = "$width" ] || fail "product $product opened $now wide, not $width"
    shoot "$shots/f3-start-$product.png"
    stop
done
echo "every start without the library: 1 at 1250, 128 at 700, 144 at 525, 18 on its cabinet panel at 1250; screenshots in $shots"
