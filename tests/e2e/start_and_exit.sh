# Pomli starts on the device screen with the top bar and its menu bar, and a
# tap on Exit ends it with exit code 0, its settings key made and the column
# widths stored. What an earlier program left in the settings key (here a
# directory of this device and a selected name) is not what it starts with.
source "$(dirname "$0")/e2e_lib.sh"
device="$POMLI_STATE/e2e-start-and-exit"
mkdir -p "$device/elsewhere"
"$wine64" reg add 'HKCU\Software\Pomli' /v Path /t REG_SZ /d '\elsewhere' /f </dev/null >/dev/null 2>&1
"$wine64" reg add 'HKCU\Software\Pomli' /v Selected_File_Name /t REG_SZ /d '..' /f </dev/null >/dev/null 2>&1
e2e_start "$device"
# The top bar (dark blue) across the top, the menu bar (button face) at the bottom.
e2e_wait_pixel 120 2 "0,40,120"
bar=$(e2e_pixel 2 318)
[ "$bar" != "0,40,120" ] || fail "no menu bar at the bottom"
# The root is listed, its first row selected.
e2e_wait_setting Selected_File_Name elsewhere
[ -z "$(e2e_setting Path)" ] || fail "started in '$(e2e_setting Path)', not at the root"
# Exit is the menu bar's last button, right of the three image buttons.
e2e_tap 167 307
e2e_wait_exit
[ "$e2e_exit_code" = 0 ] || fail "exit code $e2e_exit_code"
"$wine64" reg query 'HKCU\Software\Pomli' /v Column_Width0 </dev/null >/dev/null 2>&1 ||
    fail "no Column_Width0 in HKCU\Software\Pomli after exit"
echo "ok"
