#!/usr/bin/env bash
# Runs shellcheck on every tracked shell script: the *.sh files and the files
# whose first line starts them with sh or bash (run.sh, .ci/run ...). Any
# finding, of any severity, fails it.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/check_shell.sh
  Runs shellcheck (with .shellcheckrc) on every tracked shell script and
  exits 1 on any finding.
  --help   this text
USAGE
}

case ${1:-} in
  "") ;;
  --help) usage; exit 0 ;;
  *) echo "check_shell.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "check_shell.sh: takes no arguments" >&2; usage >&2; exit 2; }

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t candidates < <(git ls-files)
else
  mapfile -t candidates < <(find . \( -name 'build*' -o -name node_modules -o -name .git \) -prune -o -type f -print |
    sed 's|^\./||' | sort)
fi
scripts=()
for f in "${candidates[@]}"; do
  [ -f "$f" ] || continue
  if [[ $f == *.sh ]] || head -n1 "$f" | grep -qE '^#!.*([/ ]|env )(ba)?sh( |$)'; then scripts+=("$f"); fi
done

# -x follows the files the scripts source (.shellcheckrc: relative to the script).
if ! shellcheck -x "${scripts[@]}"; then
  echo "check_shell.sh: shellcheck has findings in the scripts above"
  exit 1
fi
echo "check_shell.sh: ${#scripts[@]} scripts without findings"
