#!/usr/bin/env bash
# Runs a Windows program under Wine, and once more when Wine itself failed to
# start it (about one start in a thousand): a run that ended with a status
# other than 0 and with a line of Wine's own ("wine: ...", "wine client
# error") on stderr, or a test suite that ended so before its first line. A
# program that ran and failed is not run again.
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
out=$(mktemp)
trap 'rm -f "$err" "$out"' EXIT
# A test suite (NAME_tests.exe, which ctest runs) prints GoogleTest's
# "Running main()" first of all: one that failed without it never started,
# even when Wine said nothing (it does so with WINEDEBUG=-all, and seldom,
# under load). Its output is kept to be looked at; a program's is not, since
# running it twice would write its files twice.
suite=0
case $(basename -- "$1") in *_tests.exe) suite=1 ;; esac
for attempt in 1 2; do
  # stderr is kept until the end, to be looked at, and then passed on whole.
  if [ "$suite" = 1 ]; then
    wine "$@" >"$out" 2>"$err"
    status=$?
    cat "$out"
  else
    wine "$@" 2>"$err"
    status=$?
  fi
  cat "$err" >&2
  [ "$status" = 0 ] && exit 0
  if grep -qE '^(wine: |wine client error)' "$err"; then
    [ "$attempt" = 1 ] && echo "wine_run.sh: Wine failed to start $1 ($status); once more" >&2
  elif [ "$suite" = 1 ] && ! grep -q 'Running main()' "$out"; then
    [ "$attempt" = 1 ] && echo "wine_run.sh: $1 ended ($status) before its first line; once more" >&2
  else
    exit "$status"
  fi
done
exit "$status"
