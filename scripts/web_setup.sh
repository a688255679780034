#!/usr/bin/env bash
# What the browser build and its tests need: Debian's emscripten for the
# build, Debian's chromium and the project's own playwright-core and
# @axe-core/playwright (npm, in tests/web/node_modules) for the tests. Sourced
# by web.sh and test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ST_WEB_PACKAGES=(cmake g++ make zlib1g-dev libpng-dev console-setup-linux python3 nodejs emscripten node-acorn)
ST_BROWSER_TEST_PACKAGES=(chromium)

st_install_web_packages() { st_install_packages "${ST_WEB_PACKAGES[@]}"; }

# emscripten's JavaScript optimiser loads acorn from Debian's node modules.
st_debian_node_path() {
  local acorn
  acorn=$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')
  dirname "$(dirname "$acorn")"
}

# playwright-core, @axe-core/playwright (the accessibility checks) and
# scorm-again (a learning platform's runtime, for the package's test) at the
# versions in tests/web/package-lock.json, never a browser of its own: the
# tests drive Debian's chromium.
st_install_browser_test_packages() {
  st_install_packages "${ST_BROWSER_TEST_PACKAGES[@]}"
  local dir="$ST_ROOT/tests/web"
  if [ ! -d "$dir/node_modules/playwright-core" ] || [ ! -d "$dir/node_modules/@axe-core/playwright" ] ||
    [ ! -d "$dir/node_modules/scorm-again" ] ||
    [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2)
  fi
}
