#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (as root, or
# through sudo), then configures the build folder. Sourced by run.sh and
# test.sh.
set -euo pipefail

ST_PACKAGES=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev libcli11-dev libsdl2-dev
  console-setup-linux
  xvfb xauth xdotool imagemagick
  clang-14 libclang-rt-14-dev
)

st_missing_packages() {
  local missing=()
  for p in "${ST_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

st_install_packages() {
  local missing
  missing=$(st_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "These Debian packages are missing and there is no sudo to install them: $missing" >&2
      exit 1
    fi
  fi
  echo "Installing: $missing" >&2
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
ST_JOBS=$(nproc 2>/dev/null || echo 2)
