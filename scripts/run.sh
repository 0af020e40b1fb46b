#!/usr/bin/env bash
# Builds Pomli and runs it on a 240 x 320 device screen in a Wine virtual
# desktop. Installs what is missing first. Ending Pomli ends everything this
# command started.
#
#   scripts/run.sh                       run on the sample device
#   scripts/run.sh --device FOLDER       use FOLDER as the device's root
#   scripts/run.sh --vga                 a 480 x 640 screen at 192 dots per inch
#   scripts/run.sh --landscape           the screen turned: 320 x 240 (640 x 480 with --vga)
#   scripts/run.sh --headless [--screenshot FILE] [--seconds N]
#                                        run under Xvfb for N seconds (default 5)
#                                        and write a PNG of the screen
# While Pomli runs, F9 turns the screen, as the device's rotate button does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
device=""
headless=0
screenshot="$top/build/screenshot.png"
seconds=5
screen=240x320
dpi=96
landscape=0
while [ $# -gt 0 ]; do
    case "$1" in
    --device) device=$(cd "$2" && pwd); shift 2 ;;
    --vga) screen=480x640; dpi=192; shift ;;
    --landscape) landscape=1; shift ;;
    --headless) headless=1; shift ;;
    --screenshot) headless=1; screenshot=$(realpath -m "$2"); shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done
# What the screen shows: the desktop starts upright and is turned at once.
shown=$screen
if [ "$landscape" = 1 ]; then shown="${screen#*x}x${screen%x*}"; fi

source "$top/scripts/setup.sh"
source "$top/scripts/wine_env.sh"
pomli_setup
# Only the program and the small program that holds its screen: the tests
# and benchmarks are not needed to run it. The build tool's own lines show
# its progress.
echo "Building Pomli in $top/build (the first build takes a few minutes)..."
pomli_build "$top/build" pomli desktop_keeper
echo "Built $top/build/pomli.exe."

# Without a display there is no screen to show Pomli on: run it headless and
# say where its picture is, rather than wait on a screen nobody sees.
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ]; then
    echo "No X display (DISPLAY is not set): running headless for $seconds s instead;"
    echo "set DISPLAY to a screen you can see to use Pomli there."
    headless=1
fi

export POMLI_STATE="$top/build/run-state"
export POMLI_SCREEN=$screen
export POMLI_DPI=$dpi
export POMLI_HEADLESS=$headless
export POMLI_XVFB_SCREEN="${screen}x24"
[ "$landscape" = 1 ] && POMLI_XVFB_SCREEN="${shown}x24"
if [ "$landscape" = 1 ] && [ "$headless" = 1 ]; then
    # The upright desktop must fit the private screen before it is turned.
    POMLI_XVFB_SCREEN="${screen%x*}x${screen%x*}x24"
    [ "${screen#*x}" -gt "${screen%x*}" ] && POMLI_XVFB_SCREEN="${screen#*x}x${screen#*x}x24"
fi
trap pomli_wine_stop EXIT
echo "Preparing the device: a private Wine in $POMLI_STATE (a few seconds)..."
pomli_wine_start

if [ -z "$device" ]; then
    device="$POMLI_STATE/device/root"
    [ -d "$device" ] || bash "$top/scripts/make_device.sh" "$device"
fi
pomli_map_drive p "$device"
# The desktop is held open (and turned for --landscape) before Pomli starts.
if [ "$landscape" = 1 ]; then
    "$POMLI_WINE64" "$top/build/tests/desktop_keeper.exe" landscape </dev/null >/dev/null 2>&1 &
else
    "$POMLI_WINE64" "$top/build/tests/desktop_keeper.exe" </dev/null >/dev/null 2>&1 &
fi
sleep 1

exe="$top/build/pomli.exe"
cd "$WINEPREFIX/dosdevices/p:/"
if [ "$headless" = 1 ]; then
    "$POMLI_WINE64" "$exe" </dev/null >/dev/null 2>&1 &
    pomli_pid=$!
    echo "Pomli runs on a private screen for $seconds s (device folder: $device)..."
    sleep "$seconds"
    mkdir -p "$(dirname "$screenshot")"
    import -display "$DISPLAY" -window root -crop "${shown}+0+0" +repage "$screenshot"
    echo "Pomli ran on a private screen; its picture: $screenshot"
    kill "$pomli_pid" 2>/dev/null || true
else
    echo "Pomli runs on display $DISPLAY: the device screen is the ${shown} window"
    echo "\"Default - Wine desktop\" at the top left of that display (device folder: $device)."
    echo "The mouse is the stylus; F9 turns the screen. Pomli's Exit button (bottom right)"
    echo "ends it and this command; Ctrl+C here ends both too."
    "$POMLI_WINE64" "$exe" || true
fi
