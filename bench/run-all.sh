#!/usr/bin/env bash
# Every figure of BENCHMARKS.md beside its peer or its limit, measured in one
# run: builds what the figures need, then runs the bench scripts round after
# round (figure, peer, figure, peer ...) on cores 0 and 1 and prints the
# table as markdown (bench/run_all_table.py). Not a test, and not run by
# ./test.sh: it takes a quarter of an hour or more.
#   bench/run-all.sh [--quick] [--before COMMIT] [--write] [--keep FOLDER]
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: bench/run-all.sh [--quick] [--before COMMIT] [--write] [--keep FOLDER]
  Builds the tree's RelWithDebInfo build (build-bench/) with its peers, the
  web build (build-web/), then measures every benchmark figure beside its
  peer or limit on cores 0 and 1, interleaved and repeated, and prints the
  table as markdown on stdout (the progress goes to stderr).
  --quick          one round and fewer repetitions, for trying it out
  --before COMMIT  also builds COMMIT in a temporary git worktree and
                   measures the wipe's CPU and the tour's GIF against it
  --write          also puts the table into BENCHMARKS.md, between the
                   lines <!-- run-all: begin --> and <!-- run-all: end -->
  --keep FOLDER    keeps the bench scripts' own outputs there
                   (bench/run_all_table.py FOLDER prints the table again)
  --help           this text
  ST_JOBS (default 6) build jobs, on the cores ST_BUILD_CORES (2-14);
  the figures are taken on ST_BENCH_CORES (0,1), the page's on
  ST_PAGE_CORES (0-7).
EOF
}

quick=0 write=0 before='' keep=''
while [ $# -gt 0 ]; do
  case $1 in
    --quick) quick=1 ;;
    --write) write=1 ;;
    --before)
      [ $# -ge 2 ] || { echo "run-all.sh: --before needs a commit" >&2; usage >&2; exit 2; }
      before=$2
      shift ;;
    --keep)
      [ $# -ge 2 ] || { echo "run-all.sh: --keep needs a folder" >&2; usage >&2; exit 2; }
      keep=$2
      shift ;;
    --help) usage; exit 0 ;;
    *) echo "run-all.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
  shift
done

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${ST_JOBS:-6}
build_cores=${ST_BUILD_CORES:-2-14}
bench_cores=${ST_BENCH_CORES:-0,1}
# Chromium is a dozen processes and threads: the page runs on more cores (a
# pupil's computer has four or more), while nothing is built.
page_cores=${ST_PAGE_CORES:-0-7}
if [ -n "$before" ]; then
  asked=$before
  before=$(git -C "$root" rev-parse --verify --quiet "$asked^{commit}") ||
    { echo "run-all.sh: no commit '$asked'" >&2; exit 2; }
fi
if [ "$quick" = 1 ]; then rounds=1 pairs=5 repetitions=3 web_runs=1; else rounds=5 pairs=15 repetitions=9 web_runs=3; fi

work=$(mktemp -d)
results=$work/results
mkdir -p "$results"
cleanup() {
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$results"/* "$keep"/ 2>/dev/null || true
  fi
  if [ -d "$work/before" ]; then git -C "$root" worktree remove --force "$work/before" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
say() { echo "run-all.sh: $*" >&2; }
on_build_cores() { taskset -c "$build_cores" "$@"; }
on_bench_cores() { taskset -c "$bench_cores" "$@"; }
# Runs a bench script on the bench cores, its output into OUT; one that fails
# is told and named at the end, and its rows show as not measured.
failed=()
measure() {
  local out=$1 status=0
  shift
  on_bench_cores "$@" >"$out" || status=$?
  if [ "$status" != 0 ]; then
    failed+=("${out##*/}")
    local name=${1##*/}
    [ "$name" != node ] || name=${2##*/}
    say "$name ended with status $status"
  fi
}

# A RelWithDebInfo build of TREE in TREE/build-bench: the programs, and the
# benchmarks and their peers where the tree has them.
build_tree() {
  local tree=$1 build=$1/build-bench targets=(surface-tension surface-tension-window)
  on_build_cores cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DST_BUILD_TESTS=OFF \
    -DST_BUILD_BENCHMARKS=ON >/dev/null
  local known
  known=$(cmake --build "$build" --target help)
  for target in st_bench st_sdl_busy_loop st_sdl_wait_loop st_png_peer st_gif_compare; do
    if grep -qx "\.\.\. $target" <<<"$known"; then targets+=("$target"); fi
  done
  on_build_cores cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log" >&2; say "the build of $tree failed"; exit 1; }
}

say "building build-bench/"
build_tree "$root"
say "building build-web/"
(cd "$root" && ST_JOBS=$jobs on_build_cores ./web.sh >"$work/web-build.log" 2>&1) ||
  { tail -n 30 "$work/web-build.log" >&2; say "./web.sh failed"; exit 1; }
before_build=
before_web=
if [ -n "$before" ]; then
  say "building ${before:0:12} in a temporary worktree"
  git -C "$root" worktree add --detach --quiet "$work/before" "$before"
  build_tree "$work/before"
  before_build=$work/before/build-bench
  say "building ${before:0:12}'s page"
  if [ -x "$work/before/web.sh" ] && (cd "$work/before" && ST_JOBS=$jobs on_build_cores ./web.sh >"$work/web-before.log" 2>&1); then
    before_web=$work/before/build-web
  else
    say "the build before has no page; the page's wipe is measured without it"
  fi
fi
build=$root/build-bench

# The whole tour, as bench/tour_bench.cpp types it: 42 keys, 42 shots.
tour='  {Enter} {Down}{Enter}       {Down}{Down}{Enter}10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter} {Up}{Enter}'
# "gif NAME scale ...: BYTES" of the tour's recording by PROGRAM, with the recording's options after it.
gif_size() {
  local name=$1 program=$2 label=$3
  shift 3
  local file=$work/$name.gif
  rm -f "$file"
  if on_bench_cores "$program" --headless --speed max --keys "$tour" --record "$file" "$@" >/dev/null 2>&1; then
    echo "gif $name $label: $(stat -c %s "$file")"
  fi
}

started=$(date +%s)
{
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "machine: $(nproc) cores of $(lscpu | sed -n 's/^Model name: *//p' | head -n1), $(sed -n 's/^PRETTY_NAME="\(.*\)"$/\1/p' /etc/os-release)"
  echo "cores: $bench_cores"
  echo "page cores: $page_cores"
  echo "rounds: $rounds"
  echo "arguments: $([ "$quick" = 1 ] && printf ' --quick')$([ -n "$before" ] && printf ' --before %s' "${before:0:12}")"
  [ -z "$before" ] || echo "before: ${before:0:12}"
} >"$results/about.txt"

# A bench/window_figures.sh that takes the build before as its second folder
# measures the wipe in both itself, in turns; else it runs once on each.
window_before=()
if [ -n "$before_build" ] && [[ $("$root/bench/window_figures.sh" --help) == *BEFORE_BUILD_FOLDER* ]]; then
  window_before=("$before_build")
fi

for round in $(seq "$rounds"); do
  say "round $round of $rounds: the window and the headless process"
  # The emulated OpenGL column once; the rounds after it the software window only.
  only_software=1
  [ "$round" = 1 ] && only_software=0
  ST_SOFTWARE_ONLY=$only_software measure "$results/window-now-$round.txt" "$root/bench/window_figures.sh" "$build" \
    "${window_before[@]}"
  if [ -n "$before_build" ] && [ ${#window_before[@]} = 0 ]; then
    say "round $round of $rounds: the same, the build before"
    ST_SOFTWARE_ONLY=1 measure "$results/window-before-$round.txt" "$root/bench/window_figures.sh" "$before_build"
  fi
  say "round $round of $rounds: the page"
  web_before=()
  [ -z "$before_web" ] || web_before=(--before "$before_web")
  bench_cores=$page_cores measure "$results/web-$round.txt" node "$root/bench/web_bench.mjs" --runs "$web_runs" \
    "${web_before[@]}"
done

say "the tour's recording"
{
  gif_size now "$build/surface-tension" "scale 1"
  [ -z "$before_build" ] || gif_size before "$before_build/surface-tension" "scale 1"
  gif_size now "$build/surface-tension" "scale 4 aspect" --record-scale 4 --aspect
  [ -z "$before_build" ] || gif_size before "$before_build/surface-tension" "scale 4 aspect" --record-scale 4 --aspect
} >"$results/gif.txt"

if [ -n "$before_build" ] && [ -x "$root/bench/gif_figures.sh" ]; then
  say "the tour's recording beside the build before's, $pairs pairs"
  measure "$results/gif-figures.txt" "$root/bench/gif_figures.sh" "$build" "$before_build/surface-tension" "$pairs"
fi

say "the shots, $pairs pairs"
measure "$results/shots.txt" "$root/bench/shots_figures.sh" "$build" "$pairs"

say "st_bench, $repetitions repetitions interleaved"
measure "$work/st_bench.txt" "$build/st_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_out="$results/st_bench.json" --benchmark_out_format=json

if [ "$quick" = 0 ]; then
  say "the window's real times"
  measure "$results/timings.txt" "$root/bench/window_timings.sh" "$build"
fi

elapsed=$(($(date +%s) - started))
echo "took: $((elapsed / 60)) min $((elapsed % 60)) s" >>"$results/about.txt"
if [ ${#failed[@]} -gt 0 ]; then
  python3 "$root/bench/run_all_table.py" "$results"
  say "not measured, their scripts failed: ${failed[*]}; BENCHMARKS.md left as it was"
  exit 1
fi
if [ "$write" = 1 ]; then
  python3 "$root/bench/run_all_table.py" "$results" --write "$root/BENCHMARKS.md"
  say "BENCHMARKS.md written"
else
  python3 "$root/bench/run_all_table.py" "$results"
fi
say "done in $((elapsed / 60)) min $((elapsed % 60)) s of measuring"
