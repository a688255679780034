#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the options given.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
st_install_packages "${ST_RUN_PACKAGES[@]}"
st_configure "$ST_ROOT/build"
cmake --build "$ST_ROOT/build" -j "$ST_JOBS" --target surface-tension >/dev/null
exec "$ST_ROOT/build/surface-tension" "$@"
