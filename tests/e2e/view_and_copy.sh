# The viewer with the stylus and the keys alone: a Cyrillic text in code
# page 1251 opened from the list with a double tap shows in the default code
# page; the arrow keys turn three pages; Tools switches the code page to 1251
# with the keys and turns selection on with the pen, confirmed with the top
# bar's "ok" and the "Confirm" box; closed and opened again, the viewer shows
# the same page. A drag of the pen over the page's first word and "Copy" in
# the menu at the pen, then Find: its question takes the activation and the
# word is on the clipboard, read from outside; the word then becomes the
# find text and the viewer moves to its first match.
source "$(dirname "$0")/e2e_lib.sh"
device="$POMLI_STATE/e2e-view-and-copy"
rm -rf "$device"
mkdir -p "$device/My Documents"
# Short lines of words, none part of another, so that a line never wraps
# and a found word is the word itself: 200 lines, over a dozen pages.
words=(берёза ручей поляна туман мельница овраг соловей калитка пашня тропинка
       жаворонок колодец изба сугроб опушка ярмарка рябина валенки самовар околица
       перелесок зарница сеновал)
text=""
for n in $(seq 0 199); do
    text+="${words[n % 23]} ${words[(n * 7 + 3) % 23]}"
    [ $((n % 3)) = 0 ] && text+=" ${words[(n * 5 + 11) % 23]}"
    text+=$'\n'
done
# On the device the file has CR LF line ends; the viewer reads them as LF, so
# that a position in the viewer is a character index of $text.
printf '%s' "$text" | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"$device/My Documents/story.txt"
# The scenario starts with no code page stored: the file first opens in the
# system's default (1252).

# e2e_wait_setting_change name old: waits for a setting to read other than
# old, and prints what it reads then.
e2e_wait_setting_change() {
    local tries=0 now
    while now=$(e2e_setting "$1"); [ "$now" = "$2" ]; do
        tries=$((tries + 1))
        [ $tries -lt 50 ] || fail "$1 stayed '$2'"
        sleep 0.2
    done
    echo "$now"
}

# e2e_line_start position: fails unless the position starts a line of $text.
e2e_line_start() {
    [ "$1" -gt 0 ] && [ "$1" -lt ${#text} ] && [ "${text:$1-1:1}" = $'\n' ] ||
        fail "position $1 is not the start of a line of the text"
}

# The viewer's text area and status strip, between the top bar and the menu bar.
e2e_text_area() {
    import -display "$DISPLAY" -window root -crop 240x265+0+19 +repage rgb:- 2>/dev/null | md5sum
}

# e2e_settled_text_area old: waits for the text area to differ from old and
# to stay the same for a fifth of a second, and prints its sum.
e2e_settled_text_area() {
    local tries=0 was="" now
    while now=$(e2e_text_area); [ "$now" = "$1" ] || [ "$now" != "$was" ]; do
        tries=$((tries + 1))
        [ $tries -lt 50 ] || fail "the viewer's page did not change and settle"
        was=$now
        sleep 0.2
    done
    echo "$now"
}

e2e_start "$device"
e2e_wait_pixel 120 2 "0,40,120"
# Rows are about 17 pixels apart below the header: "My Documents", then
# inside it "..", "story".
e2e_wait_setting Selected_File_Name 'My Documents'
e2e_double_tap 60 44
e2e_wait_setting Path '\My Documents'
e2e_tap 60 61
e2e_wait_setting Selected_File_Name story
sleep 0.6
e2e_double_tap 60 61
e2e_wait_window '#32770' - active
# Opened from the list, the viewer records its position at once.
e2e_wait_setting File_Pos0 0x0
e2e_wait_setting Code_Page 0x0

# Down, Right, Down: each turns one page, on to the start of a later line.
position=0
for key in Down Right Down; do
    xdotool key "$key"
    turned=$(( $(e2e_wait_setting_change File_Pos0 "$(printf '0x%x' "$position")") ))
    e2e_line_start "$turned"
    [ "$turned" -gt "$position" ] || fail "$key went back from $position to $turned"
    position=$turned
done
e2e_screenshot "$POMLI_STATE/e2e-view-1252.png"
page=$(e2e_text_area)

# Tools, the menu bar's first button: the code page list has the focus and,
# with none stored, shows the code page the viewer decodes in, the system's;
# 1251 is item 28 below the empty item at the top.
e2e_tap 12 307
e2e_wait_says '' 'Enable selection'
e2e_wait_says '' '1252 ANSI MS Windows US'
xdotool key --delay 20 Home $(printf 'Down %.0s' $(seq 28))
e2e_wait_says '' '1251 ANSI MS Windows Cyrillic'
# The system font here has no Cyrillic letters: Tahoma has. The font list
# opened with the pen, the name typed there picks its item.
e2e_tap 142 110
e2e_wait_window ComboLBox - shown
xdotool type --delay 40 Tahoma
xdotool key Return
e2e_wait_window ComboLBox - gone
e2e_tap 20 166
e2e_screenshot "$POMLI_STATE/e2e-tools.png"
e2e_tap 226 9
e2e_wait_says Confirm OK
xdotool key Return
e2e_wait_window '#32770' - active
e2e_wait_setting Code_Page 0x4e3
e2e_wait_setting File_Code_Page0 0x4e3
e2e_wait_setting Enable_Selection 0x1
e2e_wait_setting Font_Name Tahoma
e2e_wait_setting Font_Size 0x14
# Reloaded in the new code page and font; the same character starts the page.
page=$(e2e_settled_text_area "$page")
e2e_wait_setting File_Pos0 "$(printf '0x%x' "$position")"
e2e_screenshot "$POMLI_STATE/e2e-view-1251.png"

# Close, and View again: the same page, drawn the same.
e2e_tap 132 307
e2e_wait_window POMLI - active
sleep 0.6
e2e_double_tap 60 61
e2e_wait_window '#32770' - active
tries=0
until [ "$(e2e_text_area)" = "$page" ]; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || { e2e_screenshot "$POMLI_STATE/e2e-reopened.png"; fail "the reopened viewer shows another page"; }
    sleep 0.2
done
e2e_screenshot "$POMLI_STATE/e2e-reopened.png"
[ "$(e2e_setting File_Pos0)" = "$(printf '0x%x' "$position")" ] || fail "reopened at $(e2e_setting File_Pos0)"

# The page's first word, dragged over with the pen from its first character
# to its last, in steps; the first line's band is 3 pixels below the
# viewer's top, which is the top bar's 19 pixels down the screen.
rest=${text:$position}
word=${rest%%[ $'\n']*}
width=$("$wine64" "$e2e_probe" - - width Tahoma 20 "$word" </dev/null 2>/dev/null | tr -d '\r')
[ "$width" -gt 0 ] || fail "no width for '$word'"
y=29
last=$((3 + width - 2))
sleep 0.6
# The pen's first move stays on the first character: the viewer starts the
# selection where the pen first moves to.
xdotool mousemove 4 $y mousedown 1
for ((x = 5; x < last; x += 6)); do
    xdotool sleep 0.03 mousemove "$x" $y
done
xdotool sleep 0.03 mousemove "$last" $y sleep 0.05 mouseup 1
# Lifted, the pen gets the selection's menu at that point: one item, Copy.
e2e_wait_window '#32768' - shown
e2e_screenshot "$POMLI_STATE/e2e-selected.png"
# The top row of the first character's cell, above its letter: the
# selection's colour now, white again once Copy has taken the selection.
[ "$(e2e_pixel 5 23)" != "255,255,255" ] || fail "the dragged word is not highlighted"
sleep 0.6
e2e_tap $((last + 15)) $((y + 8))
e2e_wait_window '#32768' - gone
e2e_wait_pixel 5 23 "255,255,255"

# Find: the copied word differs from the (empty) find text, and the viewer
# asks whether to look for it; that box takes the activation, and the copy
# reaches the clipboard.
e2e_tap 35 307
e2e_wait_window '#32770' Result active
tries=0
until [ "$("$wine64" "$e2e_probe" - - clipboard 1000 </dev/null 2>/dev/null)" = "$word" ]; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || fail "the clipboard holds '$("$wine64" "$e2e_probe" - - clipboard 1000 </dev/null 2>/dev/null)', not '$word'"
    sleep 0.2
done
e2e_screenshot "$POMLI_STATE/e2e-find-copied.png"
# Yes (the default): the prompt then holds the word; confirmed, the search
# starts at the second character and the page starts at the first match.
xdotool key Return
e2e_wait_says '' "$word"
e2e_tap 226 9
e2e_wait_says Confirm OK
xdotool key Return
e2e_wait_window '#32770' - active
after=${text:1}
before=${after%%"$word"*}
[ "$before" != "$after" ] || fail "'$word' is not in the text"
found=$((1 + ${#before}))
e2e_wait_setting File_Pos0 "$(printf '0x%x' "$found")"
e2e_screenshot "$POMLI_STATE/e2e-found.png"

e2e_tap 132 307
e2e_wait_window POMLI - active
e2e_tap 167 307
e2e_wait_exit
[ "$e2e_exit_code" = 0 ] || fail "exit code $e2e_exit_code"
echo "ok"
