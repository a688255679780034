#!/usr/bin/env bash
# Runs a Windows program under Wine, and once more when Wine itself failed to
# start it (about one start in a thousand): a run that ended with a status
# other than 0 and with a line of Wine's own ("wine: ...", "wine client
# error") on stderr. A program that ran and failed is not run again.
#   scripts/wine_run.sh PROGRAM.exe [ARGUMENT...]
# The build's CMAKE_CROSSCOMPILING_EMULATOR: ctest runs the test suites with it.
set -uo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/wine_run.sh PROGRAM.exe [ARGUMENT...]
  Runs PROGRAM.exe under Wine with the arguments, once more if Wine failed to start it.
  --help   this text
EOF
}
case ${1:-} in
  --help) usage; exit 0 ;;
  '') usage >&2; exit 2 ;;
  -*) echo "wine_run.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
esac
export WINEDEBUG=${WINEDEBUG:--all}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for attempt in 1 2; do
  # stderr is kept until the end, to be looked at, and then passed on whole.
  wine "$@" 2>"$err"
  status=$?
  cat "$err" >&2
  if [ "$status" = 0 ] || ! grep -qE '^(wine: |wine client error)' "$err"; then
    exit "$status"
  fi
  [ "$attempt" = 1 ] && echo "wine_run.sh: Wine failed to start $1 ($status); once more" >&2
done
exit "$status"
