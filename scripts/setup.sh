#!/usr/bin/env bash
# The Debian packages the program and its tests need, installed as root or
# through sudo, and the configuration of a build folder. Sourced by run.sh
# and test.sh.
set -euo pipefail

# What building and running the program needs.
# shellcheck disable=SC2034  # read by the scripts that source this file
ST_RUN_PACKAGES=(
  cmake g++ make pkg-config
  libpng-dev zlib1g-dev libgif-dev libcli11-dev libsdl2-dev libx11-dev
  console-setup-linux
)
# What ./release.sh needs besides: the Debian package tools and zip for the
# web page's zip.
# shellcheck disable=SC2034  # read by the scripts that source this file
ST_RELEASE_PACKAGES=(dpkg-dev file zip)
# What the tests need besides: the test and benchmark libraries, a virtual X
# display with a way to type into it, set its keyboard layout and read its
# pictures and window properties, a small window manager for fullscreen, clang for the fuzzers, the Debian package
# tools for the package step with the checks of what Debian expects of it
# (lintian, appstreamcli, desktop-file-validate, man), zip and unzip for the
# web page's zip and the learning platform's package, xmllint to check the
# package's manifest against its schema, GNU time, strace and python3 for the
# benchmarks, and clang-format and shellcheck for the checks of the C++ files
# and the scripts.
# shellcheck disable=SC2034  # read by the scripts that source this file
ST_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils xkb-data imagemagick openbox
  clang-14 libclang-rt-14-dev
  dpkg-dev file time strace python3
  lintian appstream desktop-file-utils man-db zip unzip libxml2-utils
  clang-format shellcheck
)
# What the Windows zip needs besides (scripts/windows-build.sh
# --programs-only, as ./release.sh runs it): the MinGW-w64 cross compiler with
# zlib, apt-get source's tools for the libraries' Debian sources, the headers
# of CLI11, python3 for the icon, zip, and wixl and msitools for the installer.
# shellcheck disable=SC2034  # read by the scripts that source this file
ST_WINDOWS_BUILD_PACKAGES=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  dpkg-dev libcli11-dev console-setup-linux python3 zip wixl msitools
)
# What the Windows test suites and their run need besides
# (scripts/windows-build.sh, scripts/check_windows_build.sh): the sources of
# GoogleTest, unzip, Wine with a virtual X display and xdotool for the window,
# and the locales' sources for a Russian Windows's locale.
# shellcheck disable=SC2034  # read by the scripts that source this file
ST_WINDOWS_TEST_PACKAGES=(googletest unzip wine wine64 xvfb xauth xdotool locales)
# shellcheck disable=SC2034  # read by the scripts that source this file
ST_WINDOWS_PACKAGES=("${ST_WINDOWS_BUILD_PACKAGES[@]}" "${ST_WINDOWS_TEST_PACKAGES[@]}")

st_missing_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

# Installs those of the packages given that are missing.
st_install_packages() {
  local missing
  missing=$(st_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "These Debian packages are missing and there is no sudo to install them: $missing" >&2
      exit 1
    fi
  fi
  echo "installing: $missing" >&2
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >&2
}

st_configure() {
  local dir=$1
  shift
  cmake -S "$ST_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

ST_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ST_JOBS=${ST_JOBS:-$(nproc 2>/dev/null || echo 2)}
