#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: once in the
# normal build, once in a debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer (every display argument checked too).
#   ./test.sh            everything
#   ./test.sh --quick    the normal build only
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
st_install_packages

quick=0
[ "${1:-}" = "--quick" ] && quick=1

echo "== normal build"
st_configure "$ST_ROOT/build"
cmake --build "$ST_ROOT/build" -j "$ST_JOBS"
ctest --test-dir "$ST_ROOT/build" --output-on-failure -j "$ST_JOBS"

[ "$quick" = 1 ] && exit 0

echo "== sanitizer build (debug, AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S "$ST_ROOT" -B "$ST_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DST_SANITIZE=ON >/dev/null
cmake --build "$ST_ROOT/build-sanitize" -j "$ST_JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$ST_ROOT/build-sanitize" --output-on-failure -j "$ST_JOBS"
