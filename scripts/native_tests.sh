#!/bin/sh
# Builds the pure logic natively with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs its unit tests and a bounded fuzz run.
# Usage: scripts/native_tests.sh [build folder]   (default build-native)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-native"}
log="$build/native_tests.log"
mkdir -p "$build"

if ! cmake -S "$root" -B "$build" -DPOMLI_NATIVE=ON -DCMAKE_CXX_COMPILER=clang++-14 >"$log" 2>&1 ||
   ! cmake --build "$build" -j"$(nproc)" >>"$log" 2>&1; then
  tail -n 40 "$log"
  echo "native build failed (full log: $log)" >&2
  exit 1
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
if ! ctest --output-on-failure -j2 >>"$log" 2>&1; then
  grep -E -A30 "Failure|ERROR|invariant|FAILED|Failed|SUMMARY" "$log" | tail -n 80
  echo "native tests failed (full log: $log)" >&2
  exit 1
fi
grep -E "tests passed" "$log"
