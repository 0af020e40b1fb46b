#!/usr/bin/env bash
# Runs every test: installs what is missing, builds, runs the natively built
# sanitizer tests and fuzzers, then starts a private Wine (its own Xvfb,
# prefix and wineserver) and runs the window and unit tests under Wine
# through CTest.
# Exits non-zero on any failure. Usage: scripts/test.sh [ctest arguments, e.g. -R panel]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/setup.sh"
source "$top/scripts/wine_env.sh"
pomli_setup

build="$top/build"
pomli_build "$build"

status=0
# Each part says what it is as it starts, and the last line sums up both.
native_result="not run (CTest arguments pick the tests)"
wine_result="not run"
# The natively built sanitizer tests and fuzzers first, so that the output
# ends with the summary of the Wine run. Skipped when CTest arguments pick tests.
if [ $# -eq 0 ]; then
    echo "== Part 1 of 2: native tests (the pure logic built with clang, AddressSanitizer and"
    echo "   UndefinedBehaviorSanitizer, and the fuzzers; scripts/native_tests.sh)"
    if bash "$top/scripts/native_tests.sh"; then
        native_result="passed"
    else
        native_result="FAILED"
        status=1
    fi
fi
echo "== Part 2 of 2: Wine tests (the window and unit tests under Wine, through CTest)"

export POMLI_HEADLESS=1
export POMLI_TEST_DRIVE=T:

# pomli_start_lane state-folder: a private Wine in that folder (its own Xvfb,
# prefix and wineserver), the virtual desktop held open, the tests' device
# drive (emptied by every test) and a read-only device with a storage card
# for the card enumeration.
pomli_start_lane() {
    export POMLI_STATE="$1"
    rm -rf "$POMLI_STATE"
    pomli_wine_start
    pomli_keep_desktop "$build/tests/desktop_keeper.exe"
    pomli_map_drive t "$POMLI_STATE/device"
    mkdir -p "$POMLI_STATE/cards/My Documents" "$POMLI_STATE/card1"
    ln -sfn "$POMLI_STATE/card1" "$POMLI_STATE/cards/Storage Card"
    pomli_map_drive u "$POMLI_STATE/cards"
}

# Two lanes (on a machine of four cores or more), so that the test programs
# that need the device run two at a time (tests/CMakeLists.txt says which
# runs where): the second lane's environment goes into a file that
# scripts/in_lane.sh reads for its tests.
second_prefix=""
second_xvfb=""
pomli_stop_lanes() {
    pomli_wine_stop
    if [ -n "$second_prefix" ]; then
        WINEPREFIX="$second_prefix" "$POMLI_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    fi
    if [ -n "$second_xvfb" ]; then
        kill "$second_xvfb" 2>/dev/null || true
        wait "$second_xvfb" 2>/dev/null || true
    fi
}
trap pomli_stop_lanes EXIT
# Two lanes want about two cores each under load; a smaller machine runs the
# device tests one at a time in one lane, which is slower but never starved.
jobs=1
if [ "$(nproc)" -ge 4 ]; then
    jobs=3
    pomli_start_lane "$build/test-state-2"
    second_prefix=$WINEPREFIX
    second_xvfb=$pomli_xvfb_pid
    pomli_xvfb_pid=""
    second_env="$POMLI_STATE/lane.env"
    for name in POMLI_STATE WINEPREFIX HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME DISPLAY POMLI_TEST_DRIVE; do
        printf 'export %s=%q\n' "$name" "${!name}"
    done >"$second_env"
    pomli_start_lane "$build/test-state"
    export POMLI_SECOND_LANE="$second_env"
else
    pomli_start_lane "$build/test-state"
fi

# A run in which no test matched is a failure, not a pass. Two lanes, and
# the pure tests beside them.
ctest_log="$build/ctest-output.log"
if (cd "$build" && ctest --output-on-failure --no-tests=error --timeout 900 -j "$jobs" "$@") | tee "$ctest_log"; then
    wine_result="passed"
else
    wine_result="FAILED"
    status=1
fi
counted=$(grep -E '^[0-9]+% tests passed' "$ctest_log" | tail -n 1 || true)
[ -n "$counted" ] && wine_result="$wine_result ($counted)"

# CTest counts a test program as passed when some of its cases were skipped:
# name those cases, so that a skip is never taken for a pass.
skipped=$(grep -h '^\[  SKIPPED \] [A-Za-z]' "$build/Testing/Temporary/LastTest.log" 2>/dev/null | sort -u || true)
if [ -n "$skipped" ]; then
    echo "Skipped, neither passed nor failed:"
    echo "$skipped" | sed 's/^\[  SKIPPED \] /    /'
    wine_result="$wine_result, with skipped cases listed above"
fi

echo "== Summary: native tests $native_result; Wine tests $wine_result."

exit $status
