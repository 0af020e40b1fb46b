#!/usr/bin/env bash
# Runs a test command in the test run's second lane: the environment that
# scripts/test.sh wrote for it (its own Xvfb, Wine prefix, wineserver and
# device drives), named by POMLI_SECOND_LANE. Without that file the command
# runs in the environment it was given, as CTest run alone (one test at a
# time) gives it. Usage: scripts/in_lane.sh command [arguments...]
set -euo pipefail
if [ -n "${POMLI_SECOND_LANE:-}" ]; then
    # shellcheck disable=SC1090
    source "$POMLI_SECOND_LANE"
fi
exec "$@"
