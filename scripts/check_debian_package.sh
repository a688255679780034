#!/usr/bin/env bash
# Checks a Debian package of the program as Debian's own tools see it:
# lintian finds no error (its warnings and notes are shown), appstreamcli
# accepts the AppStream metadata, desktop-file-validate the desktop entry, and
# man renders both manual pages without a warning, each naming every option
# the program's --help names.
set -euo pipefail

usage() {
  cat <<'EOF_USAGE'
Usage: scripts/check_debian_package.sh PACKAGE.deb
  Runs lintian, appstreamcli validate, desktop-file-validate and man on the
  package and exits 1 when one of them finds a fault.
  --help   this text
EOF_USAGE
}
if [ $# = 1 ] && [ "$1" = --help ]; then usage; exit 0; fi
for argument in "$@"; do
  case $argument in
    -*) echo "check_debian_package.sh: unknown argument '$argument'" >&2; usage >&2; exit 2 ;;
  esac
done
if [ $# != 1 ]; then echo "check_debian_package.sh: takes one package" >&2; usage >&2; exit 2; fi
package=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$package" "$scratch"
failures=0
fail() {
  echo "check_debian_package.sh: $1"
  failures=$((failures + 1))
}

# Errors fail; warnings and notes are listed.
lintian --allow-root --display-info "$package" >"$scratch/lintian.log" 2>&1 || true
sed 's/^/  lintian: /' "$scratch/lintian.log"
! grep -q '^E: ' "$scratch/lintian.log" || fail "lintian finds errors"

metainfo=("$scratch"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metadata in /usr/share/metainfo"
appstreamcli validate --no-net --no-color "${metainfo[@]}" || fail "appstreamcli does not accept the metadata"

desktop="$scratch/usr/share/applications/surface-tension.desktop"
desktop_notes=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate refuses the desktop entry"
[ -z "$desktop_notes" ] || fail "desktop-file-validate: $desktop_notes"

# The options as --help lists them, in English.
options=$(LC_ALL=C "$scratch/usr/bin/surface-tension" --help | sed -n 's/^  \(-h,\)\{0,1\}\(--[a-z-]*\).*/\2/p')
[ -n "$options" ] || fail "--help lists no option"
for page in man1/surface-tension.1.gz ru/man1/surface-tension.1.gz; do
  file="$scratch/usr/share/man/$page"
  [ -f "$file" ] || { fail "no manual page $page"; continue; }
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >"$scratch/page.txt") || fail "man cannot render $page"
  [ -z "$warnings" ] || fail "man warns on $page: $warnings"
  for option in $options; do
    grep -q -- "$option" "$scratch/page.txt" || fail "$page does not name $option"
  done
done
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS" EXAMPLES; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$scratch/usr/share/man/man1/surface-tension.1.gz" 2>/dev/null \
    | grep -q "^$section\$" || fail "the manual page has no section $section"
done

[ "$failures" = 0 ] || exit 1
echo "check_debian_package.sh: $(basename "$package"): lintian without errors, the metadata, the desktop entry and both manual pages accepted"
