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
# The natively built sanitizer tests and fuzzers first, so that the output
# ends with the summary of the Wine run. Skipped when CTest arguments pick tests.
if [ $# -eq 0 ]; then
    bash "$top/scripts/native_tests.sh" || status=1
fi

export POMLI_STATE="$build/test-state"
export POMLI_HEADLESS=1
rm -rf "$POMLI_STATE"
trap pomli_wine_stop EXIT
pomli_wine_start
pomli_keep_desktop "$build/tests/desktop_keeper.exe"

# The tests' device drive (emptied by every test) and a read-only device with
# a storage card for the card enumeration.
export POMLI_TEST_DRIVE=T:
pomli_map_drive t "$POMLI_STATE/device"
mkdir -p "$POMLI_STATE/cards/My Documents" "$POMLI_STATE/card1"
ln -sfn "$POMLI_STATE/card1" "$POMLI_STATE/cards/Storage Card"
pomli_map_drive u "$POMLI_STATE/cards"

# A run in which no test matched is a failure, not a pass.
(cd "$build" && ctest --output-on-failure --no-tests=error --timeout 900 "$@") || status=1

# CTest counts a test program as passed when some of its cases were skipped:
# name those cases, so that a skip is never taken for a pass.
skipped=$(grep -h '^\[  SKIPPED \] [A-Za-z]' "$build/Testing/Temporary/LastTest.log" 2>/dev/null | sort -u || true)
if [ -n "$skipped" ]; then
    echo "Skipped, neither passed nor failed:"
    echo "$skipped" | sed 's/^\[  SKIPPED \] /    /'
fi

exit $status
