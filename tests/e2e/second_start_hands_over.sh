#!/usr/bin/env bash
# A second start with a patch file hands the path to the running program and
# ends at once; the running program logs it and, with no device identified,
# shows the "NO DEVICE CONNECTED" box.
source "$(dirname "$0")/lib.sh"
app="$1"
e2e_setup

settings="$XDG_CONFIG_HOME/Pellmarch"
mkdir -p "$settings"
cat > "$settings/Pellmarch.settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="createLogs" val="1"/>
</PROPERTIES>
XML

"$app" &
first=$!
E2E_PIDS+=("$first")
e2e_wait_window "Tarnowick Pellmarch" 20

patch="$E2E_HOME/a patch.tarnw"
echo '<Sound/>' > "$patch"

# Started from another folder with a relative path, as a file manager might.
# It ends by itself once the first has taken the path (the limit only ends
# one that hangs); its time is a figure, not a check: a loaded machine takes
# seconds just to start the program.
start=$(date +%s%N)
code=0
e2e_second_start "a patch.tarnw" || code=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" -eq 0 ] || { echo "second start ended with $code" >&2; exit 1; }
kill -0 "$first" || { echo "first start is gone" >&2; exit 1; }

e2e_wait_window "NO DEVICE CONNECTED" 10
log=$(ls "$settings"/Logs/Pellmarch_log_*.txt)
grep -q -- "-- ARGUMENTS -- $patch\$" <(tr -d '\r' < "$log") || { echo "no ARGUMENTS line with the path" >&2; cat "$log" >&2; exit 1; }
[ "$(ls "$settings"/Logs | wc -l)" -eq 1 ] || { echo "the second start wrote a log file" >&2; exit 1; }

# Ended by a signal, it still closes its log once.
kill -TERM "$first"
e2e_wait_exit "$first" 10
[ "$(grep -c '^Log finished ' "$log")" -eq 1 ] || { echo "closing lines missing or repeated" >&2; cat "$log" >&2; exit 1; }
echo "second start handed over its file in ${elapsed} ms"
