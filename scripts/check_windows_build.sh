#!/usr/bin/env bash
# The Windows step of ./test.sh: builds the Windows zip (scripts/windows-build.sh)
# and runs it under Wine, in a fresh Wine prefix, against the native build:
#   - the Windows test suites (ctest, under scripts/wine_run.sh);
#   - the gallery made through Wine, byte for byte docs/gallery/;
#   - the fuzzer's seed sessions: PNG, text, GIF, results log (without its
#     date field), stderr and exit status the native program's;
#   - --shots with a Cyrillic folder name makes that folder;
#   - four programs adding to one results log at once: every line once, one header;
#   - Ctrl+C (SIGINT to the Wine process, which Wine hands to the program as a
#     console CTRL_C_EVENT) ends a headless run with status 0 and no temporary file;
#   - the window in Xvfb: its F12 picture equals the headless --aspect screenshot;
#   - under a Windows account named Мария (a Wine prefix of its own): the window's
#     results log and F12 picture go to that account's AppData and Pictures.
# Prints "ok NAME" or "not ok NAME" for each check, then "# pass N" and "# fail N".
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/check_windows_build.sh
  Builds the Windows programs and test suites (scripts/windows-build.sh) and
  checks them under Wine against the native build (build/).
  --help   this text
ST_JOBS sets the number of build and test jobs (default: the processors).
EOF
}
for argument in "$@"; do
  case $argument in
    --help) usage; exit 0 ;;
    *) echo "check_windows_build.sh: unknown argument '$argument'" >&2; usage >&2; exit 2 ;;
  esac
done

source "$(dirname "$0")/setup.sh"
"$ST_ROOT/scripts/windows-build.sh"

build="$ST_ROOT/build-windows"
native="$ST_ROOT/build"
wine_run="$ST_ROOT/scripts/wine_run.sh"
st_configure "$native"
cmake --build "$native" -j "$ST_JOBS" --target surface-tension st_fuzz_corpus >/dev/null

checks="$build/checks"
rm -rf "$checks"
mkdir -p "$checks"
cd "$checks"  # Wine's current drive is then Z:, where the Unix paths given to the programs lie

# Waits (up to a minute) until the test given succeeds.
wait_for() {
  local tries=600
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}
file_there() { [ -s "$1" ]; }

# A private X display for the whole step: Wine's desktop process, started
# with the prefix, takes the display it finds then for every window after.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$checks/display" >/dev/null 2>&1 &
xvfb=$!
wait_for file_there "$checks/display" || { echo "check_windows_build.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$checks/display")"
export DISPLAY

# A fresh Wine prefix, its server kept running and its first start (wineboot)
# done before any test, so that no test waits for Wine's services.
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
# Their output goes nowhere: Wine's services live on and would hold a pipe open.
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1
# The account named Мария has a Wine prefix of its own (see below).
maria_prefix="$checks/wine-prefix-maria"
stop_wine_and_x() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -d "$maria_prefix" ]; then WINEPREFIX="$maria_prefix" wineserver -k >/dev/null 2>&1 || true; fi
  kill "$xvfb" 2>/dev/null || true
}
trap stop_wine_and_x EXIT
# The first start makes the prefix (and fails on the 32-bit part Debian's wine64 lacks); the second must work.
wine wineboot -i >/dev/null 2>&1 || true
"$wine_run" cmd /c exit >/dev/null 2>&1

passed=0
failed=0
suite_tests=0
check() {
  local name=$1
  shift
  if "$@"; then echo "ok $name"; passed=$((passed + 1)); else echo "not ok $name"; failed=$((failed + 1)); fi
}

# The Windows program, as the gallery script and the checks run it.
windows_program="$checks/surface-tension-wine"
cat >"$windows_program" <<EOF
#!/usr/bin/env bash
exec "$wine_run" "$build/surface-tension.exe" "\$@"
EOF
chmod +x "$windows_program"

# --- the test suites ---
# Tests left out under Wine by name, each for what it checks of Linux alone
# (tests/CMakeLists.txt leaves whole files of POSIX tests out of the build):
posix_only_tests=(
  # the window program's places on Linux: beside the command or in libexec; on Windows it is beside the .exe alone
  'WindowLaunch\.WindowProgramIsBesideTheCommandOrInLibexec'
  # runs docs/make-gallery.sh through the shell; this step runs the gallery through Wine itself, below
  'Gallery\.IsWhatTheCommandMakes'
  # a report beside the log named as Linux joins paths ("/"); Windows joins them with "\"
  'SessionReport\.TheWindowsReportIsBesideTheResultsLogNamedAfterTheSessionsStart'
  # glibc's printf writes a negative NaN as "-nan", msvcrt's as "nan" (no output of the program has a NaN)
  'NumberChars\.ThePrintfFormsAreTheToCharsFormsForHardNumbers'
  # the reason in glibc's words ("No such file or directory"); Windows says "File not found"
  'ScreenshotFile\.AFolderThatCannotBeWrittenIsReported'
)
windows_suites() {
  local log="$checks/ctest.log" status=0 excluded
  excluded="^($(IFS='|'; echo "${posix_only_tests[*]}"))\$"
  ctest --test-dir "$build" --output-on-failure -j "$ST_JOBS" -E "$excluded" >"$log" 2>&1 || status=$?
  grep -E 'tests passed|tests failed|\*\*\*Failed|Not Run|Timeout' "$log" || true
  suite_tests=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
  [ "$status" = 0 ] || tail -n 60 "$log"
  return "$status"
}

# --- the gallery ---
gallery_like_native() {
  "$ST_ROOT/docs/make-gallery.sh" "$windows_program" "$checks/gallery" >/dev/null && diff -r "$checks/gallery" "$ST_ROOT/docs/gallery"
}

# --- the seed sessions ---
# One headless run's outputs in FOLDER: screen.png, screen.txt, run.gif, results.csv, stderr.txt, status.
run_session() {
  local program=$1 keys=$2 folder=$3 status=0
  mkdir -p "$folder"
  "$program" --headless --keys-file "$keys" --screenshot "$folder/screen.png" --text "$folder/screen.txt" \
    --record "$folder/run.gif" --results "$folder/results.csv" --report none 2>"$folder/stderr.txt" || status=$?
  echo "$status" >"$folder/status"
  # The first field of a results line is the date and time of the run.
  if [ -f "$folder/results.csv" ]; then
    cut -d, -f2- "$folder/results.csv" >"$folder/results-undated.csv"
    rm "$folder/results.csv"
  fi
}

seeds_like_native() {
  local seed name same=0
  for seed in "$ST_ROOT"/fuzz/corpus/*; do
    name=$(basename "$seed")
    "$native/st_fuzz_corpus" show "$seed" | sed -n 2p >"$checks/seed-$name.keys"
    run_session "$native/surface-tension" "$checks/seed-$name.keys" "$checks/seeds-native/$name"
    run_session "$windows_program" "$checks/seed-$name.keys" "$checks/seeds-windows/$name"
  done
  diff -r "$checks/seeds-native" "$checks/seeds-windows" || same=1
  # Each run left its screen, and the table's sessions their results.
  for seed in "$checks"/seeds-windows/*; do
    if [ ! -s "$seed/screen.png" ] || [ ! -s "$seed/screen.txt" ] || [ ! -s "$seed/run.gif" ]; then
      echo "$seed: no outputs"
      same=1
    fi
  done
  [ -s "$checks/seeds-windows/table-result/results-undated.csv" ] || { echo "table-result: no results"; same=1; }
  return "$same"
}

# --- a Cyrillic folder for the shots ---
cyrillic_shots_folder() {
  local status=0
  (cd "$checks" && "$windows_program" --headless --keys '  ' --shots папка) || status=$?
  [ "$status" = 3 ] && [ -f "$checks/папка/0002.png" ] && [ -f "$checks/папка/index.tsv" ]
}

# --- four programs adding to one log at once ---
shared_results_log() {
  local log="$checks/shared/results.csv" pupil pids=() status=0
  local water='  {Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}'
  mkdir -p "$checks/shared"
  for pupil in 1 2 3 4; do
    "$windows_program" --headless --keys "$water" --results "$log" --pupil "pupil $pupil" --report none &
    pids+=($!)
  done
  for pupil in "${pids[@]}"; do wait "$pupil" || [ $? = 3 ] || status=1; done
  [ "$status" = 0 ] || return 1
  [ "$(grep -c '^date and time' "$log")" = 1 ] || { echo "not one header:"; cat "$log"; return 1; }
  [ "$(wc -l <"$log")" = 5 ] || { echo "not five lines:"; cat "$log"; return 1; }
  for pupil in 1 2 3 4; do
    [ "$(grep -c "pupil $pupil" "$log")" = 1 ] || { echo "pupil $pupil's line not once:"; cat "$log"; return 1; }
  done
}

# --- Ctrl+C ---
# The shots' names have as many digits as the script needs (six here).
shot_taken() { compgen -G "$1/*1.png" >/dev/null; }
process_ended() { ! kill -0 "$1" 2>/dev/null; }
ctrl_c_ends_the_run() {
  local folder="$checks/interrupted" keys="$checks/many-spaces.txt" pid status=0 last
  { printf '  '; head -c 200000 /dev/zero | tr '\0' ' '; } >"$keys"
  wine "$build/surface-tension.exe" --headless --keys-file "$keys" --shots "$folder" &
  pid=$!
  wait_for shot_taken "$folder" || { kill "$pid"; return 1; }
  kill -INT "$pid"
  wait_for process_ended "$pid" || { echo "Ctrl+C did not end the run"; kill -KILL "$pid"; return 1; }
  wait "$pid" || status=$?
  [ "$status" = 0 ] || { echo "Ctrl+C ended the run with status $status"; return 1; }
  if find "$folder" -name '*.part' | grep -q .; then echo "a temporary file was left:"; ls -a "$folder"; return 1; fi
  last=$(tail -n 1 "$folder/index.tsv" | cut -f1)
  [ -f "$folder/$last.png" ] && [ "$(wc -l <"$folder/$last.txt")" = 25 ]
}

# --- the window in Xvfb ---
# Wine names the window's X class after its program.
window_shown() { xdotool search --onlyvisible --class 'surface-tension-window' >/dev/null 2>&1; }
f12_picture() { compgen -G "$1/surface-tension-*.png" >/dev/null; }
window_f12_like_headless() {
  local window pid result=0
  mkdir -p "$checks/window"
  wine "$build/surface-tension.exe" --keys '  ' --screenshot "$checks/window/typed.png" \
    --output-dir "$checks/window" &
  pid=$!
  if wait_for window_shown && wait_for file_there "$checks/window/typed.png"; then
    window=$(xdotool search --onlyvisible --class 'surface-tension-window' | head -n 1)
    # No window manager: the window is given the focus, then the key.
    if xdotool windowfocus --sync "$window"; then xdotool key F12 || true; fi
    wait_for f12_picture "$checks/window" || result=1
  else
    result=1
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$result" = 0 ] || return 1
  "$native/surface-tension" --headless --aspect --keys '  ' --screenshot "$checks/window/headless.png"
  cmp "$checks/window"/surface-tension-*.png "$checks/window/headless.png"
}

# --- an account named Мария ---
# Wine names the profile folder after $USER when it makes the prefix. Its
# Pictures, Desktop... are made links to $HOME (or its XDG folders) when $HOME
# is a folder: here it is none, so they are the prefix's own folders and
# nothing is written outside the checks folder. The window, not a headless
# run, keeps the default results log and saves F12's pictures in Pictures.
# At --speed max the table is filled in a second, not ten.
results_logged() { [ "$(wc -l 2>/dev/null <"$1")" = 2 ]; }
# The windows of the program shown now, one id a line, sorted.
program_windows() { xdotool search --onlyvisible --class 'surface-tension-window' 2>/dev/null | sort; }
# A window of the program that was not there before ($1: the ids then).
new_window() { comm -13 <(echo "$1") <(program_windows) | head -n 1; }
new_window_shown() { [ -n "$(new_window "$1")" ]; }
maria_account_folders() (
  local profile="$maria_prefix/drive_c/users/Мария" pid result=0 window others
  local water='  {Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}'
  export WINEPREFIX="$maria_prefix" USER=Мария HOME="$checks/maria-no-home"
  unset XDG_CONFIG_HOME XDG_PICTURES_DIR
  mkdir -p "$WINEPREFIX"
  wineserver -p >/dev/null 2>&1
  wine wineboot -i >/dev/null 2>&1 || true
  "$wine_run" cmd /c exit >/dev/null 2>&1
  [ -d "$profile" ] || { echo "no profile folder Мария:"; ls "$WINEPREFIX/drive_c/users"; return 1; }
  [ ! -L "$profile/Pictures" ] || { echo "Pictures is a link to $(readlink "$profile/Pictures")"; return 1; }
  mkdir -p "$checks/maria"
  # The window check's window may be there still: F12 must go to this one.
  others=$(program_windows)
  # With its name given, the window does not stop at the table to ask for one.
  wine "$build/surface-tension.exe" --speed max --keys "$water" --pupil Мария --screenshot "$checks/maria/typed.png" &
  pid=$!
  if wait_for new_window_shown "$others" && wait_for file_there "$checks/maria/typed.png"; then
    window=$(new_window "$others")
    if xdotool windowfocus --sync "$window"; then xdotool key F12 || true; fi
    wait_for f12_picture "$profile/Pictures" || { echo "no F12 picture in $profile/Pictures"; result=1; }
    wait_for results_logged "$profile/AppData/Local/surface-tension/results.csv" || result=1
  else
    result=1
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  [ "$result" = 0 ] || { find "$profile" -name 'surface-tension*' -o -name 'results.csv'; return 1; }
  local log="$profile/AppData/Local/surface-tension/results.csv"
  head -n 1 "$log" | grep -q '^date and time,' || { echo "no header:"; cat "$log"; return 1; }
  tail -n 1 "$log" | grep -q ',71\.93,9\.177,' || { echo "not the water's record:"; cat "$log"; return 1; }
)

check "Windows test suites under Wine" windows_suites
check "the gallery made through Wine is docs/gallery/" gallery_like_native
check "the seed sessions under Wine are the native program's" seeds_like_native
check "--shots папка makes the folder папка" cyrillic_shots_folder
check "four programs add to one results log at once" shared_results_log
check "Ctrl+C ends a headless run with status 0 and no temporary file" ctrl_c_ends_the_run
check "the window's F12 picture under Wine is the headless --aspect screenshot" window_f12_like_headless
check "under the account Мария the results log and F12 go to its AppData and Pictures" maria_account_folders

# The suites' tests are counted one by one, as ./test.sh counts the native ones.
echo "# pass $((passed + ${suite_tests:-0}))"
echo "# fail $failed"
[ "$failed" = 0 ]
