#!/usr/bin/env bash
# The application starts under X, shows its main window and quits on request.
source "$(dirname "$0")/lib.sh"
app="$1"
e2e_setup

"$app" &
pid=$!
E2E_PIDS+=("$pid")

e2e_wait_window "Pellmarch" 20
kill -TERM "$pid"
e2e_wait_exit "$pid" 10
echo "app opened its window and quit"
