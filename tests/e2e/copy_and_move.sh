# With the stylus and the keys alone: a tap and a Ctrl tap select a
# directory and a file, the pen held on them opens their menu, Copy opens the
# tree, a tap on a node's button opens it and a tap picks the directory below,
# the top bar's "ok" and the confirmation copy both whole, sources and rows
# staying. Then Move of a file into a directory that holds one of that name:
# the replace question answered Yes with a key, the target replaced by the
# source, the source gone and its row out of the list.
source "$(dirname "$0")/e2e_lib.sh"
device="$POMLI_STATE/e2e-copy-and-move"
rm -rf "$device"
mkdir -p "$device/Archive/Old" "$device/Work/Photos"
printf 'old plan\r\n' >"$device/Archive/plan.txt"
printf 'new plan\r\n' >"$device/Work/plan.txt"
cp "$device/Work/plan.txt" "$POMLI_STATE/e2e-new-plan.txt"
# A move deletes its source into the trash: a name no other test trashes.
trash="${XDG_DATA_HOME:?}/Trash"
rm -f "$trash/files/plan.txt" "$trash/info/plan.txt.trashinfo"
printf 'report\r\n' >"$device/Work/report.txt"
printf 'a cat\r\n' >"$device/Work/Photos/cat.txt"

# e2e_hold x y: the pen pressed and held still until a popup menu opens, then lifted.
e2e_hold() {
    # A press this soon after a tap would be the second half of a double tap.
    sleep 0.6
    xdotool mousemove "$1" "$2" mousedown 1
    e2e_wait_window '#32768' - shown
    xdotool mouseup 1
}

# e2e_rows: the list's rows as "name|ext", one a line.
e2e_rows() {
    "$wine64" "$e2e_probe" POMLI - rows 10000 </dev/null 2>/dev/null | tr -d '\r'
}

# e2e_wait_same copy original: waits for the copy to hold the original's bytes.
e2e_wait_same() {
    local tries=0
    until cmp -s "$1" "$2"; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || fail "$1 is not a whole copy of $2"
        sleep 0.1
    done
}

e2e_start "$device"
e2e_wait_pixel 120 2 "0,40,120"
# Rows are 17 pixels apart below the header, the first at y 44: Archive, Work.
e2e_wait_setting Selected_File_Name Archive
e2e_double_tap 60 61
e2e_wait_setting Path '\Work'

# Rows now: "..", Photos, plan, report. Photos, then report with Ctrl held.
e2e_tap 60 61
e2e_wait_setting Selected_File_Name Photos
sleep 0.6
# Ctrl pressed, the tap and Ctrl released at once would reach the list as a
# plain tap: the key is held as a hand holds it.
xdotool mousemove 60 95 keydown ctrl sleep 0.2 click 1 sleep 0.2 keyup ctrl
e2e_wait_setting Selected_File_Name report
e2e_hold 60 95
e2e_screenshot "$POMLI_STATE/e2e-copy-menu.png"
# The menu for several rows opens at the pen: Copy, Move, Delete.
e2e_tap 90 106
e2e_wait_window '#32770' '' active
# The tree opens at the listed directory: Root at y 25, its directories
# Archive at 42 and Work (selected) at 59; the label's highlight is the
# selection's colour.
tries=0
while [ "$(e2e_pixel 57 55)" = "$(e2e_pixel 57 38)" ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || fail "the tree did not open at Work"
    sleep 0.1
done
selection=$(e2e_pixel 57 55)
# Archive's expand button, then Old, its only directory, on the row below it.
e2e_tap 28 42
e2e_tap 82 58
e2e_wait_pixel 76 55 "$selection"
e2e_screenshot "$POMLI_STATE/e2e-copy-tree.png"
e2e_tap 226 9
# "ok" asks first, naming what it will do, with OK and Cancel; OK is the default.
e2e_wait_says Confirm 'Copy 2 items into \Archive\Old?'
xdotool key Return
e2e_wait_window POMLI - active
e2e_wait_same "$device/Archive/Old/report.txt" "$device/Work/report.txt"
e2e_wait_same "$device/Archive/Old/Photos/cat.txt" "$device/Work/Photos/cat.txt"
[ "$(find "$device/Archive/Old" | wc -l)" = 4 ] || fail "more than Photos, cat.txt and report.txt arrived in Old"
[ -e "$device/Work/report.txt" ] && [ -e "$device/Work/Photos/cat.txt" ] || fail "a copy took its source"
rows=$(e2e_rows)
[ "$rows" = "$(printf '..|\nPhotos|\nplan|txt\nreport|txt')" ] || fail "the list after Copy: $rows"

# Move plan alone into Archive, which holds an older plan.txt.
e2e_tap 60 78
e2e_wait_setting Selected_File_Name plan
e2e_hold 60 78
# A text file's menu: View, Open, Properties, Rename, Copy, Move, Delete.
e2e_tap 90 183
e2e_wait_window '#32770' '' active
e2e_tap 73 42
e2e_wait_pixel 57 38 "$selection"
e2e_tap 226 9
e2e_wait_says Confirm OK
xdotool key Return
e2e_wait_says Confirm 'Replace \Archive\plan.txt with \Work\plan.txt?'
e2e_screenshot "$POMLI_STATE/e2e-replace.png"
# Return presses the default button, Yes.
e2e_wait_says Confirm '&Yes'
xdotool key Return
e2e_wait_window POMLI - active
e2e_wait_same "$device/Archive/plan.txt" "$POMLI_STATE/e2e-new-plan.txt"
tries=0
while [ -e "$device/Work/plan.txt" ]; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "plan.txt stayed after the move"
    sleep 0.1
done
cmp -s "$trash/files/plan.txt" "$POMLI_STATE/e2e-new-plan.txt" || fail "the moved plan.txt is not in the trash"
rows=$(e2e_rows)
[ "$rows" = "$(printf '..|\nPhotos|\nreport|txt')" ] || fail "the list after Move: $rows"
[ "$(find "$device/Archive" | wc -l)" = 6 ] || fail "the move left more than plan.txt in Archive"
e2e_screenshot "$POMLI_STATE/e2e-after-move.png"

e2e_tap 167 307
e2e_wait_exit
[ "$e2e_exit_code" = 0 ] || fail "exit code $e2e_exit_code"
echo "ok"
