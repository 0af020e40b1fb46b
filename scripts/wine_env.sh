# Sourced by the run and test commands: a private Wine prefix with a 240 x 320
# virtual desktop, Xvfb when asked, a persistent wineserver, and drive letters
# mapped to device folders. Everything it starts is ended by pomli_wine_stop.
#
# Inputs (set before sourcing): POMLI_STATE (folder for prefix, home, device),
# POMLI_HEADLESS=1 to start an Xvfb of our own (screen POMLI_XVFB_SCREEN),
# POMLI_SCREEN for the virtual desktop (default 240x320), POMLI_DPI for the
# dots per inch the screen reports (default 96; a VGA device's is 192).

POMLI_WINE64=${POMLI_WINE64:-/usr/lib/wine/wine64}
POMLI_WINESERVER=${POMLI_WINESERVER:-/usr/lib/wine/wineserver}
[ -x "$POMLI_WINE64" ] || POMLI_WINE64=$(command -v wine64 || command -v wine)
[ -x "$POMLI_WINESERVER" ] || POMLI_WINESERVER=$(command -v wineserver)

pomli_xvfb_pid=""

pomli_wine_start() {
    mkdir -p "$POMLI_STATE/prefix" "$POMLI_STATE/home/.local/share"
    export WINEPREFIX="$POMLI_STATE/prefix"
    export HOME="$POMLI_STATE/home"
    export XDG_DATA_HOME="$POMLI_STATE/home/.local/share"
    export XDG_CONFIG_HOME="$POMLI_STATE/home/.config"
    export XDG_CACHE_HOME="$POMLI_STATE/home/.cache"
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ "${POMLI_HEADLESS:-0}" = 1 ] || [ -z "${DISPLAY:-}" ]; then
        local fd_file="$POMLI_STATE/xvfb.display"
        rm -f "$fd_file"
        Xvfb -displayfd 3 -screen 0 "${POMLI_XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
        pomli_xvfb_pid=$!
        local tries=0
        while [ ! -s "$fd_file" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
        [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; return 1; }
        export DISPLAY=":$(head -n 1 "$fd_file")"
    fi
    "$POMLI_WINESERVER" -p </dev/null >/dev/null 2>&1
    "$POMLI_WINE64" wineboot -i </dev/null >/dev/null 2>&1
    pomli_link_wine_fonts
    # The overrides above keep mshtml out of booting (no browser engine
    # download), but its registration is what gives a Wine user the common
    # file types (.txt is a text document that Notepad opens): register it.
    WINEDLLOVERRIDES="mscoree=;winemenubuilder.exe=d" timeout 120 \
        "$POMLI_WINE64" regsvr32 /s mshtml.dll </dev/null >/dev/null 2>&1 || true
    local screen=${POMLI_SCREEN:-240x320}
    local dpi
    dpi=$(printf '%08x' "${POMLI_DPI:-96}")
    cat >"$POMLI_STATE/settings.reg" <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="$screen"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$dpi

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug]
"Debugger"=""
"Auto"="0"

$(pomli_font_links)
REG
    # regedit takes the file by its Windows path (Z: is the Linux root).
    local reg_file
    reg_file="Z:$(cd "$POMLI_STATE" && pwd)/settings.reg"
    "$POMLI_WINE64" regedit /S "${reg_file//\//\\}" </dev/null >/dev/null 2>&1
    # The desktop that booting started is not a virtual one: start afresh so
    # that the next desktop follows the setting, services again with no pipes.
    "$POMLI_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$POMLI_WINESERVER" -w </dev/null >/dev/null 2>&1 || true
    "$POMLI_WINESERVER" -p </dev/null >/dev/null 2>&1
    "$POMLI_WINE64" wineboot </dev/null >/dev/null 2>&1
}

# Wine's own fonts (fonts-wine: Tahoma, and Marlett for the glyphs of the
# caption buttons) are never found: this Wine's data folder is
# /usr/lib/wine/../../share/wine (its nls tables load from there), but its font
# scan never looks into that folder's fonts, so Tahoma falls back to another
# face and the close button shows Marlett's letter "r". The prefix's own Fonts
# folder is always scanned: link them there. Only the scalable ones: with the
# bitmap fonts there, the system font is the 16-pixel bitmap "System", which
# neither takes another height nor borrows glyphs through the font links (a
# Japanese text in the viewer's default face showed boxes, and the status
# line's numbers were cut); the scalable "System" does both.
pomli_link_wine_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    local file name
    mkdir -p "$fonts"
    for file in /usr/share/wine/fonts/*; do
        [ -e "$file" ] || continue
        name=$(basename "$file")
        case "$name" in
        *.ttf | *.ttc | *.otf)
            if [ ! -e "$fonts/$name" ]; then ln -s "$file" "$fonts/$name"; fi ;;
        *)
            # A link that an earlier version of this made in a kept prefix.
            if [ -L "$fonts/$name" ]; then rm -f "$fonts/$name"; fi ;;
        esac
    done
}

# The font that has the kana, hanzi and hangul glyphs, as Wine's font links
# name it (file, face).
pomli_cjk_font="wqy-microhei.ttc,WenQuanYi Micro Hei"
# The faces whose missing glyphs come from it: the list's and the dialogs'
# (MS Shell Dlg is Tahoma), the system font and the faces the viewer offers.
pomli_linked_faces="Tahoma|MS Shell Dlg|MS Shell Dlg 2|Microsoft Sans Serif|MS Sans Serif|System|Arial|\
Courier New|Times New Roman|Lucida Console|Liberation Sans|Liberation Serif|Liberation Mono|\
DejaVu Sans|DejaVu Sans Mono|DejaVu Serif|Droid Sans Fallback"

# The FontLink\SystemLink values as regedit takes them from a file without a
# byte order mark: REG_MULTI_SZ as the hex bytes of the ANSI text.
pomli_font_links() {
    local hex="" i c face
    for ((i = 0; i < ${#pomli_cjk_font}; i++)); do
        c=${pomli_cjk_font:i:1}
        hex+=$(printf '%02x,' "'$c")
    done
    hex+="00,00"
    echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]'
    local IFS='|'
    for face in $pomli_linked_faces; do
        echo "\"$face\"=hex(7):$hex"
    done
}

# pomli_keep_desktop keeper.exe: holds the virtual desktop open, so that its
# process is not started on demand by a program whose pipes it would inherit.
pomli_keep_desktop() {
    "$POMLI_WINE64" "$1" </dev/null >/dev/null 2>&1 &
    sleep 1
}

# pomli_map_drive letter folder: the drive letter shows the folder.
pomli_map_drive() {
    mkdir -p "$2"
    ln -sfn "$(cd "$2" && pwd)" "$WINEPREFIX/dosdevices/$1:"
}

pomli_wine_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        "$POMLI_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    fi
    if [ -n "$pomli_xvfb_pid" ]; then
        kill "$pomli_xvfb_pid" 2>/dev/null || true
        wait "$pomli_xvfb_pid" 2>/dev/null || true
        pomli_xvfb_pid=""
    fi
}
