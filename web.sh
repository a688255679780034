#!/usr/bin/env bash
# Builds the program for a web browser into build-web/:
#   index.html, surface-tension.js, surface-tension.wasm   to be served
#   single/surface-tension.html                             one file, runs from file://
#   ./web.sh            installs what is missing and builds
#   ./web.sh --serve    builds, then serves build-web/ on localhost
set -euo pipefail
source "$(dirname "$0")/scripts/web_setup.sh"
st_install_web_packages

out="$ST_ROOT/build-web"
mkdir -p "$out/font" "$out/single"

# The font is made natively from Debian's console font, as in the desktop build.
fontgen="$out/fontgen"
if [ ! -x "$fontgen" ] || [ "$ST_ROOT/tools/fontgen/fontgen.cpp" -nt "$fontgen" ]; then
  g++ -std=c++20 -O2 -I"$ST_ROOT" "$ST_ROOT/tools/fontgen/fontgen.cpp" -lz -o "$fontgen"
fi
font_source="$out/font/font_glyphs.cpp"
"$fontgen" /usr/share/consolefonts/Uni2-VGA14.psf.gz "$font_source.new"
cmp -s "$font_source.new" "$font_source" && rm "$font_source.new" || mv "$font_source.new" "$font_source"

NODE_PATH=$(st_debian_node_path)
export NODE_PATH
emcmake cmake -S "$ST_ROOT/host/web" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DST_FONT_SOURCE="$font_source" >/dev/null
cmake --build "$out/cmake" -j "$ST_JOBS"

cp "$ST_ROOT/host/web/index.html" "$out/cmake/surface-tension.js" "$out/cmake/surface-tension.wasm" "$out/"
# The single file: the page with the script, and the wasm inside it, in place of its <script src>.
python3 - "$ST_ROOT/host/web/index.html" "$out/cmake/surface-tension-single.js" "$out/single/surface-tension.html" <<'PY'
import sys
page, script, target = sys.argv[1:]
html = open(page, encoding="utf-8").read()
code = open(script, encoding="utf-8").read().replace("</script", "<\\/script")
tag = '<script src="surface-tension.js"></script>'
assert html.count(tag) == 1, "index.html loads surface-tension.js once"
open(target, "w", encoding="utf-8").write(html.replace(tag, "<script>\n" + code + "\n</script>"))
PY
echo "built: $out/index.html (with surface-tension.js, surface-tension.wasm) and $out/single/surface-tension.html"

if [ "${1:-}" = "--serve" ]; then
  port=${ST_WEB_PORT:-8080}
  echo "serving $out at http://localhost:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
