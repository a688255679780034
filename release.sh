#!/usr/bin/env bash
# Makes in dist/ what a school needs, from a clean checkout:
#   surface-tension_VERSION_ARCH.deb     the Debian package
#   surface-tension-VERSION-web.zip      the web page for any static web server,
#                                        in the folder surface-tension/ (the same at
#                                        every release; the page names its version)
#   surface-tension-VERSION.html         the page in one file, for a USB stick
#   surface-tension-VERSION-scorm12.zip  the page as a package for a school's learning
#                                        platform (SCORM 1.2), scripts/scorm_zip.sh
#   surface-tension-VERSION-windows-x86_64.zip
#                                        the two Windows programs, cross-built with
#                                        MinGW-w64 (scripts/windows-build.sh)
#   surface-tension-VERSION-windows-x86_64.msi
#                                        the same as a Windows installer (wixl)
#   SHA256SUMS                           sha256sum of every .deb, .zip, .msi and .html in dist/
# Nothing else of dist/ is removed. Every file is the same, byte for byte, from
# the same commit in any folder: dated by the last commit (SOURCE_DATE_EPOCH),
# with no path of the checkout in it, its archives' members in name order.
# It installs what a release needs alone (no test tool) and leaves /etc/apt as
# it was (the Windows libraries' sources come through an apt configuration of
# their own, scripts/windows_deps.sh).
set -euo pipefail

usage() {
  cat <<'EOF_USAGE'
Usage: ./release.sh [--no-windows] [--scorm-score none]
  Installs what is missing, builds the release (no tests), the web page and
  the Windows programs, and puts the Debian package, the web page's zip, the
  single-file page, the learning platform's package, the Windows zip and
  installer and SHA256SUMS into dist/.
  --no-windows         all but the Windows zip and installer (when Debian's
                       sources of the Windows libraries cannot be had, say)
  --scorm-score none   the platform's package gives no mark, only completion
                       and the results (by default it gives the mark 0 to 100)
  --help               this text
ST_JOBS sets the number of build jobs (default: the processors).
EOF_USAGE
}
windows=1
scorm_score=raw
while [ $# -gt 0 ]; do
  case $1 in
    --no-windows) windows=0; shift ;;
    --help) usage; exit 0 ;;
    --scorm-score)
      case ${2:-} in
        raw | none) scorm_score=$2; shift 2 ;;
        *) echo "release.sh: --scorm-score takes none (or raw), not '${2:-}'" >&2; usage >&2; exit 2 ;;
      esac ;;
    *) echo "release.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
done

source "$(dirname "$0")/scripts/web_setup.sh"
st_install_packages "${ST_RUN_PACKAGES[@]}" "${ST_RELEASE_PACKAGES[@]}"
st_install_web_packages

version=$(sed -n 's/^project(surface-tension VERSION \([0-9.]*\).*/\1/p' "$ST_ROOT/CMakeLists.txt")
release="$ST_ROOT/build-release"
dist="$ST_ROOT/dist"
# The date every file of the release carries: the last commit's.
SOURCE_DATE_EPOCH=$(git -C "$ST_ROOT" log -1 --format=%ct 2>/dev/null || stat -c %Y "$ST_ROOT/CMakeLists.txt")
export SOURCE_DATE_EPOCH

# The package cpack made, made again by dpkg-deb from its own contents: its
# members and files dated SOURCE_DATE_EPOCH, owned by root, in name order
# (cpack dates the members by the clock and the files by the build).
st_reproducible_deb() {
  local deb=$1 tree
  tree=$(mktemp -d)
  dpkg-deb -R "$deb" "$tree/package"
  dpkg-deb --root-owner-group -Zxz --build "$tree/package" "$tree/package.deb" >/dev/null
  mv "$tree/package.deb" "$deb"
  rm -rf "$tree"
}

echo "== the release build (build-release/, no tests)" >&2
cmake -S "$ST_ROOT" -B "$release" -DCMAKE_BUILD_TYPE=Release -DST_BUILD_TESTS=OFF -DST_BUILD_BENCHMARKS=OFF \
  -DST_FUZZ=OFF -DST_SANITIZE=OFF >/dev/null
if cmake --build "$release" --target help | grep -E -q '_tests$|st_bench'; then
  echo "release.sh: build-release/ would build the tests; remove it and run again" >&2
  exit 1
fi
cmake --build "$release" -j "$ST_JOBS" >&2
rm -f "$release"/surface-tension_*.deb
(cd "$release" && cpack -G DEB >/dev/null)
package=$(find "$release" -maxdepth 1 -name "surface-tension_${version}_*.deb" -print -quit)
[ -n "$package" ] || { echo "release.sh: cpack made no package" >&2; exit 1; }
st_reproducible_deb "$package"

echo "== the web page (build-web/)" >&2
"$ST_ROOT/web.sh" >&2

if [ "$windows" = 1 ]; then
  echo "== the Windows zip (build-windows/, dist/)" >&2
  if ! "$ST_ROOT/scripts/windows-build.sh" --programs-only; then
    echo "release.sh: the Windows zip could not be made (above); ./release.sh --no-windows makes the rest" >&2
    exit 1
  fi
else
  echo "== no Windows zip (--no-windows): dist/ gets the Debian package, the web page and the single file" >&2
  rm -f "$dist"/surface-tension-*-windows-x86_64.zip "$dist"/surface-tension-*-windows-x86_64.msi
fi

echo "== dist/" >&2
mkdir -p "$dist"
rm -f "$dist"/surface-tension_*.deb "$dist"/surface-tension-*-web.zip "$dist"/surface-tension-*.html "$dist/SHA256SUMS"
rm -f "$dist"/surface-tension-*-scorm12.zip
cp "$package" "$dist/"
"$ST_ROOT/scripts/web_zip.sh" "$ST_ROOT/build-web" "$dist/surface-tension-$version-web.zip" "$version"
cp "$ST_ROOT/build-web/single/surface-tension.html" "$dist/surface-tension-$version.html"
"$ST_ROOT/scripts/scorm_zip.sh" "$ST_ROOT/build-web" "$dist/surface-tension-$version-scorm12.zip" "$version" \
  --score "$scorm_score"
(cd "$dist" && find . -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' -o -name '*.msi' -o -name '*.html' \) -printf '%P\n' \
  | LC_ALL=C sort | xargs -d '\n' sha256sum -- >SHA256SUMS)
echo "dist/:" >&2
(cd "$dist" && ls -l -- *) >&2
