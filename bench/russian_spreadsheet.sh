#!/usr/bin/env bash
# Whether a Russian LibreOffice reads the window's new default results log
# as numbers: the window (on a private Xvfb, HOME a scratch folder, LANG
# ru_RU.UTF-8) writes the water's result into its default log; soffice
# --headless, under the same locale, converts the log to a spreadsheet; a
# small script reads the spreadsheet back and says of the σ and Δσ cells
# whether they are numbers. Not a test (LibreOffice is some 300 MB): run by
# hand, once, and its output goes into the notes. It needs Xvfb, soffice
# (Debian's libreoffice-calc-nogui), python3 and the ru_RU.UTF-8 locale
# (Debian's locales and locale-gen); it says which is missing.
#   bench/russian_spreadsheet.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: bench/russian_spreadsheet.sh [BUILD_FOLDER]
  Writes the water's result into the window's new default log under
  LANG=ru_RU.UTF-8 (BUILD_FOLDER's surface-tension, default build/ of the
  tree), converts the log with a headless LibreOffice in the same locale and
  prints the σ and Δσ cells as the spreadsheet holds them: "number" or
  "text". Exits 1 when one of them is not a number.
  --help   this text
USAGE
}
case ${1:-} in
  --help) usage; exit 0 ;;
  -*) echo "russian_spreadsheet.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 1 ]; then echo "russian_spreadsheet.sh: one build folder at most" >&2; usage >&2; exit 2; fi
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "${1:-$root/build}" ]; then echo "russian_spreadsheet.sh: no folder '${1:-$root/build}'" >&2; exit 2; fi
build=$(cd "${1:-$root/build}" && pwd)
for tool in Xvfb soffice python3; do
  command -v "$tool" >/dev/null || { echo "russian_spreadsheet.sh: $tool is not installed" >&2; exit 1; }
done
if ! locale -a | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "russian_spreadsheet.sh: the locale ru_RU.UTF-8 is not installed (locale-gen ru_RU.UTF-8)" >&2
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=
window_pid=
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY SDL_VIDEODRIVER LC_ALL LC_NUMERIC XDG_DATA_HOME
export HOME=$work/home LANG=ru_RU.UTF-8
mkdir -p "$HOME"
log=$HOME/.local/share/surface-tension/results.csv

# The water: m 10 g, ΔX 1.1 cm, L 15 cm, ΔX' 5 cm, every error 0.1.
water='  {Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}'
"$build/surface-tension" --speed max --pupil 'Иванова Мария' --keys "$water" 2>"$work/window.err" &
window_pid=$!
# The log has its line once the result is shown: wait for it (a minute at most).
for _ in $(seq 600); do [ -f "$log" ] && [ "$(wc -l <"$log")" -ge 2 ] && break; sleep 0.1; done
kill "$window_pid" 2>/dev/null
wait "$window_pid" 2>/dev/null || true
window_pid=
if [ ! -s "$log" ]; then
  echo "russian_spreadsheet.sh: the window wrote no log:" >&2
  cat "$work/window.err" >&2
  exit 1
fi
echo "the log's first bytes: $(head -c 3 "$log" | od -An -tx1 | tr -s ' ')"
echo "its header: $(head -n1 "$log" | tail -c +4 | tr -d '\r')"
echo "its line: $(sed -n 2p "$log" | tr -d '\r')"

# The cells of the first result line under the headings σ and Δσ (or
# their English ones): an xlsx holds a number as <c><v>…</v></c>, a text as
# t="s" or t="inlineStr".
cat >"$work/cells.py" <<'PY'
import re, sys, zipfile

book = zipfile.ZipFile(sys.argv[1])
strings = [re.sub(r"<[^>]+>", "", s) for s in re.findall(r"<si>(.*?)</si>", book.read("xl/sharedStrings.xml").decode(), re.S)] \
    if "xl/sharedStrings.xml" in book.namelist() else []
sheet = book.read("xl/worksheets/sheet1.xml").decode()
rows = {}
for number, body in re.findall(r'<row r="(\d+)"[^>]*>(.*?)</row>', sheet, re.S):
    cells = {}
    for attributes, inner in re.findall(r"<c ([^>]*?)(?:/>|>(.*?)</c>)", body, re.S):
        column = re.search(r'r="([A-Z]+)\d+"', attributes).group(1)
        kind = re.search(r't="(\w+)"', attributes)
        value = re.search(r"<v>(.*?)</v>", inner or "")
        text = re.search(r"<t[^>]*>(.*?)</t>", inner or "")
        if kind and kind.group(1) == "s":
            cells[column] = ("text", strings[int(value.group(1))])
        elif kind and kind.group(1) in ("inlineStr", "str"):
            cells[column] = ("text", (text or value).group(1))
        elif value:
            cells[column] = ("number", value.group(1))
    rows[int(number)] = cells
header, line = rows.get(1, {}), rows.get(2, {})
print("columns LibreOffice found:", len(header))
failed = False
for heading in sys.argv[2:]:
    column = next((c for c, (_, v) in header.items() if v == heading), None)
    if column is None:
        print(heading, ": no such column")
        failed = True
        continue
    kind, value = line.get(column, ("empty", ""))
    print(f"{heading}: {kind} {value}")
    failed |= kind != "number"
sys.exit(1 if failed else 0)
PY

# LibreOffice opens a .csv as its import dialog does with the separator
# ticked (headless, its default would be the comma): SEPARATOR, the quote
# 34, UTF-8 (76), from line 1; the numbers are read in the locale's way,
# which is what is checked. Its own profile, so that no earlier settings count.
spreadsheet() {
  soffice -env:UserInstallation="file://$work/profile" --headless --infilter="CSV:$2,34,76,1" \
    --convert-to xlsx --outdir "$work" "$1" >"$work/soffice.out" 2>&1 || { cat "$work/soffice.out" >&2; exit 1; }
}

# For comparison, the standard form of the same result, as every log was
# before: a Russian spreadsheet takes its decimal points for text.
standard=$work/standard.csv
"$build/surface-tension" --headless --results "$standard" --results-format standard --keys "$water" 2>/dev/null || true
spreadsheet "$standard" 44
echo "the standard form (\",\", decimal points) in the same LibreOffice:"
python3 "$work/cells.py" "$work/standard.xlsx" "σ (mN/m)" "Δσ (mN/m)" || true

spreadsheet "$log" 59
echo "the window's new default log under LANG=ru_RU.UTF-8:"
python3 "$work/cells.py" "$work/results.xlsx" "σ (мН/м)" "Δσ (мН/м)"
