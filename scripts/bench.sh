#!/usr/bin/env bash
# Runs the benchmarks: builds, starts a private Wine (its own Xvfb, prefix and
# wineserver, a 240 x 320 virtual desktop) and runs the file panel's, the
# tree's, the copy's, the find's and the text engine's benchmark programs, which print
# their figures as ratios against the platform primitives measured in the
# same run.
# Usage: scripts/bench.sh [panel|type-find|memory|startup|viewer|viewer-window|unicode|tree|copy|find|find-list]   (all by default)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-all}
source "$top/scripts/setup.sh"
source "$top/scripts/wine_env.sh"
pomli_setup

build="$top/build"
pomli_build "$build" >/dev/null

# The benchmark directories (100,000 entries and more) are kept between runs.
export POMLI_STATE="$build/bench-state"
export POMLI_HEADLESS=1
rm -rf "$POMLI_STATE/prefix" "$POMLI_STATE/home"
trap pomli_wine_stop EXIT
pomli_wine_start
pomli_keep_desktop "$build/tests/desktop_keeper.exe"

if [ "$which" = all ] || [ "$which" = panel ]; then
    pomli_map_drive b "$POMLI_STATE/device"
    python3 "$top/bench/panel/make_bench_dirs.py" "$POMLI_STATE/device" "$build/bench/panel/panel_bench.exe"
    (cd "$WINEPREFIX/dosdevices/b:/" && "$POMLI_WINE64" "$build/bench/panel/panel_bench.exe" B: </dev/null)
fi
if [ "$which" = all ] || [ "$which" = type-find ]; then
    pomli_map_drive b "$POMLI_STATE/device"
    python3 "$top/bench/panel/make_bench_dirs.py" "$POMLI_STATE/device" "$build/bench/panel/panel_bench.exe"
    (cd "$WINEPREFIX/dosdevices/b:/" && "$POMLI_WINE64" "$build/bench/panel/type_find_bench.exe" B: </dev/null)
fi
if [ "$which" = all ] || [ "$which" = memory ] || [ "$which" = startup ]; then
    pomli_map_drive b "$POMLI_STATE/device"
    python3 "$top/bench/panel/make_bench_dirs.py" "$POMLI_STATE/device" "$build/bench/panel/panel_bench.exe"
fi
if [ "$which" = all ] || [ "$which" = memory ]; then
    (cd "$WINEPREFIX/dosdevices/b:/" && "$POMLI_WINE64" "$build/bench/panel/memory_bench.exe" B: </dev/null)
fi
if [ "$which" = all ] || [ "$which" = startup ]; then
    (cd "$WINEPREFIX/dosdevices/b:/" && "$POMLI_WINE64" "$build/bench/app/startup_bench.exe" \
        "Z:${build//\//\\}\\pomli.exe" "Z:${build//\//\\}\\bench\\app\\minimal_window.exe" </dev/null)
fi
if [ "$which" = all ] || [ "$which" = tree ]; then
    python3 "$top/bench/fileops/make_tree_dirs.py" "$POMLI_STATE/tree-device"
    pomli_map_drive r "$POMLI_STATE/tree-device"
    (cd "$WINEPREFIX/dosdevices/r:/" && "$POMLI_WINE64" "$build/bench/fileops/tree_bench.exe" R: </dev/null)
fi
if [ "$which" = all ] || [ "$which" = copy ]; then
    python3 "$top/bench/fileops/make_copy_tree.py" "$POMLI_STATE/copy-device"
    pomli_map_drive q "$POMLI_STATE/copy-device"
    (cd "$WINEPREFIX/dosdevices/q:/" && "$POMLI_WINE64" "$build/bench/fileops/copy_bench.exe" Q: </dev/null)
fi
if [ "$which" = all ] || [ "$which" = find ]; then
    python3 "$top/bench/search/make_search_tree.py" "$POMLI_STATE/search-device"
    pomli_map_drive s "$POMLI_STATE/search-device"
    (cd "$WINEPREFIX/dosdevices/s:/" && "$POMLI_WINE64" "$build/bench/search/search_bench.exe" S: </dev/null)
fi
if [ "$which" = all ] || [ "$which" = find ] || [ "$which" = find-list ]; then
    python3 "$top/bench/search/make_hit_list_tree.py" "$POMLI_STATE/hit-list-device"
    pomli_map_drive l "$POMLI_STATE/hit-list-device"
    (cd "$WINEPREFIX/dosdevices/l:/" && "$POMLI_WINE64" "$build/bench/search/hit_list_bench.exe" L: </dev/null)
fi
if [ "$which" = all ] || [ "$which" = viewer ]; then
    "$POMLI_WINE64" "$build/bench/viewer/viewer_bench.exe" </dev/null
fi
if [ "$which" = all ] || [ "$which" = viewer ] || [ "$which" = unicode ]; then
    "$POMLI_WINE64" "$build/bench/viewer/unicode_bench.exe" </dev/null
fi
if [ "$which" = all ] || [ "$which" = viewer ] || [ "$which" = viewer-window ]; then
    "$POMLI_WINE64" "$build/bench/viewer/viewer_window_bench.exe" </dev/null
fi
