#!/usr/bin/env bash
# Checks the web page's zip as a school uses it: unpacked, its folder served
# by Python's plain web server on localhost, the page runs in headless
# Chromium past the title to the menu, pixel for pixel the native program's.
set -euo pipefail

usage() {
  cat <<'EOF_USAGE'
Usage: scripts/check_web_zip.sh ZIP NATIVE_PROGRAM
  Unpacks ZIP (as release.sh makes it), serves its folder with
  python3 -m http.server and checks in Chromium that the page reaches the
  menu the NATIVE_PROGRAM shows.
  --help   this text
EOF_USAGE
}
if [ $# = 1 ] && [ "$1" = --help ]; then usage; exit 0; fi
for argument in "$@"; do
  case $argument in
    -*) echo "check_web_zip.sh: unknown argument '$argument'" >&2; usage >&2; exit 2 ;;
  esac
done
if [ $# != 2 ]; then echo "check_web_zip.sh: takes a zip and a program" >&2; usage >&2; exit 2; fi
zip_file=$(realpath "$1")
program=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/web_setup.sh"
# Debian's chromium and the project's playwright-core.
st_install_browser_test_packages

scratch=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
unzip -q "$zip_file" -d "$scratch/unpacked"
folders=("$scratch"/unpacked/*)
if [ ${#folders[@]} != 1 ] || [ "${folders[0]##*/}" != surface-tension ] || [ ! -f "${folders[0]}/index.html" ]; then
  echo "check_web_zip.sh: the zip does not hold the one folder surface-tension/ with index.html" >&2
  exit 1
fi
# Port 0: the system picks a free one, which the server's first line names.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "${folders[0]}" >"$scratch/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 600); do
  port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$scratch/server.log")
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { cat "$scratch/server.log" >&2; echo "check_web_zip.sh: the server did not start" >&2; exit 1; }
ST_CHROMIUM=$(command -v chromium) node "$ST_ROOT/tests/web/served_page_check.mjs" "http://127.0.0.1:$port/" "$program"
