#!/usr/bin/env bash
# Checks that every script that takes arguments refuses one it does not know
# (status 2, its usage on stderr, nothing on stdout) and prints its usage for
# --help (status 0, on stdout). None of them does any work before that.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/check_script_arguments.sh
  Runs each script of the tree with an unknown argument and with --help and
  exits 1 when one answers otherwise than with status 2 and its usage on
  stderr, or status 0 and its usage on stdout.
  --help   this text
USAGE
}
case $# in
  0) ;;
  1) if [ "$1" = --help ]; then usage; exit 0; fi
     echo "check_script_arguments.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  *) echo "check_script_arguments.sh: takes no arguments" >&2; usage >&2; exit 2 ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Every script of the tree but run.sh, whose every argument goes to the
# program, and the two that are sourced, not run.
scripts=()
while IFS= read -r script; do
  case $script in run.sh | scripts/setup.sh | scripts/web_setup.sh) continue ;; esac
  scripts+=("$script")
done < <(cd "$root" && { git ls-files '*.sh' 2>/dev/null || find . -name '*.sh' -not -path './build*' -printf '%P\n'; } | sort)
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

failures=0
fail() {
  echo "check_script_arguments.sh: $1"
  failures=$((failures + 1))
}
for script in "${scripts[@]}"; do
  status=0
  "$root/$script" --no-such-option </dev/null >"$out" 2>"$err" || status=$?
  [ "$status" = 2 ] || fail "$script --no-such-option: status $status, not 2"
  [ ! -s "$out" ] || fail "$script --no-such-option: wrote to stdout"
  grep -q -- '--no-such-option' "$err" || fail "$script --no-such-option: stderr does not name the argument"
  grep -q '^Usage: ' "$err" || fail "$script --no-such-option: no usage on stderr"
  status=0
  "$root/$script" --help </dev/null >"$out" 2>"$err" || status=$?
  [ "$status" = 0 ] || fail "$script --help: status $status, not 0"
  grep -q '^Usage: ' "$out" || fail "$script --help: no usage on stdout"
done
# The misspelt option that once ran the whole suite.
status=0
"$root/test.sh" --quik </dev/null >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "test.sh --quik: status $status, not 2"

[ "$failures" = 0 ] || exit 1
echo "check_script_arguments.sh: ${#scripts[@]} scripts refuse an unknown argument and answer --help"
