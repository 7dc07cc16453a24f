#!/usr/bin/env bash
# The application update check with no server to answer it (its address, from
# the settings, refuses every connection), in shown mode (the first start
# after an update), in the four languages: the "Server Communication Error"
# box stands with its title on one line and its message on the three lines
# it is written in. A translated title is longer and widens the box; the
# message is broken at that box's own width, so no line holds only the last
# words of one of its written lines ("le serveur.", "quelques minutes...").
# Pictures: server-error-<language>.png.
#
#   server_error_box.sh APP [SHOTS_DIR]
source "$(dirname "$0")/lib.sh"
app="$(realpath "$1")"
shots="$(e2e_shots_dir "${2:-}")"
e2e_setup

languages=("" english spanish french portuguese)
titles=("" "Server Communication Error" "Error de comunicación con el servidor"
        "Erreur de communication avec le serveur" "Erro de comunicação com o servidor")

# text_lines FILE: how many lines of text the box's picture holds above its
# button row, inside its border: bands of rows with white ink.
text_lines() {
    local w h
    w=$(identify -format %w "$1")
    h=$(identify -format %h "$1")
    convert "$1" -crop "$((w - 20))x$((h - 70))+10+10" +repage -colorspace gray -threshold 60% \
        -resize "1x$((h - 70))!" -depth 8 txt:- \
        | awk -F'[(),]' 'NR > 1 { ink = ($3 + 0 > 10); if (ink && !before) n++; before = ink } END { print n + 0 }'
}

for index in 1 2 3 4; do
    language="${languages[$index]}"
    mkdir -p "$XDG_CONFIG_HOME/Pellmarch"
    cat >"$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="language" val="$index"/>
  <VALUE name="releasesUrl" val="http://127.0.0.1:9/releases/"/>
  <VALUE name="justUpdated" val="1"/>
</PROPERTIES>
XML
    log="$E2E_HOME/app-$language.log"
    "$app" >"$log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")

    # The box's window is named after its title in capitals.
    name="^$(python3 -c 'import sys; print(sys.argv[1].upper())' "${titles[$index]}")\$"
    e2e_wait_window "$name" 60 || fail "$language: no server error box"
    box="$(xdotool search --onlyvisible --name "$name" | tail -1)"
    e2e_settled "$box" "$shots/server-error-$language.png" || fail "$language: the box did not settle"
    lines=$(text_lines "$shots/server-error-$language.png")
    (( lines == 4 )) || fail "$language: the box shows $lines lines of text, not its title and the message's three"

    press_return "$name"
    kill -TERM "$pid"
    e2e_wait_exit "$pid" 30 || fail "$language: the program did not end"
done
echo "the server error box in four languages: the title on one line, the message on its three written lines"
