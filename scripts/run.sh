#!/usr/bin/env bash
# Builds Pomli and runs it on a 240 x 320 device screen in a Wine virtual
# desktop. Installs what is missing first. Ending Pomli ends everything this
# command started.
#
#   scripts/run.sh                       run on the sample device
#   scripts/run.sh --device FOLDER       use FOLDER as the device's root
#   scripts/run.sh --vga                 a 480 x 640 screen
#   scripts/run.sh --headless [--screenshot FILE] [--seconds N]
#                                        run under Xvfb for N seconds (default 5)
#                                        and write a PNG of the screen
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
device=""
headless=0
screenshot="$top/build/screenshot.png"
seconds=5
screen=240x320
while [ $# -gt 0 ]; do
    case "$1" in
    --device) device=$(cd "$2" && pwd); shift 2 ;;
    --vga) screen=480x640; shift ;;
    --headless) headless=1; shift ;;
    --screenshot) headless=1; screenshot=$(realpath -m "$2"); shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done

source "$top/scripts/setup.sh"
source "$top/scripts/wine_env.sh"
pomli_setup
# Only the program itself: the tests and benchmarks are not needed to run it.
pomli_build "$top/build" pomli >/dev/null

# Without a display there is no screen to show Pomli on: run it headless and
# say where its picture is, rather than wait on a screen nobody sees.
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ]; then
    echo "No X display (DISPLAY is not set): running headless for $seconds s instead;"
    echo "set DISPLAY to a screen you can see to use Pomli there."
    headless=1
fi

export POMLI_STATE="$top/build/run-state"
export POMLI_SCREEN=$screen
export POMLI_HEADLESS=$headless
export POMLI_XVFB_SCREEN="${screen}x24"
trap pomli_wine_stop EXIT
pomli_wine_start

if [ -z "$device" ]; then
    device="$POMLI_STATE/device/root"
    [ -d "$device" ] || bash "$top/scripts/make_device.sh" "$device"
fi
pomli_map_drive p "$device"

exe="$top/build/pomli.exe"
cd "$WINEPREFIX/dosdevices/p:/"
if [ "$headless" = 1 ]; then
    "$POMLI_WINE64" "$exe" </dev/null >/dev/null 2>&1 &
    pomli_pid=$!
    sleep "$seconds"
    mkdir -p "$(dirname "$screenshot")"
    import -display "$DISPLAY" -window root -crop "${screen}+0+0" +repage "$screenshot"
    echo "Pomli ran on a private screen; its picture: $screenshot"
    kill "$pomli_pid" 2>/dev/null || true
else
    echo "Pomli runs in a $screen window on display $DISPLAY; its Exit button ends it."
    "$POMLI_WINE64" "$exe"
fi
