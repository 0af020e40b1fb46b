# Pomli starts on the device screen with the top bar and its menu bar, and a
# tap on Exit ends it with exit code 0, its settings key made and the column
# widths stored.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start "$POMLI_STATE/e2e-start-and-exit"
# The top bar (dark blue) across the top, the menu bar (button face) at the bottom.
e2e_wait_pixel 120 2 "0,40,120"
bar=$(e2e_pixel 2 318)
[ "$bar" != "0,40,120" ] || fail "no menu bar at the bottom"
# Exit is the menu bar's last button, right of the three image buttons.
e2e_tap 167 307
e2e_wait_exit
[ "$e2e_exit_code" = 0 ] || fail "exit code $e2e_exit_code"
"$wine64" reg query 'HKCU\Software\Pomli' /v Column_Width0 </dev/null >/dev/null 2>&1 ||
    fail "no Column_Width0 in HKCU\Software\Pomli after exit"
echo "ok"
