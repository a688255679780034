#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
st_install_packages
st_configure "$ST_ROOT/build"
cmake --build "$ST_ROOT/build" -j "$ST_JOBS"
ctest --test-dir "$ST_ROOT/build" --output-on-failure -j "$ST_JOBS"
