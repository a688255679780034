#!/usr/bin/env bash
# Makes docs/gallery/: a 4:3 picture of every screen a pupil sees, in the
# order of a run, and recordings of the three animations, all from headless
# runs of the program (the same files on every run).
#   docs/make-gallery.sh                 builds the program if need be, writes docs/gallery/
#   docs/make-gallery.sh PROGRAM FOLDER  uses that program, writes into FOLDER
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: docs/make-gallery.sh [PROGRAM [FOLDER]]
  Makes the gallery's pictures and recordings from headless runs.
  PROGRAM   the program to run (default: builds build/surface-tension)
  FOLDER    where to write them (default: docs/gallery/)
  --help    this text
EOF
}
case ${1:-} in
  --help) usage; exit 0 ;;
  -*) echo "make-gallery.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 2 ]; then echo "make-gallery.sh: a program and a folder at most" >&2; usage >&2; exit 2; fi
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
  program=$1
else
  source "$root/scripts/setup.sh"
  st_install_packages "${ST_RUN_PACKAGES[@]}"
  st_configure "$root/build"
  cmake --build "$root/build" -j "$ST_JOBS" --target surface-tension >/dev/null
  program=$root/build/surface-tension
fi
out=${2:-$root/docs/gallery}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the program headless with the keys given; a run that ends waiting for
# a key (status 3) is what the gallery wants.
run() {
  local status=0
  "$program" --headless --aspect "$@" || status=$?
  [ "$status" = 0 ] || [ "$status" = 3 ] || { echo "make-gallery: the program failed ($status): $*" >&2; exit 1; }
}

past_title='  '
table="$past_title{Down}{Down}{Enter}"
water='10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}'

# The title, the heading, the menu, the text description and the seven
# pictures: the screen at each key the script types.
run --keys "$past_title{Enter} {Down}{Enter}       " --shots "$work/tour"
cp "$work/tour/0001.png" "$out/01-title.png"
cp "$work/tour/0002.png" "$out/02-topic.png"
cp "$work/tour/0003.png" "$out/03-menu.png"
cp "$work/tour/0004.png" "$out/04-text-description.png"
for picture in 1 2 3 4 5 6 7; do
  cp "$work/tour/$(printf '%04d' $((picture + 6))).png" "$out/$(printf '%02d' $((picture + 4)))-picture-$picture.png"
done

# The table: empty, filled with the water data and its result, a value out
# of its range with the question, and the verdict when every cell stays empty.
run --keys "$table" --screenshot "$out/12-table.png"
run --keys "$table$water" --screenshot "$out/13-table-result.png"
run --keys "$table{Down}{Down}{Enter}" --screenshot "$out/14-range-question.png"
run --keys "$table{Down}{Down}{Enter}nnnnnnnn" --screenshot "$out/15-verdict.png"
run --keys "$past_title{Up}{Enter}" --screenshot "$out/16-closing.png"

# The animations, each recorded from the key that starts it to the next wait.
run --keys ' ' --record-from 1 --record "$out/sponge-wipe.gif"
run --keys "$past_title{Down}{Enter}  " --record-from 6 --record "$out/weight-descent.gif"
run --keys "$past_title{Down}{Enter}     " --record-from 9 --record "$out/thread-pull.gif"
echo "make-gallery: $(find "$out" -mindepth 1 -maxdepth 1 ! -name '.*' | wc -l) files in $out"
