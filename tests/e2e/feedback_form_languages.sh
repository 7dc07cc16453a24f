#!/usr/bin/env bash
# The feedback form in each of the four languages on the real program,
# opened from the settings window as a user opens it: the note above the
# fields stands whole in its place, with no scroll bar beside it (a note
# laid out in one face and drawn in a larger one scrolls, its last line out
# of sight). The pictures are for a person to look at:
#   feedback-form-<language>.png
#
#   feedback_form_languages.sh APP HIDSIM_LIBRARY [SHOTS_DIR]
# (PELLMARCH_SHOTS_DIR in the environment overrides SHOTS_DIR.)
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

languages=("" english spanish french portuguese)
settings_titles=("" "SETTINGS AND FEEDBACK" "AJUSTES Y COMENTARIOS" "RÉGLAGES ET AVIS" "DEFINIÇÕES E COMENTÁRIOS")
form_titles=("" "SEND FEEDBACK" "ENVIAR COMENTARIOS" "ENVOYER UN AVIS" "ENVIAR COMENTÁRIOS")

# The form lays out its note from 40 pixels below its top edge down to the
# title's label; a scroll bar's thumb there is a dark grey bar: the longest
# unbroken run of that grey down one column (a letter's soft edge gives a
# few pixels at most; a thumb runs most of the note's height).
note_top=40
note_bottom=190
scroll_thumb_height() {
    convert "$1" -crop "x$((note_bottom - note_top))+0+$note_top" +repage -fuzz 2% -fill black +opaque "#575556" \
        -fill white -opaque "#575556" -threshold 50% txt:- \
        | awk -F'[,:]' 'NR > 1 && !/#000000|black/ {
              run[$1] = (last[$1] == $2 - 1) ? run[$1] + 1 : 1; last[$1] = $2
              if (run[$1] > m) m = run[$1]
          } END { print m + 0 }'
}

for index in 1 2 3 4; do
    language="${languages[$index]}"
    mkdir -p "$XDG_CONFIG_HOME/Pellmarch"
    cat > "$XDG_CONFIG_HOME/Pellmarch/Pellmarch.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="language" val="$index"/>
  <VALUE name="issuesUrl" val="http://127.0.0.1:9/issues"/>
  <VALUE name="issueTrackerToken" val="ghp_e2eToken0123456789abcdefABCDEF0123456"/>
  <VALUE name="supportEmail" val="help@example.net"/>
</PROPERTIES>
XML

    # No device: the form is there without one.
    e2e_sim_files "$E2E_HOME/run-$index"; echo "unplug" > "$control"
    e2e_launch "$app" "$sim" 1
    e2e_wait_window "^$title\$" 60 || fail "$language: no main window"
    e2e_main_window
    e2e_wait_for "$log" " -- Showing: notConnectedView" 30 || fail "$language: the not-connected view did not show"
    drawn
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    W=$WIDTH; H=$HEIGHT

    # The gear at the top bar's right end opens the side panel; its settings
    # button stands at the bottom, its middle 48 pixels up.
    settings_title="^${settings_titles[$index]}\$"
    for attempt in 1 2 3 4 5; do
        click_in "$wid" $((W - 35)) 25   # holds once the side panel has slid in
        click_in "$wid" $((W - 310 + 150)) $((H - 48))
        e2e_wait_window "$settings_title" 5 && break
    done
    settings_wid="$(xdotool search --onlyvisible --name "$settings_title" | head -1)"
    [ -n "$settings_wid" ] || fail "$language: the settings window did not open"
    eval "$(xdotool getwindowgeometry --shell "$settings_wid")"
    # The page (310 x 325) sits 60 pixels above the window's bottom; the
    # feedback button's middle is 25 pixels above the page's bottom.
    form_title="^${form_titles[$index]}\$"
    click_in "$settings_wid" $((WIDTH / 10 + 155)) $((HEIGHT - 60 - 25))
    e2e_wait_window "$form_title" 10 || fail "$language: the feedback form did not open"
    form_wid="$(xdotool search --onlyvisible --name "$form_title" | head -1)"
    shot="$shots/feedback-form-$language.png"
    e2e_settled "$form_wid" "$shot" || fail "$language: the feedback form did not settle"

    thumb="$(scroll_thumb_height "$shot")"
    (( thumb < 20 )) || fail "$language: the form's note scrolls (a scroll bar $thumb pixels high beside it): $shot"

    # Cancel, the last button of the row, ends 40 pixels from the right edge;
    # the row's middle is 35 pixels above the bottom.
    form_wid="$(xdotool search --onlyvisible --name "$form_title" | head -1)"
    eval "$(xdotool getwindowgeometry --shell "$form_wid")"
    click_closing "$form_wid" $((WIDTH - 40 - 15)) $((HEIGHT - 35))
    stop
done

echo "the feedback form's note stands whole in four languages: pictures feedback-form-*.png in $shots"
