#!/usr/bin/env bash
# Checks the deb-src entries scripts/windows_deps.sh makes for its own apt
# configuration from a system's apt sources, for the layouts schools have: a
# classic sources.list (a minimal debootstrap system, an older Ubuntu),
# Debian 12's deb822 debian.sources, Ubuntu 24.04's ubuntu.sources with its
# comment block, *.list files, options in brackets, disabled and source-only
# stanzas, files apt itself skips, and no entry at all.
set -euo pipefail

usage() {
  cat <<'EOF_USAGE'
Usage: scripts/check_apt_sources.sh
  Runs the deb-src conversion of scripts/windows_deps.sh on sample apt
  configurations and exits 1 when one gives other entries than expected.
  --help   this text
EOF_USAGE
}
case $# in
  0) ;;
  1) if [ "$1" = --help ]; then usage; exit 0; fi
     echo "check_apt_sources.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  *) echo "check_apt_sources.sh: takes no arguments" >&2; usage >&2; exit 2 ;;
esac

source "$(dirname "${BASH_SOURCE[0]}")/windows_deps.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
cases=0

# NAME STATUS SOURCES_LIST [SOURCES_FILE TEXT]...: the sample NAME's conversion
# ends with STATUS and gives that sources.list and those sources.list.d/ files
# (the texts as printf %b reads them).
converts() {
  local name=$1 status=$2 expected=$3 got=0
  shift 3
  cases=$((cases + 1))
  st_deb_src_entries "$scratch/$name/etc" "$scratch/$name/out" || got=$?
  if [ "$got" != "$status" ]; then echo "not ok $name: status $got, not $status"; failures=$((failures + 1)); return; fi
  if [ "$(cat "$scratch/$name/out/sources.list")" != "$(printf '%b' "$expected")" ]; then
    echo "not ok $name: sources.list is"
    cat "$scratch/$name/out/sources.list"
    failures=$((failures + 1))
    return
  fi
  while [ $# -gt 0 ]; do
    if [ "$(cat "$scratch/$name/out/sources.list.d/$1")" != "$(printf '%b' "$2")" ]; then
      echo "not ok $name: sources.list.d/$1 is"
      cat "$scratch/$name/out/sources.list.d/$1"
      failures=$((failures + 1))
      return
    fi
    shift 2
  done
  echo "ok $name"
}
# A sample configuration: NAME then FILE TEXT pairs (the text as printf %b reads it).
sample() {
  local name=$1
  shift
  mkdir -p "$scratch/$name/etc/sources.list.d"
  while [ $# -gt 0 ]; do
    printf '%b' "$2" >"$scratch/$name/etc/$1"
    shift 2
  done
}

debian=http://deb.debian.org/debian
ubuntu=http://archive.ubuntu.com/ubuntu

sample classic sources.list \
  "deb $debian bookworm main\n# deb-src $debian bookworm main\n\ndeb $debian bookworm-updates main contrib\n"
converts classic 0 "deb-src $debian bookworm main\ndeb-src $debian bookworm-updates main contrib"

sample ubuntu-classic sources.list \
  "deb [arch=amd64 signed-by=/usr/share/keyrings/u.gpg] $ubuntu jammy main restricted\n  deb $ubuntu jammy-updates universe\ndebian-is-no-entry\n"
converts ubuntu-classic 0 \
  "deb-src [arch=amd64 signed-by=/usr/share/keyrings/u.gpg] $ubuntu jammy main restricted\ndeb-src $ubuntu jammy-updates universe"

sample debian-deb822 sources.list.d/debian.sources \
  "Types: deb\n# a snapshot\nURIs: $debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\n"
converts debian-deb822 0 "" debian.sources \
  "Types: deb-src\n# a snapshot\nURIs: $debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb-src\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main"

sample ubuntu-deb822 sources.list \
  "# Ubuntu sources have moved to /etc/apt/sources.list.d/ubuntu.sources\n" \
  sources.list.d/ubuntu.sources \
  "# Ubuntu's comment block\n# over several lines\n\nTypes: deb\nURIs: $ubuntu\nSuites: noble noble-updates\nComponents: main restricted universe\nSigned-By: /usr/share/keyrings/ubuntu-archive-keyring.gpg\n"
converts ubuntu-deb822 0 "" ubuntu.sources \
  "Types: deb-src\nURIs: $ubuntu\nSuites: noble noble-updates\nComponents: main restricted universe\nSigned-By: /usr/share/keyrings/ubuntu-archive-keyring.gpg"

sample mixed sources.list.d/both.sources \
  "Types: deb deb-src\nURIs: $debian\nSuites: bookworm\nComponents: main\nEnabled: no\n\nTypes: deb-src\nURIs: http://sources.example\nSuites: bookworm\nComponents: main\n" \
  sources.list.d/extra.list "deb http://extra.example bookworm main\n" \
  sources.list.d/old.list.disabled "deb http://skipped.example bookworm main\n"
converts mixed 0 "deb-src http://extra.example bookworm main" both.sources \
  "Types: deb-src\nURIs: $debian\nSuites: bookworm\nComponents: main\nEnabled: no"

sample nothing sources.list "# deb $debian bookworm main\n" sources.list.d/only-sources.sources \
  "Types: deb-src\nURIs: $debian\nSuites: bookworm\nComponents: main\n"
converts nothing 1 ""

echo "check_apt_sources.sh: $((cases - failures)) of $cases apt layouts give their deb-src entries"
[ "$failures" = 0 ]
