# Finding a word in a Cyrillic text with the stylus and the keys alone: the
# frame's Find button opens the form; the mask typed, "Find text:" ticked
# with the pen, the word typed and code page 1251 picked with the arrows,
# the top bar's "ok" starts the search at once; the hit's row is
# read from outside. Enter on the row and View in its menu open the viewer
# on the word, highlighted; closed, the dialog is back with its title; Go To
# in the row's menu shows the file's directory in the list with its row
# selected.
source "$(dirname "$0")/e2e_lib.sh"
device="$POMLI_STATE/e2e-find-and-view"
rm -rf "$device"
mkdir -p "$device/My Documents/Old" "$device/Storage"
word="Привет"
{
    for n in $(seq 1 60); do
        echo "строка $n без слова"
    done
    echo "$word, мир!"
    echo "и ещё строка"
} | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"$device/My Documents/letter.txt"
# The same word in another file the mask leaves out, and a file without it.
printf '%s\r\n' "$word" | iconv -f UTF-8 -t CP1251 >"$device/My Documents/Old/letter.doc"
printf 'nothing here\r\n' >"$device/Storage/list.txt"

# e2e_type_into caption text: types the text into the focused field of the
# active dialog, and once more if a key got lost on the way.
e2e_type_into() {
    local tries
    for tries in 1 2 3; do
        xdotool key --delay 30 End $(printf 'BackSpace %.0s' $(seq 30))
        xdotool type --delay 60 "$2"
        "$wine64" "$e2e_probe" '#32770' "$1" says "$2" 3000 </dev/null >/dev/null 2>&1 && return 0
    done
    fail "the field does not show '$2'"
}

e2e_start "$device"
e2e_wait_pixel 120 2 "0,40,120"
# Find, the fourth button of the menu bar.
e2e_tap "${FIND_X:-135}" 307
e2e_wait_says '' 'File name:'
e2e_wait_window POMLI 'Pomli: Find' shown
e2e_wait_says '' '*.txt'
e2e_type_into '' 'let*.txt'
# "Find text:" ticked enables the text field: the pen there, the word typed.
e2e_tap 40 92
sleep 0.3
e2e_tap 120 118
e2e_type_into '' "$word"
# The code page list: 1251 is item 28 below the empty item.
e2e_tap 100 164
xdotool key --delay 20 $(printf 'Down %.0s' $(seq 28))
e2e_wait_says '' '1251 ANSI MS Windows Cyrillic'
e2e_screenshot "$POMLI_STATE/e2e-find-form.png"
e2e_tap 226 9
e2e_wait_setting Find_File_Name 'let*.txt'
e2e_wait_setting Code_Page 0x4e3
rows=$("$wine64" "$e2e_probe" '#32770' '' rows </dev/null 2>/dev/null | tr -d '\r')
[ "$rows" = '\My Documents|letter.txt' ] || fail "the hits are '$rows'"
e2e_screenshot "$POMLI_STATE/e2e-find-results.png"

# Enter opens the row's menu; View, its first item, the viewer on the word.
xdotool key Return
e2e_wait_window '#32768' - shown
xdotool key Down Return
e2e_wait_window POMLI 'Pomli: letter.txt' shown
sleep 0.5
e2e_screenshot "$POMLI_STATE/e2e-find-viewed.png"
# The page starts at the word's line; the top row of its first character's
# cell is in the selection's colour.
[ "$(e2e_pixel 5 23)" != "255,255,255" ] || fail "the found word is not highlighted"
e2e_tap 132 307
e2e_wait_window POMLI 'Pomli: Find' shown
rows=$("$wine64" "$e2e_probe" '#32770' '' rows </dev/null 2>/dev/null | tr -d '\r')
[ "$rows" = '\My Documents|letter.txt' ] || fail "after the viewer the hits are '$rows'"

# Go To, the third item of the key menu: the list shows the file's directory
# with its row selected, and the dialog has gone.
xdotool key Return
e2e_wait_window '#32768' - shown
xdotool key Down Down Down Return
e2e_wait_window POMLI 'Pomli: My Documents' active
e2e_wait_setting Path '\My Documents'
e2e_wait_setting Selected_File_Name letter
listed=$("$wine64" "$e2e_probe" POMLI - rows </dev/null 2>/dev/null | tr -d '\r' | tr '\n' ' ')
[ "$listed" = '..| Old| letter|txt ' ] || fail "the list shows '$listed'"
e2e_screenshot "$POMLI_STATE/e2e-find-went.png"

e2e_tap 167 307
e2e_wait_exit
[ "$e2e_exit_code" = 0 ] || fail "exit code $e2e_exit_code"
echo "ok"
