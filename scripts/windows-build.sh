#!/usr/bin/env bash
# Builds the Windows zip on this Debian machine with MinGW-w64:
#   1. installs the cross toolchain, and for the test suites Wine
#      (ST_WINDOWS_BUILD_PACKAGES, ST_WINDOWS_TEST_PACKAGES),
#   2. builds SDL2, libpng, giflib (and for the test suites GoogleTest) once from Debian's sources
#      into the cache ($ST_WINDOWS_DEPS, by default build-windows-deps/),
#   3. builds the font and icon generators natively (build-windows/host-tools/),
#   4. cross-builds both programs and the test suites (build-windows/),
#   5. packs dist/surface-tension-VERSION-windows-x86_64.zip: the two stripped
#      .exe (linked so, with no time in them), README.txt and the libraries' licences, and checks that each .exe
#      imports system DLLs alone and that the zip stays under 4 MB;
#   6. builds the installer dist/surface-tension-VERSION-windows-x86_64.msi of
#      the same files (scripts/windows_msi.sh).
# scripts/check_windows_build.sh runs the result under Wine.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/windows-build.sh [--programs-only]
  Installs the MinGW-w64 toolchain and Wine if missing, builds the static
  libraries once (into $ST_WINDOWS_DEPS, default build-windows-deps/), cross-builds
  the programs and the test suites into build-windows/ and packs
  dist/surface-tension-VERSION-windows-x86_64.zip.
  --programs-only   the two programs and the zip, not the test suites
  --help            this text
ST_JOBS sets the number of build jobs (default: the processors).
EOF
}

tests=ON
for argument in "$@"; do
  case $argument in
    --programs-only) tests=OFF ;;
    --help) usage; exit 0 ;;
    *) echo "windows-build.sh: unknown argument '$argument'" >&2; usage >&2; exit 2 ;;
  esac
done

source "$(dirname "$0")/windows_deps.sh"
if [ "$tests" = ON ]; then
  st_install_packages "${ST_RUN_PACKAGES[@]}" "${ST_WINDOWS_PACKAGES[@]}"
else
  st_install_packages "${ST_RUN_PACKAGES[@]}" "${ST_WINDOWS_BUILD_PACKAGES[@]}"
fi

deps=${ST_WINDOWS_DEPS:-$ST_ROOT/build-windows-deps}
build="$ST_ROOT/build-windows"
version=$(sed -n 's/^project(surface-tension VERSION \([0-9.]*\).*/\1/p' "$ST_ROOT/CMakeLists.txt")
zip_name="surface-tension-$version-windows-x86_64"

echo "== the Windows libraries ($deps)" >&2
st_windows_deps "$deps" "$tests"

echo "== the font and icon generators, native (build-windows/host-tools/)" >&2
cmake -S "$ST_ROOT" -B "$build/host-tools" -DCMAKE_BUILD_TYPE=Release -DST_BUILD_TESTS=OFF \
  -DST_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build/host-tools" -j "$ST_JOBS" --target fontgen icongen >&2

echo "== the Windows programs$([ "$tests" = ON ] && echo " and test suites") (build-windows/)" >&2
cmake -S "$ST_ROOT" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$ST_WINDOWS_TOOLCHAIN" -DST_WINDOWS_DEPS="$ST_DEPS" \
  -DST_HOST_TOOLS="$build/host-tools/tools" -DCMAKE_BUILD_TYPE=Release -DST_BUILD_TESTS="$tests" \
  -DST_BUILD_BENCHMARKS=OFF -DST_WERROR=ON >/dev/null
cmake --build "$build" -j "$ST_JOBS" >&2

# The DLLs every Windows has; anything else would have to ship beside the .exe.
st_system_dll() {
  grep -qixE '(kernel32|user32|gdi32|shell32|advapi32|ole32|oleaut32|imm32|version|winmm|setupapi|cfgmgr32|msvcrt|ucrtbase|shlwapi|comdlg32|comctl32|uuid|rpcrt4|dwmapi|uxtheme|ws2_32|bcrypt|dinput8|dxgi|d3d9|d3d11|d3d12|opengl32|hid)\.dll|api-ms-win-.*\.dll' <<<"$1"
}

st_check_imports() {
  local exe=$1 dll bad=0
  while read -r dll; do
    st_system_dll "$dll" || { echo "windows-build.sh: $(basename "$exe") imports $dll, not a system DLL" >&2; bad=1; }
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
  return "$bad"
}

echo "== the zip (dist/$zip_name.zip)" >&2
stage="$build/zip/$zip_name"
rm -rf "$build/zip"
mkdir -p "$stage/licences"
for program in surface-tension surface-tension-window; do
  # The release build links them stripped (cmake/mingw-w64-x86_64.cmake).
  cp "$build/$program.exe" "$stage/$program.exe"
  if ! x86_64-w64-mingw32-nm "$stage/$program.exe" 2>&1 | grep -q 'no symbols'; then
    echo "windows-build.sh: $program.exe is not stripped" >&2
    exit 1
  fi
  st_check_imports "$stage/$program.exe"
done
# README.txt as Windows' Notepad reads it best: UTF-8 with a BOM, CRLF line ends.
{ printf '\xef\xbb\xbf'; sed "s/@VERSION@/$version/g; s/\$/\r/" "$ST_ROOT/packaging/windows/README.txt"; } >"$stage/README.txt"
# The licences as Notepad reads them too: CRLF line ends.
for licence in "$ST_DEPS"/prefix/licences/*.txt; do sed 's/\r*$/\r/' "$licence" >"$stage/licences/${licence##*/}"; done
sed 's/\r*$/\r/' "$ST_ROOT/packaging/windows/surface-tension-licence.txt" >"$stage/licences/surface-tension.txt"
mkdir -p "$ST_ROOT/dist"
rm -f "$ST_ROOT/dist/$zip_name.zip"
# Fixed times (a zip holds local times: UTC, whatever the builder's zone) and
# names in order, so that the same tree packs the same zip.
find "$stage" -exec touch -d "@$(git -C "$ST_ROOT" log -1 --format=%ct 2>/dev/null || echo 0)" {} +
(cd "$build/zip" && find "$zip_name" -print | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$ST_ROOT/dist/$zip_name.zip" -@)
size=$(stat -c %s "$ST_ROOT/dist/$zip_name.zip")
if [ "$size" -ge $((4 * 1024 * 1024)) ]; then
  echo "windows-build.sh: the zip is $size bytes, not under 4 MB" >&2
  exit 1
fi
echo "dist/$zip_name.zip: $size bytes; both programs import system DLLs alone" >&2

echo "== the installer (dist/$zip_name.msi)" >&2
"$ST_ROOT/scripts/windows_msi.sh" "$stage" "$ST_ROOT/dist/$zip_name.msi" "$version" "$build/icon/surface-tension.ico"
