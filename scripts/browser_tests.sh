#!/usr/bin/env bash
# Builds the browser form (./web.sh) and runs the browser tests in headless
# Chromium against the native program of the normal build (build/), and the
# learning platform's package (scripts/scorm_zip.sh) framed by scorm-again's
# runtime. Prints node's TAP report; its "# pass N" line is counted by
# test.sh.
set -euo pipefail
if [ $# -gt 0 ]; then
  usage='Usage: scripts/browser_tests.sh   builds the browser form and runs the browser tests (no arguments)'
  if [ "$1" = --help ] && [ $# -eq 1 ]; then echo "$usage"; exit 0; fi
  echo "browser_tests.sh: unknown argument '$1'" >&2
  echo "$usage" >&2
  exit 2
fi
source "$(dirname "${BASH_SOURCE[0]}")/web_setup.sh"
st_install_browser_test_packages
"$ST_ROOT/web.sh" >&2
cd "$ST_ROOT/tests/web"
ST_PROGRAM="$ST_ROOT/build/surface-tension" ST_WEB_DIR="$ST_ROOT/build-web" \
  node --test --test-concurrency=1 --test-reporter=tap browser.test.mjs scorm_package.test.mjs
