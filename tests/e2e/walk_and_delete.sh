# With the stylus and the keys alone: a double tap walks into a directory,
# tap-and-hold with the pen on a file opens its menu, Delete asks and, confirmed, moves the
# file to the trash; the other file stays; the directory is remembered.
source "$(dirname "$0")/e2e_lib.sh"
device="$POMLI_STATE/e2e-walk-and-delete"
rm -rf "$device"
mkdir -p "$device/My Documents"
printf 'one\r\n' >"$device/My Documents/doomed.txt"
printf 'two\r\n' >"$device/My Documents/keep.txt"
# A name no other test sends to the trash, so that it keeps its name there.
trash="${XDG_DATA_HOME:?}/Trash"
rm -f "$trash/files/doomed.txt" "$trash/info/doomed.txt.trashinfo"

e2e_start "$device"
e2e_wait_pixel 120 2 "0,40,120"
# Rows are about 17 pixels apart below the header; the first row is "My Documents".
e2e_wait_setting Selected_File_Name 'My Documents'
e2e_double_tap 60 44
e2e_wait_setting Path '\My Documents'
# Rows now: "..", "doomed", "keep". Tap "doomed", then hold the pen on it: the
# left button pressed and held still until the menu opens, then lifted.
e2e_tap 60 61
e2e_wait_setting Selected_File_Name doomed
# A press this soon after the tap would be the second half of a double tap.
sleep 0.6
xdotool mousemove 60 61 mousedown 1
e2e_wait_window '#32768' - shown
xdotool mouseup 1
e2e_screenshot "$POMLI_STATE/e2e-menu.png"
# Up from no selection picks the menu's last item, Delete.
xdotool key Up Return
e2e_wait_window '#32770' Confirm active
e2e_screenshot "$POMLI_STATE/e2e-confirm.png"
# "Delete doomed.txt?" has Cancel as its default button: OK is to its left.
xdotool key shift+Tab Return
e2e_wait_window '#32770' Confirm gone
tries=0
while [ -e "$device/My Documents/doomed.txt" ]; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "doomed.txt was not deleted"
    sleep 0.1
done
[ -e "$trash/files/doomed.txt" ] || fail "doomed.txt is not in the trash"
[ -e "$device/My Documents/keep.txt" ] || fail "keep.txt was deleted too"
e2e_wait_window POMLI - active
e2e_tap 167 307
e2e_wait_exit
[ "$e2e_exit_code" = 0 ] || fail "exit code $e2e_exit_code"
e2e_wait_setting Path '\My Documents'
echo "ok"
