#!/usr/bin/env bash
# Packs the served page of a browser build (build-web/, without its single
# file) into a zip for any static web server: everything in one folder
# surface-tension/ with index.html in it, the same folder at every release, so
# that a release unzipped over the last one keeps its address (its bookmarks,
# the installed page); the page names its version in a meta tag. The files
# carry the time of the last commit (in UTC: a zip holds local times) and go
# in in name order, so that the same tree makes the same zip.
set -euo pipefail

usage() {
  cat <<'EOF_USAGE'
Usage: scripts/web_zip.sh WEB_DIR ZIP VERSION
  Packs the page's files of WEB_DIR (as ./web.sh makes build-web/) into ZIP,
  in the folder surface-tension/; VERSION must be the one the page names.
  --help   this text
EOF_USAGE
}
if [ $# = 1 ] && [ "$1" = --help ]; then usage; exit 0; fi
for argument in "$@"; do
  case $argument in
    -*) echo "web_zip.sh: unknown argument '$argument'" >&2; usage >&2; exit 2 ;;
  esac
done
if [ $# != 3 ]; then echo "web_zip.sh: takes three arguments" >&2; usage >&2; exit 2; fi
web_dir=$1
zip_file=$(realpath -m "$2")
version=$3
folder=surface-tension

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
stamp=$(git -C "$root" log -1 --format=%cI 2>/dev/null || date -u +%FT%TZ)
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir "$staging/$folder"
# The served page: every file of WEB_DIR but the single file's folder.
find "$web_dir" -maxdepth 1 -type f -exec cp {} "$staging/$folder/" \;
[ -f "$staging/$folder/index.html" ] || { echo "web_zip.sh: no index.html in $web_dir" >&2; exit 1; }
if ! grep -qF "<meta name=\"version\" content=\"$version\">" "$staging/$folder/index.html"; then
  echo "web_zip.sh: the page in $web_dir is not version $version (build it again with ./web.sh)" >&2
  exit 1
fi
find "$staging" -exec touch -d "$stamp" {} +
rm -f "$zip_file"
(cd "$staging" && find "$folder" | LC_ALL=C sort | TZ=UTC zip -q -X -D "$zip_file" -@)
