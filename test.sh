#!/usr/bin/env bash
# Installs what is missing, checks the format of the C++ files and the shell
# scripts, builds, and runs the whole test suite: once in the normal build, then in headless Chromium (the browser form against the
# native program), the Windows zip under Wine, once in a debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer (every display argument checked too); then the
# key fuzzer and the command-line fuzzer for a fixed number of runs.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: ./test.sh [--quick]
  Installs what is missing, builds and runs every test: the format and shell
  checks, the normal build's suites, the browser tests, the Debian package,
  the Windows zip with its suites and programs under Wine, the sanitizer
  build's suites and the two fuzzers.
  --quick   the checks, the normal build's suites and the browser tests only
  --help    this text
ST_JOBS sets the number of build and test jobs (default: the processors).
EOF
}

quick=0
for argument in "$@"; do
  case $argument in
    --quick) quick=1 ;;
    --help) usage; exit 0 ;;
    *) echo "test.sh: unknown argument '$argument'" >&2; usage >&2; exit 2 ;;
  esac
done

source "$(dirname "$0")/scripts/setup.sh"
st_install_packages "${ST_RUN_PACKAGES[@]}" "${ST_TEST_PACKAGES[@]}"

echo "== C++ format (clang-format), shell scripts (shellcheck) and their arguments"
# Cheap, so first; a failed check fails the run at its end, after the other steps.
checks_passed=0
checks_failed=0
for check in check_format check_shell check_script_arguments check_apt_sources; do
  if "$ST_ROOT/scripts/$check.sh"; then checks_passed=$((checks_passed + 1)); else checks_failed=$((checks_failed + 1)); fi
done

# The closing line, the checks counted in; any failure is status 1.
finish() {
  local passed=$(($1 + checks_passed)) failed=$(($2 + checks_failed))
  [ "$checks_failed" = 0 ] || echo "$checks_failed of the checks failed (scripts/check_*.sh): see above"
  echo "tests: $passed passed, $failed failed"
  [ "$failed" = 0 ] || exit 1
  exit 0
}

echo "== normal build"
st_configure "$ST_ROOT/build" -DST_BUILD_TESTS=ON -DST_BUILD_BENCHMARKS=ON -DST_WERROR=ON
cmake --build "$ST_ROOT/build" -j "$ST_JOBS"
ctest_log=$(mktemp)
trap 'rm -f "$ctest_log"' EXIT
ctest --test-dir "$ST_ROOT/build" --output-on-failure -j "$ST_JOBS" | tee "$ctest_log"
passed=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$ctest_log")

echo "== browser build (emscripten) and browser tests (headless Chromium against the native program)"
# The whole report is in build-web-tree/browser-tests.log (build-web/ holds the page alone); a failure shows its end.
browser_log="$ST_ROOT/build-web-tree/browser-tests.log"
mkdir -p "$ST_ROOT/build-web-tree"
browser_status=0
"$ST_ROOT/scripts/browser_tests.sh" >"$browser_log" || browser_status=$?
grep -E '^ *(not )?ok |^# (pass|fail) ' "$browser_log" || true
browser=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$browser_log")
passed=$(( ${passed:-0} + ${browser:-0} ))
if [ "$browser_status" != 0 ]; then
  tail -n 80 "$browser_log"
  echo "the browser tests failed; their report is in build-web-tree/browser-tests.log"
  failed=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$browser_log")
  [ "${failed:-0}" = 0 ] && failed=1  # the build itself failed
  finish "$passed" "$failed"
fi

if [ "$quick" = 1 ]; then
  finish "${passed:-0}" 0
fi

echo "== the Debian package (release build, cpack -G DEB), run from a scratch root and checked by Debian's tools; the web zip served"
cmake -S "$ST_ROOT" -B "$ST_ROOT/build-release" -DCMAKE_BUILD_TYPE=Release -DST_BUILD_TESTS=OFF \
  -DST_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$ST_ROOT/build-release" -j "$ST_JOBS"
version=$(sed -n 's/^project(surface-tension VERSION \([0-9.]*\).*/\1/p' "$ST_ROOT/CMakeLists.txt")
rm -f "$ST_ROOT"/build-release/surface-tension_*.deb
(cd "$ST_ROOT/build-release" && cpack -G DEB >/dev/null)
package="$ST_ROOT/build-release/surface-tension_${version}_amd64.deb"
scratch=$(mktemp -d)
trap 'rm -rf "$ctest_log" "$scratch"' EXIT
dpkg -x "$package" "$scratch"
[ "$("$scratch/usr/bin/surface-tension" --version)" = "surface-tension $version" ]
# A session at the table: the keys run out there (status 3), and "1,5" reads back as 1.5.
status=0
"$scratch/usr/bin/surface-tension" --headless --keys '  {Down}{Down}{Enter}1,5{Enter}' --text "$scratch/table.txt" \
  || status=$?
[ "$status" -eq 3 ] || { echo "the packaged program's session ended with $status, not 3"; exit 1; }
grep -q ' 1.5 ' "$scratch/table.txt"
file "$scratch/usr/bin/surface-tension" "$scratch/usr/libexec/surface-tension/surface-tension-window" | grep -c stripped \
  | grep -qx 2
for size in 48 128 256; do [ -s "$scratch/usr/share/icons/hicolor/${size}x${size}/apps/surface-tension.png" ]; done
[ -s "$scratch/usr/share/applications/surface-tension.desktop" ]
dpkg-deb -f "$package" Depends | grep -q libsdl2
echo "package: $(basename "$package") runs from a scratch root"
# What Debian's tools expect of it: lintian, AppStream, the desktop entry, the manual pages.
"$ST_ROOT/scripts/check_debian_package.sh" "$package"
# The web page's zip as release.sh makes it, served by a plain web server, runs to the menu.
web_zip="$scratch/surface-tension-$version-web.zip"
"$ST_ROOT/scripts/web_zip.sh" "$ST_ROOT/build-web" "$web_zip" "$version"
"$ST_ROOT/scripts/check_web_zip.sh" "$web_zip" "$ST_ROOT/build/surface-tension"
packaged=3

echo "== the Windows zip (MinGW-w64), its test suites and the programs under Wine against the native build"
# The whole report is in build-windows/windows-checks.log; a failure shows its end.
windows_log="$ST_ROOT/build-windows/windows-checks.log"
mkdir -p "$ST_ROOT/build-windows"
windows_status=0
"$ST_ROOT/scripts/check_windows_build.sh" >"$windows_log" 2>&1 || windows_status=$?
grep -E '^(not )?ok |^# (pass|fail) ' "$windows_log" || true
windows=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$windows_log")
packaged=$((packaged + ${windows:-0}))
if [ "$windows_status" != 0 ]; then
  tail -n 80 "$windows_log"
  echo "the Windows step failed; its report is in build-windows/windows-checks.log"
  failed=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$windows_log")
  [ "${failed:-0}" = 0 ] && failed=1  # the build itself failed
  finish $(( ${passed:-0} + packaged )) "$failed"
fi

echo "== sanitizer build (debug, AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S "$ST_ROOT" -B "$ST_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DST_SANITIZE=ON \
  -DST_BUILD_TESTS=ON -DST_WERROR=ON >/dev/null
cmake --build "$ST_ROOT/build-sanitize" -j "$ST_JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$ST_ROOT/build-sanitize" --output-on-failure -j "$ST_JOBS" | tee "$ctest_log"
sanitized=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$ctest_log")

echo "== key fuzzer (libFuzzer, clang 14, debug checks, sanitizers): whole runs with fuzzed keys"
cmake -S "$ST_ROOT" -B "$ST_ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DST_FUZZ=ON -DST_BUILD_TESTS=OFF -DST_BUILD_BENCHMARKS=OFF -DST_WERROR=ON >/dev/null
cmake --build "$ST_ROOT/build-fuzz" -j "$ST_JOBS" --target st_fuzz_keys st_fuzz_command_line
# The seed corpus is copied, so that the inputs the fuzzer adds stay out of the repository.
fuzz_corpus=$(mktemp -d)
trap 'rm -rf "$fuzz_corpus" "$ctest_log" "$scratch"' EXIT
cp "$ST_ROOT"/fuzz/corpus/* "$fuzz_corpus"/
# A crash, a sanitizer report, a failed display check or a run away from the
# keyboard leaves its input in build-fuzz/crash-*; fuzz/README.md tells how to replay it.
# Its progress goes to build-fuzz/fuzz.log; the summary, or the end of the log on a failure, is shown.
if ! "$ST_ROOT/build-fuzz/st_fuzz_keys" -runs=8000 -max_total_time=180 -timeout=30 -max_len=2048 \
  -artifact_prefix="$ST_ROOT/build-fuzz/" -print_final_stats=1 "$fuzz_corpus" >"$ST_ROOT/build-fuzz/fuzz.log" 2>&1; then
  tail -n 60 "$ST_ROOT/build-fuzz/fuzz.log"
  echo "the key fuzzer failed; its input is in build-fuzz/crash-* (fuzz/README.md)"
  finish $(( ${passed:-0} + ${sanitized:-0} + ${packaged:-0} )) 1
fi
grep -E '^Done [0-9]+ runs|^stat::' "$ST_ROOT/build-fuzz/fuzz.log"

echo "== command-line fuzzer (libFuzzer): options, key scripts, UTF-8, the pacer"
parser_corpus=$(mktemp -d)
trap 'rm -rf "$fuzz_corpus" "$parser_corpus" "$ctest_log" "$scratch"' EXIT
cp "$ST_ROOT"/fuzz/command_line_corpus/* "$parser_corpus"/
# It reads the files the command lines it makes up name (none that exist, as a rule) from a scratch folder.
if ! (cd "$parser_corpus" && "$ST_ROOT/build-fuzz/st_fuzz_command_line" -runs=300000 -max_total_time=45 -timeout=10 \
  -max_len=512 -dict="$ST_ROOT/fuzz/command_line.dict" -artifact_prefix="$ST_ROOT/build-fuzz/" -print_final_stats=1 \
  "$parser_corpus" >"$ST_ROOT/build-fuzz/fuzz-command-line.log" 2>&1); then
  tail -n 60 "$ST_ROOT/build-fuzz/fuzz-command-line.log"
  echo "the command-line fuzzer failed; its input is in build-fuzz/crash-* (fuzz/README.md)"
  finish $(( ${passed:-0} + ${sanitized:-0} + ${packaged:-0} + 1 )) 1
fi
grep -E '^Done [0-9]+ runs|^stat::' "$ST_ROOT/build-fuzz/fuzz-command-line.log"

# One closing line for the whole run: the checks, both test passes, the package's checks and the two fuzz steps.
finish $(( ${passed:-0} + ${sanitized:-0} + ${packaged:-0} + 2 )) 0
