#!/usr/bin/env bash
# Started where no X display can be reached (DISPLAY unset, then one that does
# not exist), the application says so on its error output and ends with 1,
# without writing its settings.
source "$(dirname "$0")/lib.sh"
app="$1"
e2e_setup

for display in "" ":987"; do
    if [ -z "$display" ]; then
        rc=0; out=$(env -u DISPLAY timeout "$(e2e_limit 20)" "$app" 2>&1) || rc=$?
    else
        rc=0; out=$(DISPLAY="$display" timeout "$(e2e_limit 20)" "$app" 2>&1) || rc=$?
    fi
    (( rc == 1 )) || { echo "display '$display': exit $rc, not 1: $out" >&2; exit 1; }
    grep -qF "needs a graphical desktop" <<<"$out" || { echo "display '$display': no explanation: $out" >&2; exit 1; }
done
[ ! -e "$HOME/.config/Pellmarch/Pellmarch.settings" ] || { echo "settings were written without a display" >&2; exit 1; }
echo "without a display the application explains and ends"
