#!/usr/bin/env bash
# Builds the Windows installer with Debian's wixl (msitools) from the folder
# the Windows zip is packed from: packaging/windows/surface-tension.wxs.in
# filled in with the version, the folder and GUIDs that follow from the
# version (the product) and from the files (the package), so that the same
# files make the same installer. wixl writes no text its database's code page
# lacks, and sets none: each Russian text goes in as a token, and the tables
# holding tokens go in again (msibuild) in code page 1251 with the texts.
set -euo pipefail

usage() {
  cat <<'EOF_USAGE'
Usage: scripts/windows_msi.sh STAGE MSI VERSION ICON
  Builds MSI from STAGE (the Windows zip's folder: the two .exe, README.txt,
  licences/) for version VERSION, with ICON as the uninstall entry's icon.
  --help   this text
EOF_USAGE
}
if [ $# = 1 ] && [ "$1" = --help ]; then usage; exit 0; fi
for argument in "$@"; do
  case $argument in
    -*) echo "windows_msi.sh: unknown argument '$argument'" >&2; usage >&2; exit 2 ;;
  esac
done
if [ $# != 4 ]; then echo "windows_msi.sh: takes four arguments" >&2; usage >&2; exit 2; fi
stage=$(realpath "$1")
msi=$(realpath -m "$2")
version=$3
icon=$(realpath "$4")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
for file in surface-tension.exe surface-tension-window.exe README.txt; do
  [ -f "$stage/$file" ] || { echo "windows_msi.sh: no $file in $stage" >&2; exit 1; }
done
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "windows_msi.sh: '$version' is not a version N.N.N" >&2; exit 1; }

# A GUID named by a text: the same text, the same GUID (a name-based UUID).
guid_of() { python3 -c 'import sys, uuid; print(uuid.uuid5(uuid.NAMESPACE_URL, sys.argv[1]))' "$1"; }
files_sum=$(cd "$stage" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -c1-64)
product=$(guid_of "https://surface-tension.example.org/windows/product/$version")
package=$(guid_of "https://surface-tension.example.org/windows/package/$files_sum")
homepage=$(sed -n 's/^set(ST_HOMEPAGE "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")

licences=""
for licence in "$stage"/licences/*.txt; do
  name=${licence##*/}
  # An installer's identifiers are letters, digits and _ alone.
  id=${name%.txt}
  id=licence_${id//[^A-Za-z0-9_]/_}
  licences+="              <File Id=\"$id\" Name=\"$name\" Source=\"stage/licences/$name\"/>"$'\n'
done
licences=${licences%$'\n'}

# wixl takes the files by paths relative to the source: a copy of them beside it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r --preserve=timestamps "$stage" "$work/stage"
cp --preserve=timestamps "$icon" "$work/surface-tension.ico"
# The names filled in from the environment, so that no path is read as code.
PRODUCT_CODE=$product PACKAGE_CODE=$package VERSION=$version HOMEPAGE=$homepage \
  LICENCE_FILES=$licences python3 -c '
import os, sys
text = open(sys.argv[1], encoding="utf-8").read()
for name in ["PRODUCT_CODE", "PACKAGE_CODE", "VERSION", "HOMEPAGE", "LICENCE_FILES"]:
    text = text.replace("@" + name + "@", os.environ[name])
open(sys.argv[2], "w", encoding="utf-8").write(text)
' "$root/packaging/windows/surface-tension.wxs.in" "$work/surface-tension.wxs"
if grep -q '@[A-Z_]*@' "$work/surface-tension.wxs"; then
  echo "windows_msi.sh: a name left unfilled in the installer's source" >&2
  exit 1
fi
# Every attribute value with a letter outside ASCII becomes ST_TEXT_N; texts.tsv says which is which.
python3 -c '
import re, sys
source = open(sys.argv[1], encoding="utf-8").read()
texts = []
def token(match):
    texts.append(match.group(2))
    return f"{match.group(1)}\"ST_TEXT_{len(texts)}\""
source = re.sub(r"(\s[A-Za-z]+=)\"([^\"]*[^\x00-\x7f][^\"]*)\"", token, source)
open(sys.argv[1], "w", encoding="utf-8").write(source)
with open(sys.argv[2], "w", encoding="utf-8") as out:
    for number, text in enumerate(texts, 1): out.write(f"ST_TEXT_{number}\t{text}\n")
' "$work/surface-tension.wxs" "$work/texts.tsv"
rm -f "$msi"
started=$(date +%s)
(cd "$work" && wixl -a x64 -o "$msi" surface-tension.wxs)
# The tokens' tables again, in code page 1251 with their texts.
mkdir "$work/tables"
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/tables/_ForceCodepage.idt"
LC_ALL=C.UTF-8 msibuild "$msi" -i "$work/tables/_ForceCodepage.idt"
for table in $(LC_ALL=C.UTF-8 msiinfo tables "$msi"); do
  LC_ALL=C.UTF-8 msiinfo export "$msi" "$table" >"$work/tables/$table.idt" 2>/dev/null || continue
  grep -q 'ST_TEXT_[0-9]' "$work/tables/$table.idt" || continue
  python3 -c '
import sys
table = open(sys.argv[1], encoding="utf-8").read()
texts = [line.rstrip("\n").split("\t", 1) for line in open(sys.argv[2], encoding="utf-8")]
for token, text in sorted(texts, key=lambda pair: -len(pair[0])): table = table.replace(token, text)
open(sys.argv[1], "w", encoding="utf-8").write(table)
' "$work/tables/$table.idt" "$work/texts.tsv"
  LC_ALL=C.UTF-8 msibuild "$msi" -i "$work/tables/$table.idt"
done
for table in $(LC_ALL=C.UTF-8 msiinfo tables "$msi"); do
  if LC_ALL=C.UTF-8 msiinfo export "$msi" "$table" 2>/dev/null | grep -q 'ST_TEXT_[0-9]'; then
    echo "windows_msi.sh: a text of the installer's table $table did not go in" >&2
    exit 1
  fi
done
# wixl writes the clock's time into the installer (its summary and its storages' dates) and a package code of
# its own: the times of this build become SOURCE_DATE_EPOCH (else the files' time), the code the one above.
python3 - "$msi" "$started" "$(($(date +%s) + 1))" "${SOURCE_DATE_EPOCH:-$(stat -c %Y "$stage/surface-tension.exe")}" \
  "{${package^^}}" "$work/surface-tension.wxs" <<'EOF_FIX'
import re, struct, sys
path, started, ended, fixed, package, source = sys.argv[1], *map(int, sys.argv[2:5]), *sys.argv[5:7]
known = open(source, encoding="utf-8").read().lower()
def filetime(seconds): return (seconds + 11644473600) * 10_000_000
low, high = filetime(started - 1), filetime(ended)
data = bytearray(open(path, "rb").read())
times = 0
for at in range(len(data) - 7):
    if low <= struct.unpack_from("<Q", data, at)[0] <= high:
        struct.pack_into("<Q", data, at, filetime(fixed))
        times += 1
codes = re.findall(rb"\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}", bytes(data))
own = [code for code in set(codes) if code.decode()[1:-1].lower() not in known]
if times == 0 or len(own) != 1:
    sys.exit(f"windows_msi.sh: not the one package code and the build's times in the installer ({times}, {own})")
data = data.replace(own[0], package.encode())
open(path, "wb").write(data)
EOF_FIX
echo "$msi: $(stat -c %s "$msi") bytes" >&2
