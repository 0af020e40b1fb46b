# Shared by the end-to-end scenarios: start pomli.exe on a device folder of
# its own, wait for its windows, look at the screen, tap and type, and wait
# for the end. Needs the environment of scripts/test.sh (WINEPREFIX, DISPLAY,
# POMLI_STATE). A scenario is called with pomli.exe and window_probe.exe.
set -euo pipefail
: "${WINEPREFIX:?run through scripts/test.sh}" "${DISPLAY:?}" "${POMLI_STATE:?}"
wine64=${POMLI_WINE64:-/usr/lib/wine/wine64}
e2e_exe=$1
e2e_probe=$2
pomli_pid=""
e2e_exit_code=""

# fail message: reports, keeps the screen as it was in e2e-failed.png and
# ends the scenario.
fail() {
    echo "FAIL: $*" >&2
    import -display "$DISPLAY" -window root -crop 240x320+0+0 +repage "$POMLI_STATE/e2e-failed.png" 2>/dev/null || true
    [ -n "$pomli_pid" ] && kill "$pomli_pid" 2>/dev/null
    exit 1
}

# e2e_start device-folder: Pomli with its current directory at P:\, and its
# frame shown and active. Every scenario starts from an empty settings key:
# what an earlier test program stored there (a directory, a selected name, a
# code page) would otherwise be reopened.
e2e_start() {
    mkdir -p "$1"
    "$wine64" reg delete 'HKCU\Software\Pomli' /f </dev/null >/dev/null 2>&1 || true
    ln -sfn "$(cd "$1" && pwd)" "$WINEPREFIX/dosdevices/p:"
    (cd "$WINEPREFIX/dosdevices/p:/" && exec "$wine64" "$e2e_exe" </dev/null >/dev/null 2>&1) &
    pomli_pid=$!
    e2e_wait_window POMLI - active
}

# e2e_wait_window class caption [shown|active|gone]: waits up to 10 s for a
# window of the desktop ("-" matches any class or caption).
e2e_wait_window() {
    "$wine64" "$e2e_probe" "$1" "$2" "${3:-shown}" 10000 </dev/null >/dev/null 2>&1 ||
        fail "no window '$2' of class $1 ${3:-shown} after 10 s"
}

# e2e_pixel x y: the screen's colour there as "r,g,b".
e2e_pixel() {
    import -display "$DISPLAY" -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# e2e_wait_pixel x y colour: waits up to 10 s for that colour.
e2e_wait_pixel() {
    local tries=0
    while [ "$(e2e_pixel "$1" "$2")" != "$3" ]; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || fail "pixel $1,$2 is $(e2e_pixel "$1" "$2"), not $3"
        sleep 0.1
    done
}

# e2e_wait_says caption text: waits for the active dialog of that caption
# to show a control with that text.
e2e_wait_says() {
    "$wine64" "$e2e_probe" '#32770' "$1" says "$2" 10000 </dev/null >/dev/null 2>&1 ||
        fail "no active '$1' showing '$2' after 10 s"
}

e2e_tap() {
    xdotool mousemove "$1" "$2" click 1
}

e2e_double_tap() {
    xdotool mousemove "$1" "$2" click --repeat 2 --delay 60 1
}

# e2e_wait_exit: waits up to 10 s for Pomli to end and sets e2e_exit_code to
# its exit code. It runs in the scenario's own shell: only the shell that
# started Pomli can wait for it and learn its code.
e2e_wait_exit() {
    local tries=0
    while kill -0 "$pomli_pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || fail "Pomli did not end"
        sleep 0.1
    done
    e2e_exit_code=0
    wait "$pomli_pid" || e2e_exit_code=$?
    pomli_pid=""
}

e2e_screenshot() {
    import -display "$DISPLAY" -window root -crop 240x320+0+0 +repage "$1" 2>/dev/null || true
}

# e2e_setting name: the text of a value of HKCU\Software\Pomli.
e2e_setting() {
    "$wine64" reg query 'HKCU\Software\Pomli' /v "$1" </dev/null 2>/dev/null |
        tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# e2e_wait_setting name text: waits up to 10 s for the value to read text.
e2e_wait_setting() {
    local tries=0
    while [ "$(e2e_setting "$1")" != "$2" ]; do
        tries=$((tries + 1))
        [ $tries -lt 50 ] || fail "$1 is '$(e2e_setting "$1")', not '$2'"
        sleep 0.2
    done
}
