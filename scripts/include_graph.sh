#!/usr/bin/env bash
# Prints the program's include graph folder to folder, with counts: one line
# "from -> to count" for every pair of folders that one includes the other.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
for folder in pocketpc common text dialogs fileops panel search viewer app resources; do
    [ -d "$folder" ] || continue
    grep -ho "#include \"[a-z]*/" "$folder"/*.cpp "$folder"/*.h 2>/dev/null |
        sed 's/#include "//; s#/##' | grep -vx "$folder" | sort | uniq -c |
        awk -v from="$folder" '{print from " -> " $2 " " $1}' || true
done
