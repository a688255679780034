#!/usr/bin/env bash
# Builds, once, the static libraries the Windows programs link, from Debian's
# own source packages: SDL2 (video, events and timers only), libpng and giflib,
# and GoogleTest from Debian's googletest for the test suites; CLI11's headers
# are copied from libcli11-dev and zlib comes from libz-mingw-w64-dev.
#   scripts/windows_deps.sh [FOLDER]
# FOLDER (or ST_WINDOWS_DEPS; by default build-windows-deps/ in the tree) gets
# src/ (the unpacked sources), build/ and prefix/ (include/, lib/). A library
# whose stamp in prefix/stamps/ names the same source version is not built
# again. Sourced by scripts/windows-build.sh, or run alone.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/windows_deps.sh [FOLDER]
  Builds the static Windows libraries (SDL2, libpng, giflib, GoogleTest) from
  Debian's source packages into FOLDER (default: $ST_WINDOWS_DEPS, else
  build-windows-deps/ in the tree), once.
  --help   this text
EOF
}

source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ST_WINDOWS_TOOLCHAIN="$ST_ROOT/cmake/mingw-w64-x86_64.cmake"
ST_MINGW=x86_64-w64-mingw32

# apt for the libraries' sources, apart from the system's: a configuration of
# its own in $ST_DEPS/apt/ (APT_CONFIG) with a deb-src entry for every deb
# entry the system's apt has, in a classic sources.list, in *.list files or in
# deb822 *.sources (Debian's and Ubuntu's layouts alike), and lists and a
# cache of its own. /etc/apt is only read: nothing is added there, nothing
# is left behind, and no root is needed.
st_source_apt_config() {
  local apt="$ST_DEPS/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  if ! st_deb_src_entries /etc/apt "$apt"; then
    echo "windows_deps.sh: apt has no deb entry (in /etc/apt/sources.list or /etc/apt/sources.list.d/) to take" \
      "the sources from; ./release.sh --no-windows makes the rest" >&2
    return 1
  fi
  local sandbox=""
  # As root, apt downloads as its user _apt, who may not write here.
  [ "$(id -u)" -ne 0 ] || sandbox='APT::Sandbox::User "root";'
  cat >"$apt/apt.conf" <<EOF_APT
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
$sandbox
EOF_APT
  if ! st_source_apt apt-get update -qq >&2; then
    if [ -n "$(find "$apt/lists" -maxdepth 1 -name '*Sources*' -print -quit)" ]; then
      echo "windows_deps.sh: the lists of Debian's sources could not be updated; taking those of the last update" >&2
      return 0
    fi
    echo "windows_deps.sh: could not read the lists of Debian's sources (no network, or a mirror without" \
      "sources); ./release.sh --no-windows makes the rest" >&2
    return 1
  fi
}

# ETC_APT OUT: OUT/sources.list and OUT/sources.list.d/ with a deb-src entry
# for each deb entry of ETC_APT's sources.list, sources.list.d/*.list and
# sources.list.d/*.sources (other files there apt skips too); status 1 when
# there is none.
st_deb_src_entries() {
  local etc=$1 out=$2 file
  rm -rf "$out/sources.list.d"
  mkdir -p "$out/sources.list.d"
  : >"$out/sources.list"
  for file in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    # deb [options] URI SUITE COMPONENTS... as deb-src; everything else dropped.
    sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$file" >>"$out/sources.list"
  done
  for file in "$etc"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    st_deb822_as_deb_src <"$file" >"$out/sources.list.d/${file##*/}"
  done
  [ -s "$out/sources.list" ] || [ -n "$(find "$out/sources.list.d" -name '*.sources' -size +0c)" ]
}

# Each deb822 stanza whose Types has deb, as a deb-src stanza (Enabled:,
# Signed-By: and the rest as they are); the other stanzas dropped.
st_deb822_as_deb_src() {
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       { deb = 0; out = ""; n = split($0, lines, "\n")
         for (i = 1; i <= n; ++i) {
           if (lines[i] ~ /^Types:/) {
             if (lines[i] ~ /[: \t]deb([ \t]|$)/) deb = 1
             lines[i] = "Types: deb-src"
           }
           out = out lines[i] (i < n ? "\n" : "")
         }
         if (deb) print out }'
}

# Runs apt-get or apt-cache with the sources' own configuration.
st_source_apt() { APT_CONFIG="$ST_DEPS/apt/apt.conf" "$@"; }

# The source versions apt knows for a package, newest first.
st_source_versions() {
  st_source_apt apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -ruV
}

# Unpacks a source package into the current folder: the newest version, else
# the one before (a mirror may list a version it no longer serves). Prints the
# version unpacked.
st_fetch_source() {
  local package=$1 version
  for version in $(st_source_versions "$package" | head -n 2); do
    if st_source_apt apt-get source -qq "$package=$version" >&2 2>/dev/null; then
      echo "$version"
      return 0
    fi
    echo "windows_deps.sh: $package $version is not served; trying the version before" >&2
  done
  echo "windows_deps.sh: could not fetch the source of $package" >&2
  return 1
}

# The folder apt-get source unpacked a package into.
st_source_folder() {
  local upstream=${2%-*}
  upstream=${upstream#*:}
  upstream=${upstream%+dfsg*}
  find "$1" -maxdepth 1 -mindepth 1 -type d -name "*-${upstream}*" -print -quit
}

st_cross_cmake() {
  local source=$1 build=$2
  shift 2
  rm -rf "$build"
  # The sources' paths in the libraries (SDL's file names in its messages, say) as they are under
  # FOLDER, not where FOLDER is: the same zip from any checkout.
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$ST_WINDOWS_TOOLCHAIN" -DST_WINDOWS_DEPS="$ST_DEPS" \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$ST_DEPS/=" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$ST_DEPS/prefix" "$@" >/dev/null
  cmake --build "$build" -j "$ST_JOBS" >/dev/null
  cmake --install "$build" >/dev/null
}

st_build_sdl2() {
  st_cross_cmake "$1" "$ST_DEPS/build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_VULKAN=OFF
}

st_build_libpng() {
  st_cross_cmake "$1" "$ST_DEPS/build/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
}

# giflib has only a Makefile for Unix: its library is eight C files.
st_build_giflib() {
  local source=$1 build="$ST_DEPS/build/giflib" file
  rm -rf "$build"
  mkdir -p "$build" "$ST_DEPS/prefix/lib" "$ST_DEPS/prefix/include"
  for file in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    "$ST_MINGW-gcc-posix" -O2 -std=gnu99 -ffile-prefix-map="$ST_DEPS/=" -c "$source/$file.c" -o "$build/$file.o" &
  done
  wait
  rm -f "$ST_DEPS/prefix/lib/libgif.a"
  "$ST_MINGW-gcc-ar-posix" rcs "$ST_DEPS/prefix/lib/libgif.a" "$build"/*.o
  cp "$source/gif_lib.h" "$ST_DEPS/prefix/include/"
}

st_build_googletest() {
  st_cross_cmake "$1" "$ST_DEPS/build/googletest" -DBUILD_GMOCK=ON -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
}

# Builds one library from its Debian source unless its stamp names that version.
st_windows_library() {
  local name=$1 package=$2 builder=$3 stamp version folder
  stamp="$ST_DEPS/prefix/stamps/$name"
  version=$(st_source_versions "$package" | head -n 1)
  if [ -f "$stamp" ] && grep -qx -- "$(sed -n 1p "$stamp")" <<<"$(st_source_versions "$package" | head -n 2)"; then
    echo "$name $(sed -n 1p "$stamp"): built already" >&2
    return 0
  fi
  echo "== $name: fetching and building the Debian source ($package)" >&2
  rm -rf "$ST_DEPS/src/$name"
  mkdir -p "$ST_DEPS/src/$name" "$ST_DEPS/prefix/stamps"
  version=$(cd "$ST_DEPS/src/$name" && st_fetch_source "$package")
  folder=$(st_source_folder "$ST_DEPS/src/$name" "$version")
  [ -n "$folder" ] || { echo "windows_deps.sh: $package $version unpacked into no folder" >&2; exit 1; }
  "$builder" "$folder"
  printf '%s\n%s\n' "$version" "$folder" >"$stamp"
}

# GoogleTest is built from the source Debian installs with googletest.
st_windows_googletest() {
  local stamp="$ST_DEPS/prefix/stamps/googletest" version
  version=$(dpkg-query -W -f='${Version}' googletest)
  if [ -f "$stamp" ] && [ "$(sed -n 1p "$stamp")" = "$version" ]; then
    echo "googletest $version: built already" >&2
    return 0
  fi
  echo "== googletest: building /usr/src/googletest" >&2
  mkdir -p "$ST_DEPS/prefix/stamps"
  st_build_googletest /usr/src/googletest
  echo "$version" >"$stamp"
}

# CLI11 is headers alone: a copy of Debian's, so that the cross build reads no
# header of the build machine's own.
st_windows_cli11() {
  mkdir -p "$ST_DEPS/prefix/include"
  rm -rf "$ST_DEPS/prefix/include/CLI"
  cp -r /usr/include/CLI "$ST_DEPS/prefix/include/CLI"
  mkdir -p "$ST_DEPS/prefix/lib/cmake/CLI11"
  cat >"$ST_DEPS/prefix/lib/cmake/CLI11/CLI11Config.cmake" <<'EOF_CLI11'
# CLI11's headers, copied from Debian's libcli11-dev.
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  get_filename_component(_cli11_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_cli11_prefix}/include")
endif()
EOF_CLI11
}

# The licence texts the zip carries, from the unpacked sources.
st_windows_licences() {
  local to="$ST_DEPS/prefix/licences"
  mkdir -p "$to"
  cp "$(sed -n 2p "$ST_DEPS/prefix/stamps/sdl2")/LICENSE.txt" "$to/SDL2.txt"
  cp "$(sed -n 2p "$ST_DEPS/prefix/stamps/libpng")/LICENSE" "$to/libpng.txt"
  cp "$(sed -n 2p "$ST_DEPS/prefix/stamps/giflib")/COPYING" "$to/giflib.txt"
  cp /usr/share/doc/libz-mingw-w64-dev/copyright "$to/zlib.txt"
}

# FOLDER [TESTS]: TESTS OFF leaves GoogleTest out (the programs alone).
st_windows_deps() {
  ST_DEPS=$(mkdir -p "$1" && cd "$1" && pwd)
  st_source_apt_config
  st_windows_library sdl2 libsdl2 st_build_sdl2
  st_windows_library libpng libpng1.6 st_build_libpng
  st_windows_library giflib giflib st_build_giflib
  [ "${2:-ON}" = OFF ] || st_windows_googletest
  st_windows_cli11
  st_windows_licences
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  [ $# -le 1 ] || { usage >&2; exit 2; }
  case ${1:-} in
    --help) usage; exit 0 ;;
    -*) echo "windows_deps.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
  st_windows_deps "${1:-${ST_WINDOWS_DEPS:-$ST_ROOT/build-windows-deps}}"
fi
