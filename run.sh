#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the options
# given (all of them go to the program). Each step says what it does on
# stderr, so that the program's own output stays alone on stdout.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
st_install_packages "${ST_RUN_PACKAGES[@]}"
echo "configuring build/" >&2
st_configure "$ST_ROOT/build"
echo "building surface-tension ($ST_JOBS jobs)…" >&2
# The build's progress lines ("[ 42%] Building …") and its messages, on stderr.
cmake --build "$ST_ROOT/build" -j "$ST_JOBS" --target surface-tension | { grep --line-buffered -E '^\[ *[0-9]+(%|/[0-9]+)\]' || true; } >&2
echo "starting build/surface-tension" >&2
exec "$ST_ROOT/build/surface-tension" "$@"
