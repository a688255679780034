#!/usr/bin/env bash
# Checks that C++ files are formatted as .clang-format says (clang-format 14):
# every tracked *.cpp and *.h, or the files given. Names each file that is not,
# with the number of its lines that clang-format would change, and exits 1.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/check_format.sh [FILE...]
  Checks that the C++ files are formatted as .clang-format says: the files
  given, or every tracked *.cpp and *.h (every one under the tree, build
  folders aside, outside a git checkout). Exit status 1 names the files that
  are not; `clang-format -i FILE...` formats them.
  --help   this text
EOF
}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
files=()
for argument in "$@"; do
  case $argument in
    --help) usage; exit 0 ;;
    -*) echo "check_format.sh: unknown option '$argument'" >&2; usage >&2; exit 2 ;;
    *) [ -f "$argument" ] || { echo "check_format.sh: no file '$argument'" >&2; exit 2; }
       files+=("$argument") ;;
  esac
done

formatter=clang-format
command -v clang-format-14 >/dev/null 2>&1 && formatter=clang-format-14
if ! "$formatter" --version 2>/dev/null | grep -q 'version 14\.'; then
  echo "check_format.sh: needs clang-format 14 (Debian's clang-format), not: $("$formatter" --version 2>&1 | head -n1)" >&2
  exit 1
fi

if [ ${#files[@]} -eq 0 ]; then
  cd "$root"
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
  else
    mapfile -t files < <(find . \( -name 'build*' -o -name node_modules -o -name '.*' ! -name . \) -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
  fi
fi

# One line for each file that is not formatted: "FILE: N lines differ".
jobs=${ST_JOBS:-$(nproc 2>/dev/null || echo 2)}
# shellcheck disable=SC2016  # the inner bash expands them
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 8 -P "$jobs" bash -c '
  formatter=$1
  shift
  for f; do
    "$formatter" --dry-run --Werror "$f" >/dev/null 2>&1 && continue
    changes=$("$formatter" "$f" | diff "$f" - || true)
    n=$(grep -c "^<" <<<"$changes" || true)
    [ "$n" = 0 ] && n=$(grep -c "^>" <<<"$changes" || true)
    if [ "$n" = 1 ]; then echo "$f: 1 line differs"; else echo "$f: $n lines differ"; fi
  done' check "$formatter" | sort)

if [ -n "$report" ]; then
  echo "$report"
  echo "check_format.sh: $(wc -l <<<"$report") of ${#files[@]} files are not formatted; clang-format -i FILE formats one"
  exit 1
fi
echo "check_format.sh: all ${#files[@]} files formatted"
