#!/usr/bin/env bash
# The CPU (user + system) of the whole tour's --shots run beside its peer, a
# program that only writes the same pictures as RGB PNGs with libpng's
# defaults (st_png_peer), the two run in turn, A B A B ..., and the ratio
# taken pair by pair. Not a test: it prints figures for BENCHMARKS.md.
#   bench/shots_figures.sh [BUILD_FOLDER [PAIRS]]   (default: build, 15 pairs)
set -euo pipefail

usage() {
  cat <<'EOF2'
Usage: bench/shots_figures.sh [BUILD_FOLDER [PAIRS]]
  Prints the CPU of the tour's --shots run and of its libpng-only peer,
  from the programs in BUILD_FOLDER (default: build/ of the tree), PAIRS
  runs of each in turn (default 15).
  --help   this text
EOF2
}
case ${1:-} in
  --help) usage; exit 0 ;;
  -*) echo "shots_figures.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 2 ]; then echo "shots_figures.sh: a build folder and a number at most" >&2; usage >&2; exit 2; fi
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "${1:-$root/build}" ]; then echo "shots_figures.sh: no folder '${1:-$root/build}'" >&2; exit 2; fi
build=$(cd "${1:-$root/build}" && pwd)
pairs=${2:-15}
program=$build/surface-tension
peer=$build/st_png_peer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The whole tour, as bench/tour_bench.cpp types it: 42 keys, 42 shots.
tour='  {Enter} {Down}{Enter}       {Down}{Down}{Enter}10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter} {Up}{Enter}'

# CPU seconds (user + system) of one run of the command, from wait4's
# resource usage (to the microsecond; GNU time prints hundredths).
cpu_of() {
  python3 -c '
import os, subprocess, sys
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, _, usage = os.wait4(child.pid, 0)
print("%.5f" % (usage.ru_utime + usage.ru_stime))' "$@"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

"$program" --headless --speed max --keys "$tour" --shots "$work/pictures"
shots=$(find "$work/pictures" -name '*.png' | wc -l)
mkdir -p "$work/peer"
: >"$work/ours" && : >"$work/theirs" && : >"$work/reading" && : >"$work/ratios"
for _ in $(seq "$pairs"); do
  ours=$(cpu_of "$program" --headless --speed max --keys "$tour" --shots "$work/run" --force)
  theirs=$(cpu_of "$peer" "$work/pictures" "$work/peer")
  reading=$(cpu_of "$peer" "$work/pictures")
  echo "$ours" >>"$work/ours"
  echo "$theirs" >>"$work/theirs"
  echo "$reading" >>"$work/reading"
  awk -v a="$ours" -v b="$theirs" 'BEGIN { if (b > 0) printf "%.4f\n", a / b }' >>"$work/ratios"
done
echo "shots: $shots, pairs: $pairs (CPU seconds, user + system, medians)"
echo "the tour with --shots: $(median <"$work/ours") s"
echo "the peer, $shots RGB PNGs with libpng's defaults: $(median <"$work/theirs") s"
echo "the peer reading the pictures only: $(median <"$work/reading") s"
echo "ratio, pair by pair: median $(median <"$work/ratios"), from $(sort -g "$work/ratios" | head -1) to $(sort -g "$work/ratios" | tail -1)"
