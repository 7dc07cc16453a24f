# Puts a downloaded update in place of the program and starts it again.
# Run as: sh -c "<this text>" replace-and-restart PID NEW OLD
#   PID  the process id of the running program, which is about to quit
#   NEW  the new executable, beside the old one
#   OLD  the running program's executable, replaced by NEW
# The paths come as arguments and are only ever used quoted. The program is
# given a bounded time to end; if it is still running then, nothing is
# replaced and NEW stays where it is.
pid="$1"
new="$2"
old="$3"
[ -n "$pid" ] && [ -n "$new" ] && [ -n "$old" ] || exit 2
[ -f "$new" ] || exit 2

# 600 rounds of 0.2 s: two minutes.
tries=600
while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || exit 1
    sleep 0.2
done

mv -f -- "$new" "$old" || exit 1
exec "$old"
