#!/usr/bin/env bash
# The window's figures under a private Xvfb, and the headless process's,
# each beside its peer. Not a test: it prints figures for BENCHMARKS.md.
#   bench/window_figures.sh [BUILD_FOLDER [BEFORE_BUILD_FOLDER]]   (default: build)
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: bench/window_figures.sh [BUILD_FOLDER [BEFORE_BUILD_FOLDER]]
  Prints the window's and the headless process's figures for BENCHMARKS.md,
  from the programs in BUILD_FOLDER (default: build/ of the tree). With
  BEFORE_BUILD_FOLDER (a build of an earlier commit) it also measures the CPU
  of the sponge's wipe at speed 1 in both builds, runs taken in turns, and
  prints each build's median and their ratio.
  --help   this text
EOF
}
case ${1:-} in
  --help) usage; exit 0 ;;
  -*) echo "window_figures.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
esac
case ${2:-} in
  -*) echo "window_figures.sh: unknown option '$2'" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 2 ]; then echo "window_figures.sh: two build folders at most" >&2; usage >&2; exit 2; fi
root=$(cd "$(dirname "$0")/.." && pwd)
for folder in "${1:-$root/build}" ${2:+"$2"}; do
  if [ ! -x "$folder/surface-tension" ]; then echo "window_figures.sh: no program in '$folder'" >&2; exit 2; fi
done
build=$(cd "${1:-$root/build}" && pwd)
before_build=
if [ $# -eq 2 ]; then before_build=$(cd "$2" && pwd); fi
program=$build/surface-tension
window_program=$build/surface-tension-window
busy_loop=$build/st_sdl_busy_loop
wait_loop=$build/st_sdl_wait_loop
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=$(head -n1 "$work/display")
export DISPLAY=":$display"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
ticks_per_s=$(getconf CLK_TCK)

# When each shot NNNN.png was written (file times are too coarse): the
# renames of a run under strace, as "NNNN seconds", after "exec seconds".
traced() {
  local log=$1
  shift
  strace -f --seccomp-bpf -ttt -e trace=execve,rename,renameat,renameat2 -o "$log" "$@"
}
shot_times() {
  awk '/execve\(/ && !e { print "exec", $2; e = 1 }
       /rename(at2?)?\(.*"[0-9][0-9][0-9][0-9]\.png".* = 0$/ { match($0, /"[0-9][0-9][0-9][0-9]\.png"/); print substr($0, RSTART + 1, 4), $2 }' "$1"
}
shot_time() { awk -v k="$2" '$1 == k { print $2 }' "$1"; }
# The median time in ms between shots 0003 and 0004, 0004 and 0005, ... 0021 and 0022.
shot_interval() { awk '$1 ~ /^[0-9]+$/ { t[$1 + 0] = $2 } END { for (n = 3; n <= 21; ++n) printf "%.3f\n", (t[n + 1] - t[n]) * 1000 }' "$1" | median; }
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# "N ticks in S s (P % of a core)": the processor time process PID takes in the next S seconds.
cpu_share() {
  local pid=$1 seconds=$2 before after
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  echo "$((after - before)) ticks in $seconds s ($(awk -v t=$((after - before)) -v hz="$ticks_per_s" -v s="$seconds" 'BEGIN { printf "%.2f", t / hz / s * 100 }') % of a core)"
}
# Wake-ups: the voluntary context switches of all the threads of process PID so far.
switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }
wait_for() { for _ in $(seq 400); do [ -e "$1" ] && return 0; sleep 0.01; done; return 1; }
median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null || true; }

# The processor time of the sponge's wipe at speed 1, as cpu_share says it:
# the first space starts it as the title picture is complete, and it lasts
# 6.35 s; 5 s of it are measured. $1: the program, $2: a label, then the
# environment for the window. Each label names one run.
wipe_cpu() {
  local program=$1 label=$2
  shift 2
  local d=$work/wipe-$label
  env "$@" "$program" --keys ' ' --shots "$d" 2>/dev/null &
  local pid=$!
  wait_for "$d/0001.png"
  sleep 0.5
  cpu_share $pid 5
  stop $pid
}
# The percentage in cpu_share's answer.
percent_of() { sed -n 's/.*(\([0-9.]*\) % of a core).*/\1/p' <<<"$1"; }

# The wipe in this build and in the build before, runs in turns (A B A B ...):
# each build's median and the ratio. $1: the label, then the environment.
wipe_against_before() {
  local label=$1 rounds=5 now before mine=() theirs=() i
  shift
  for ((i = 0; i < rounds; ++i)); do
    now=$(wipe_cpu "$program" "$label-now-$i" "$@")
    before=$(wipe_cpu "$before_build/surface-tension" "$label-before-$i" "$@")
    mine+=("$(percent_of "$now")")
    theirs+=("$(percent_of "$before")")
  done
  now=$(printf '%s\n' "${mine[@]}" | median)
  before=$(printf '%s\n' "${theirs[@]}" | median)
  echo "$label: sponge wipe at speed 1, $rounds runs each in turns: this build $now % of a core (runs: ${mine[*]})," \
    "the build before $before % (runs: ${theirs[*]}); ratio $(awk -v a="$now" -v b="$before" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
}

# $1: the label, then the environment for the window (SDL_RENDER_DRIVER=opengl: emulated OpenGL).
window_figures() {
  local label=$1
  shift
  local runs=() rss threads
  for i in 1 2 3 4 5; do
    local d=$work/first-$label-$i
    traced "$d.log" env "$@" "$program" --speed max --keys ' ' --shots "$d" 2>/dev/null &
    local pid=$!
    wait_for "$d/0001.png"
    sleep 0.2
    stop $pid
    shot_times "$d.log" >"$d.times"
    runs+=("$(awk -v a="$(shot_time "$d.times" exec)" -v b="$(shot_time "$d.times" 001)" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
  done
  echo "$label: exec -> complete title picture at --speed max: median $(printf '%s\n' "${runs[@]}" | median) ms (runs: ${runs[*]})"

  local d=$work/menu-$label
  env "$@" "$program" --speed max --keys '  ' --shots "$d" 2>/dev/null &
  local pid=$!
  wait_for "$d/0002.png"
  sleep 1
  rss=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  threads=$(awk '/Threads/ { print $2 }' "/proc/$pid/status")
  echo "$label: peak RSS at the menu: $((rss / 1024)) MiB ($rss kB), $threads threads"
  echo "$label: idle at the menu: $(cpu_share $pid 10)"
  stop $pid

  # Key -> finished screen: a shot is taken each time the program waits for
  # the next scripted key, right after the finished screen is presented.
  local downs=""
  for _ in $(seq 20); do downs+="{Down}"; done
  d=$work/keys-$label
  traced "$d.log" env "$@" "$program" --speed max --keys "  $downs" --shots "$d" 2>/dev/null &
  pid=$!
  wait_for "$d/0022.png"
  sleep 0.2
  stop $pid
  shot_times "$d.log" >"$d.times"
  local window_interval headless_interval
  window_interval=$(shot_interval "$d.times")
  d=$work/keys-headless-$label
  traced "$d.log" "$program" --headless --keys "  $downs" --shots "$d" >/dev/null 2>&1 || true
  shot_times "$d.log" >"$d.times"
  headless_interval=$(shot_interval "$d.times")
  echo "$label: Down at the menu, shot to shot: window $window_interval ms, headless $headless_interval ms; key -> finished screen $(awk -v a="$window_interval" -v b="$headless_interval" 'BEGIN { printf "%.2f", a - b }') ms"

  echo "$label: sponge wipe at speed 1: $(wipe_cpu "$program" "$label" "$@")"
}

window_figures software
# ST_SOFTWARE_ONLY=1 (bench/run-all.sh after its first round): the window as it paints only.
[ "${ST_SOFTWARE_ONLY:-0}" = 1 ] || window_figures emulated-opengl SDL_RENDER_DRIVER=opengl
if [ -n "$before_build" ]; then
  wipe_against_before software
  [ "${ST_SOFTWARE_ONLY:-0}" = 1 ] || wipe_against_before emulated-opengl SDL_RENDER_DRIVER=opengl
fi

# The peer of the idle wait: a busy-polling SDL loop in a window of the same size.
if [ -x "$busy_loop" ]; then
  "$busy_loop" 1152 864 7 &
  pid=$!
  sleep 1
  echo "busy-polling SDL loop, 1152 x 864: $(cpu_share $pid 5)"
  stop $pid
fi

# Wake-ups waiting at the menu, once the first-run hint has gone (5 s after
# the first picture), beside the peer that sleeps in SDL_WaitEvent in a
# window of the same size: both at once, over the same 10 s.
if [ -x "$wait_loop" ]; then
  d=$work/wakeups
  "$program" --speed max --keys '  ' --shots "$d" 2>/dev/null &
  pid=$!
  "$wait_loop" 1152 864 &
  peer=$!
  wait_for "$d/0002.png"
  sleep 6
  window_before=$(switches $pid)
  peer_before=$(switches $peer)
  sleep 10
  echo "idle at the menu, 10 s: window $(($(switches $pid) - window_before)) wake-ups ($(awk '/^Threads/ { print $2 }' "/proc/$pid/status") threads)," \
    "SDL_WaitEvent loop $(($(switches $peer) - peer_before)) wake-ups (voluntary context switches)"
  stop $pid
  stop $peer
fi

# The headless process: start -> first key wait (an empty script ends the run
# there), and the whole tour; the command without SDL against the same code
# in the window program, which links SDL.
tour='  {Enter} {Down}{Enter}       {Down}{Down}{Enter}10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter} {Up}{Enter}'
headless_figures() {
  local label=$1 binary=$2 keys=$3 run_count=200
  local t0 t1 i
  times >"$work/times0"
  for ((i = 0; i < run_count; ++i)); do "$binary" --headless --keys "$keys" >/dev/null 2>&1 || true; done
  times >"$work/times1"
  t0=$(tail -n1 "$work/times0")
  t1=$(tail -n1 "$work/times1")
  /usr/bin/time -o "$work/rss" -f %M "$binary" --headless --keys "$keys" >/dev/null 2>&1 || true
  awk -v a="$t0" -v b="$t1" -v n=$run_count -v label="$label" -v rss="$(tail -n1 "$work/rss")" 'BEGIN {
    split(a, x, /[ ms]+/); split(b, y, /[ ms]+/)
    cpu = (y[1] * 60 + y[2] + y[3] * 60 + y[4]) - (x[1] * 60 + x[2] + x[3] * 60 + x[4])
    printf "%s: %.2f ms CPU (user + system) a run, peak RSS %.1f MB\n", label, cpu / n * 1000, rss / 1024 }'
}
headless_figures "headless start -> first key wait, without SDL" "$program" ""
headless_figures "headless start -> first key wait, the same code with SDL" "$window_program" ""
headless_figures "headless tour, without SDL" "$program" "$tour"
headless_figures "headless tour, the same code with SDL" "$window_program" "$tour"
