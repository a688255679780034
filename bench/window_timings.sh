#!/usr/bin/env bash
# The window's real-time figures, each beside its limit, on a private Xvfb:
# how soon it ends after a key or a signal, how long its last picture and the
# title's note stay, and the title's pace at speed 1. The window suite checks
# only what load cannot change (the end and its status, that the pace never
# runs ahead); these are the times. Not a test: it prints figures for BENCHMARKS.md.
#   bench/window_timings.sh [BUILD_FOLDER]      (default: build)
set -euo pipefail
# Job control: a background job of a script otherwise starts with SIGINT ignored.
set -m
# A shell started in the background itself inherits SIGINT ignored, and no
# shell can undo that; the program is started with SIGINT as it should be.
with_sigint=(python3 -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])')

usage() {
  cat <<'EOF'
Usage: bench/window_timings.sh [BUILD_FOLDER]
  Prints the window's real-time figures for BENCHMARKS.md, from the programs
  in BUILD_FOLDER (default: build/ of the tree).
  --help   this text
EOF
}
case ${1:-} in
  --help) usage; exit 0 ;;
  -*) echo "window_timings.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 1 ]; then echo "window_timings.sh: one build folder at most" >&2; usage >&2; exit 2; fi
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "${1:-$root/build}" ]; then echo "window_timings.sh: no folder '${1:-$root/build}'" >&2; exit 2; fi
build=$(cd "${1:-$root/build}" && pwd)
program=$build/surface-tension
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
display=$(head -n1 "$work/display")
export DISPLAY=":$display"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_PICTURES_DIR=$work/pictures XDG_DATA_HOME=$work/data
mkdir -p "$XDG_PICTURES_DIR"
title="Поверхностное натяжение воды — лабораторная работа"

now() { date +%s.%N; }
ms_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }
# Waits up to a minute for a file.
wait_for() { for _ in $(seq 6000); do [ -e "$1" ] && return 0; sleep 0.01; done; return 1; }
median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
window_of() { xdotool search --sync --onlyvisible --pid "$1" | head -n1; }
window_title() { xprop -id "$1" -notype _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//'; }
# "FIGURE ms (runs: ...), LIMIT ms: RATIO of it"
report() {
  local label=$1 limit=$2
  shift 2
  local m
  m=$(printf '%s\n' "$@" | median)
  echo "$label: median $m ms (runs: $*); limit $limit ms: $(awk -v m="$m" -v l="$limit" 'BEGIN { printf "%.3f", m / l }') of it"
}
runs=5

# The title at speed 1: real time from the first shot (the title picture, just
# before the script's space starts the wipe) to the second (the heading), against
# the virtual time between them. The window must never run ahead (ratio >= 1).
for i in $(seq 3); do
  d=$work/pace-$i
  # Past the title the script ends the program (the last picture's 3 s follow).
  strace -f --seccomp-bpf -ttt -e trace=rename,renameat,renameat2 -o "$d.log" \
    "$program" --keys '  {Up}{Enter}' --shots "$d" >/dev/null 2>&1
  awk -v idx="$d/index.tsv" '
    /"000[12]\.png".* = 0$/ { match($0, /"000[12]\.png"/); t[substr($0, RSTART + 4, 1)] = $2 }
    END { while ((getline line < idx) > 0) { split(line, f, "\t"); v[f[1] + 0] = f[2] }
          real = (t[2] - t[1]) * 1000; virt = v[2] - v[1]
          printf "title at speed 1, run %d: %.0f ms real for %.1f ms virtual: %.4f\n", '"$i"', real, virt, real / virt }' "$d.log"
done

# How soon the window ends: from the moment its cause is given to the end of `wait`.
pid=
menu_run() {  # starts the program, which writes $1.png once at the menu; its id in $pid
  "${with_sigint[@]}" "$program" --speed max --keys '  ' --screenshot "$1.png" >/dev/null 2>&1 &
  pid=$!
}
# Over $runs runs: START NAME starts the program, whose --screenshot NAME.png
# marks the moment to act; ACTION gives the cause and sets t to its moment;
# then the time to the end of `wait`.
time_end() {
  local label=$1 start=$2 action=$3 name=$4 i
  local ends=()
  for i in $(seq "$runs"); do
    "$start" "$work/$name-$i"
    wait_for "$work/$name-$i.png"
    "$action"
    wait "$pid" || true
    ends+=("$(ms_since "$t")")
  done
  report "$label" 1000 "${ends[@]}"
}
focus_window() { xdotool windowfocus --sync "$(window_of "$pid")"; }
terminate() { t=$(now); kill -TERM "$pid"; }
interrupt() { t=$(now); kill -INT "$pid"; }
enter_on_last_item() {
  focus_window
  xdotool key --delay 30 Down Down Down
  t=$(now); xdotool key Return
}
toggles_then_terminate() {
  focus_window
  # shellcheck disable=SC2046
  xdotool key --delay 0 $(printf 'F11 %.0s' $(seq 200)) $(printf 'alt+Return %.0s' $(seq 201))
  terminate
}
space_key() {
  focus_window
  t=$(now); xdotool key space
}

time_end "SIGTERM at the menu -> end" menu_run terminate term
time_end "SIGINT at the menu -> end" menu_run interrupt int
time_end "Enter on the menu's last item -> end (--speed max)" menu_run enter_on_last_item enter
time_end "SIGTERM after 200 F11 and 201 Alt+Enter -> end" menu_run toggles_then_terminate toggles

# The last picture at speed 1: the script ends the program, and --screenshot is
# written just before the hold begins.
last_picture() {
  "$program" --keys '  {Up}{Enter}' --screenshot "$1.png" >/dev/null 2>&1 &
  pid=$!
}
holds=()
for i in $(seq 3); do
  last_picture "$work/hold-$i"
  wait_for "$work/hold-$i.png"
  t=$(stat -c %.9Y "$work/hold-$i.png"); wait "$pid" || true
  holds+=("$(ms_since "$t")")
done
report "the last picture's hold at speed 1 (3000 ms asked for)" 3000 "${holds[@]}"

time_end "SIGTERM during the last picture -> end" last_picture terminate hold-term
time_end "a key during the last picture -> end" last_picture space_key hold-key

# The screenshot key's note in the title: from the key to the plain title again.
notes=()
for i in $(seq 3); do
  menu_run "$work/note-$i"
  wait_for "$work/note-$i.png"
  w=$(window_of "$pid"); xdotool windowfocus --sync "$w"
  until [ "$(window_title "$w")" = "$title" ]; do sleep 0.02; done
  t=$(now); xdotool key F12
  until [ "$(window_title "$w")" != "$title" ]; do sleep 0.01; done
  until [ "$(window_title "$w")" = "$title" ]; do sleep 0.01; done
  notes+=("$(ms_since "$t")")
  kill "$pid"; wait "$pid" || true
done
report "the screenshot's note in the title (2000 ms asked for)" 2000 "${notes[@]}"
