# The scenarios' own library: the exit code it reports is the program's, and
# a window that never comes fails the wait instead of passing it.
source "$(dirname "$0")/e2e_lib.sh"
for expected in 0 3 5; do
    sh -c "sleep 0.2; exit $expected" &
    pomli_pid=$!
    e2e_wait_exit
    [ "$e2e_exit_code" = "$expected" ] || { echo "FAIL: exit $expected read as '$e2e_exit_code'" >&2; exit 1; }
done
if "$wine64" "$e2e_probe" '#32770' 'No such window' shown 300 </dev/null >/dev/null 2>&1; then
    echo "FAIL: the probe found a window that does not exist" >&2
    exit 1
fi
"$wine64" "$e2e_probe" '#32770' 'No such window' gone 300 </dev/null >/dev/null 2>&1 ||
    { echo "FAIL: the probe did not see that a window is gone" >&2; exit 1; }
echo "ok"
