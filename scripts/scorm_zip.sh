#!/usr/bin/env bash
# Packs the served page of a browser build (build-web/, without its single
# file) as a package for a school's learning platform (SCORM 1.2): the
# page's files at the zip's root with imsmanifest.xml, one activity with a
# Russian title, and the adapter (host/web/scorm.js) that gives the platform
# the pupil's completion, mark and results, loaded by the package's
# index.html after page.js. The members are sorted and carry one time
# (SOURCE_DATE_EPOCH, else the last commit's), so that the same tree makes
# the same zip.
set -euo pipefail

usage() {
  cat <<'EOF_USAGE'
Usage: scripts/scorm_zip.sh WEB_DIR ZIP VERSION [--score raw|none]
  Packs the page's files of WEB_DIR (as ./web.sh makes build-web/) with
  imsmanifest.xml and the platform's adapter into ZIP.
  --score raw    the platform is given the mark 0 to 100 (the default)
  --score none   the platform is given completion and results, no mark
  --help         this text
EOF_USAGE
}
if [ $# = 1 ] && [ "$1" = --help ]; then usage; exit 0; fi
score=raw
positional=()
while [ $# -gt 0 ]; do
  case $1 in
    --score)
      [ $# -ge 2 ] || { echo "scorm_zip.sh: --score takes raw or none" >&2; usage >&2; exit 2; }
      case $2 in
        raw | none) score=$2 ;;
        *) echo "scorm_zip.sh: --score takes raw or none, not '$2'" >&2; usage >&2; exit 2 ;;
      esac
      shift 2 ;;
    -*) echo "scorm_zip.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
    *) positional+=("$1"); shift ;;
  esac
done
if [ ${#positional[@]} != 3 ]; then echo "scorm_zip.sh: takes a folder, a zip and a version" >&2; usage >&2; exit 2; fi
web_dir=${positional[0]}
zip_file=$(realpath -m "${positional[1]}")
version=${positional[2]}
if ! [[ $version =~ ^[0-9]+(\.[0-9]+)*$ ]]; then
  echo "scorm_zip.sh: the version '$version' is not numbers with points" >&2
  exit 2
fi
[ -f "$web_dir/index.html" ] || { echo "scorm_zip.sh: no index.html in $web_dir" >&2; exit 1; }

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || { echo "scorm_zip.sh: SOURCE_DATE_EPOCH is not a number of seconds" >&2; exit 2; }
  stamp="@$SOURCE_DATE_EPOCH"
else
  stamp=$(git -C "$root" log -1 --format=%cI 2>/dev/null || date -u +%FT%TZ)
fi
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

# The served page: every file of WEB_DIR but the single file's folder.
find "$web_dir" -maxdepth 1 -type f -exec cp {} "$staging/" \;
# The adapter, told whether the platform is given the mark.
sed "s/\"@SCORE@\"/\"$score\"/" "$root/host/web/scorm.js" >"$staging/scorm.js"
grep -q "const kMarked = \"$score\" !== \"none\";" "$staging/scorm.js" ||
  { echo "scorm_zip.sh: scorm.js has no place for the mark's setting" >&2; exit 1; }
# The package's page loads the adapter after page.js, by the page's own policy ('self').
page_script='<script src="page.js"></script>'
[ "$(grep -c -F "$page_script" "$staging/index.html")" = 1 ] ||
  { echo "scorm_zip.sh: index.html does not load page.js in one line" >&2; exit 1; }
sed -i "s|$page_script|$page_script\n<script src=\"scorm.js\"></script>|" "$staging/index.html"
# The service worker keeps the adapter too, where the platform lets it run;
# not the folder's own address, which a platform serves no page at (it
# launches index.html by its name), and which would fail the worker's install.
if [ -f "$staging/sw.js" ]; then
  sed -i 's|"\./", "index.html", |"index.html", "scorm.js", |' "$staging/sw.js"
  grep -q '"index.html", "scorm.js", ' "$staging/sw.js" || { echo "scorm_zip.sh: sw.js lists no files to keep" >&2; exit 1; }
fi

# Every file of the page, named as a manifest can hold it as it is.
mapfile -t files < <(cd "$staging" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort)
for name in "${files[@]}"; do
  [[ $name =~ ^[A-Za-z0-9._-]+$ ]] || { echo "scorm_zip.sh: the page's file '$name' has a name a manifest cannot take" >&2; exit 1; }
done
title="Поверхностное натяжение воды — лабораторная работа"
{
  cat <<EOF_MANIFEST
<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="surface-tension-$version" version="$version"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="surface-tension-course">
    <organization identifier="surface-tension-course">
      <title>$title</title>
      <item identifier="surface-tension-practical" identifierref="surface-tension-page" isvisible="true">
        <title>$title</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="surface-tension-page" type="webcontent" adlcp:scormtype="sco" href="index.html">
EOF_MANIFEST
  for name in "${files[@]}"; do echo "      <file href=\"$name\"/>"; done
  cat <<'EOF_MANIFEST'
    </resource>
  </resources>
</manifest>
EOF_MANIFEST
} >"$staging/imsmanifest.xml"

find "$staging" -exec touch -d "$stamp" {} +
rm -f "$zip_file"
(cd "$staging" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | zip -q -X -D "$zip_file" -@)
