#!/usr/bin/env bash
# The size of the whole tour's recording beside the recording of an earlier
# program (by default the one before frames left their unchanged pixels
# transparent, built from commit f5bf4fe into a temporary folder), at scale
# 1 and at --record-scale 4 --aspect; that the two show the same frames
# (st_gif_compare: every delay, every pixel of every frame); and the CPU of
# the two runs with --record, A B A B ..., medians and the ratio pair by pair.
# Not a test: it prints figures for BENCHMARKS.md.
#   bench/gif_figures.sh [BUILD_FOLDER [PEER_PROGRAM [PAIRS]]]   (default: build, f5bf4fe's, 15 pairs)
set -euo pipefail

usage() {
  cat <<'EOF2'
Usage: bench/gif_figures.sh [BUILD_FOLDER [PEER_PROGRAM [PAIRS]]]
  Prints the sizes of the tour's GIF made by BUILD_FOLDER's surface-tension
  (default: build/ of the tree) and by PEER_PROGRAM (default: the program
  of commit f5bf4fe, built into a temporary folder), whether they show the
  same frames, and the CPU of the two recording runs, PAIRS of each in turn
  (default 15).
  --help   this text
EOF2
}
case ${1:-} in
  --help) usage; exit 0 ;;
  -*) echo "gif_figures.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 3 ]; then echo "gif_figures.sh: a build folder, a program and a number at most" >&2; usage >&2; exit 2; fi
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "${1:-$root/build}" ]; then echo "gif_figures.sh: no folder '${1:-$root/build}'" >&2; exit 2; fi
build=$(cd "${1:-$root/build}" && pwd)
program=$build/surface-tension
compare=$build/st_gif_compare
pairs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -n "${2:-}" ]; then
  peer=$2
else
  # The program as it was before, built as the build folder's is, on the
  # cores the builds use.
  echo "building the peer from f5bf4fe..." >&2
  git -C "$root" archive f5bf4fe | tar -x -C "$work" --one-top-level=peer-source
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  taskset -c 2-14 cmake -S "$work/peer-source" -B "$work/peer-build" -DCMAKE_BUILD_TYPE="$type" \
    -DST_BUILD_TESTS=OFF -DST_BUILD_BENCHMARKS=OFF >/dev/null
  taskset -c 2-14 cmake --build "$work/peer-build" -j "${ST_JOBS:-6}" --target surface-tension >/dev/null
  peer=$work/peer-build/surface-tension
fi

# The whole tour, as bench/tour_bench.cpp types it: 42 keys.
tour='  {Enter} {Down}{Enter}       {Down}{Down}{Enter}10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter} {Up}{Enter}'

# CPU seconds (user + system) of one run of the command on the benchmarks'
# cores, from wait4's resource usage.
cpu_of() {
  taskset -c 0,1 python3 -c '
import os, subprocess, sys
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, status, usage = os.wait4(child.pid, 0)
if status != 0: sys.exit("the run failed: " + " ".join(sys.argv[1:]))
print("%.5f" % (usage.ru_utime + usage.ru_stime))' "$@"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for shape in "scale 1|" "scale 4, 4:3|--record-scale 4 --aspect"; do
  name=${shape%%|*}
  read -r -a options <<<"${shape#*|}"
  "$program" --headless --speed max --keys "$tour" --record "$work/ours.gif" "${options[@]}"
  "$peer" --headless --speed max --keys "$tour" --record "$work/theirs.gif" "${options[@]}"
  ours=$(stat -c %s "$work/ours.gif")
  theirs=$(stat -c %s "$work/theirs.gif")
  echo "the tour's GIF at $name: $ours bytes, the peer's $theirs bytes, ratio $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.4f", a / b }')"
  echo "  $("$compare" "$work/theirs.gif" "$work/ours.gif")"
  : >"$work/ours-cpu" && : >"$work/theirs-cpu" && : >"$work/ratios"
  for _ in $(seq "$pairs"); do
    a=$(cpu_of "$program" --headless --speed max --keys "$tour" --record "$work/a.gif" "${options[@]}")
    b=$(cpu_of "$peer" --headless --speed max --keys "$tour" --record "$work/b.gif" "${options[@]}")
    echo "$a" >>"$work/ours-cpu"
    echo "$b" >>"$work/theirs-cpu"
    awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.4f\n", a / b }' >>"$work/ratios"
  done
  echo "  CPU with --record (user + system, medians of $pairs): $(median <"$work/ours-cpu") s, the peer's $(median <"$work/theirs-cpu") s"
  echo "  ratio, pair by pair: median $(median <"$work/ratios"), from $(sort -g "$work/ratios" | head -1) to $(sort -g "$work/ratios" | tail -1)"
done
