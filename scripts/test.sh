#!/usr/bin/env bash
# Runs every test: installs what is missing, builds, starts a private Wine
# (its own Xvfb, prefix and wineserver), runs the window and unit tests under
# Wine through CTest, then the natively built sanitizer tests and fuzzers.
# Exits non-zero on any failure. Usage: scripts/test.sh [ctest arguments]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/setup.sh"
source "$top/scripts/wine_env.sh"
pomli_setup

build="$top/build"
pomli_build "$build"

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

status=0
(cd "$build" && ctest --output-on-failure --timeout 900 "$@") || status=1

if [ -x "$top/scripts/native_tests.sh" ] || [ -f "$top/scripts/native_tests.sh" ]; then
    bash "$top/scripts/native_tests.sh" || status=1
fi
exit $status
