#!/usr/bin/env bash
# Builds the program for a web browser. build-web/ holds the page alone:
#   index.html, page.css, page.js,
#   surface-tension.js, surface-tension.wasm,
#   manifest.webmanifest, icon-192.png, icon-512.png, sw.js  to be served
#   single/surface-tension.html                             one file, runs from file://
# and build-web-tree/ everything else (the CMake build, the native fontgen and
# icongen, the font, the icons).
#   ./web.sh            installs what is missing and builds
#   ./web.sh --serve    builds, then serves build-web/ on localhost (port 8080, or ST_WEB_PORT)
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: ./web.sh [--serve]
  Installs what is missing and builds the browser form into build-web/.
  --serve   then serves build-web/ on 127.0.0.1, port 8080 or ST_WEB_PORT
  --help    this text
EOF
}

serve_it=0
for argument in "$@"; do
  case $argument in
    --serve) serve_it=1 ;;
    --help) usage; exit 0 ;;
    *) echo "web.sh: unknown argument '$argument'" >&2; usage >&2; exit 2 ;;
  esac
done

source "$(dirname "$0")/scripts/web_setup.sh"

# Serves a folder on 127.0.0.1, or with --check only tries the port; a port
# in use (or not one) is one line and status 1.
serve() {
  python3 - "$@" <<'PY'
import functools, http.server, sys
check = sys.argv[1] == "--check"
port, folder = sys.argv[-2], sys.argv[-1]
def fail(why):
    print(f"web.sh: cannot serve on port {port}: {why}; choose another with ST_WEB_PORT "
          f"(ST_WEB_PORT=8081 ./web.sh --serve)", file=sys.stderr)
    sys.exit(1)
if not port.isdigit() or not 0 < int(port) < 65536:
    fail("not a port number")
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json"}
handler = functools.partial(Handler, directory=folder)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(port)), handler)
except OSError as error:
    fail(error.strerror or str(error))
if check:
    server.server_close()
    sys.exit(0)
print(f"serving {folder} at http://localhost:{port}/ (Ctrl+C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
}

st_install_web_packages

port=${ST_WEB_PORT:-8080}
# Before the build: a port in use is said at once.
if [ "$serve_it" = 1 ]; then serve --check "$port" "$ST_ROOT"; fi

out="$ST_ROOT/build-web"
tree="$ST_ROOT/build-web-tree"
mkdir -p "$tree/font"

# The font is made natively from Debian's console font, as in the desktop build.
fontgen="$tree/fontgen"
if [ ! -x "$fontgen" ] || [ "$ST_ROOT/tools/fontgen/fontgen.cpp" -nt "$fontgen" ]; then
  g++ -std=c++20 -O2 -I"$ST_ROOT" "$ST_ROOT/tools/fontgen/fontgen.cpp" -lz -o "$fontgen"
fi
font_source="$tree/font/font_glyphs.cpp"
"$fontgen" /usr/share/consolefonts/Uni2-VGA14.psf.gz "$font_source.new"
# Replaced only when it changed, so that the build does not compile it again.
if cmp -s "$font_source.new" "$font_source"; then
  rm "$font_source.new"
else
  mv "$font_source.new" "$font_source"
fi

# The icons are drawn natively by the program's own display, as in the desktop build.
icongen="$tree/icongen"
icongen_sources=("$ST_ROOT/tools/icongen/icongen.cpp" "$ST_ROOT"/display/*.cpp "$ST_ROOT/host/pictures/png_image.cpp" "$ST_ROOT/host/pictures/png_encoding.cpp"
  "$font_source")
# host/files/ as on Linux: its FILE_windows.cpp are the Windows side.
for file in "$ST_ROOT"/host/files/*.cpp; do
  case $file in *_windows.cpp) ;; *) icongen_sources+=("$file") ;; esac
done
if [ ! -x "$icongen" ] || [ -n "$(find "$ST_ROOT/tools/icongen" "$ST_ROOT/display" "$ST_ROOT/host/pictures" \
     "$ST_ROOT/host/files" "$font_source" -newer "$icongen" -print -quit)" ]; then
  g++ -std=c++20 -O2 -I"$ST_ROOT" "${icongen_sources[@]}" -lpng -o "$icongen"
fi
mkdir -p "$tree/icon"
"$icongen" "$tree/icon"

NODE_PATH=$(st_debian_node_path)
export NODE_PATH
emcmake cmake -S "$ST_ROOT/host/web" -B "$tree/cmake" -DCMAKE_BUILD_TYPE=Release -DST_FONT_SOURCE="$font_source" >/dev/null
cmake --build "$tree/cmake" -j "$ST_JOBS"

# build-web/ anew, with the page's files and nothing else.
rm -rf "$out"
mkdir -p "$out/single"
web="$ST_ROOT/host/web"
version=$(sed -n 's/^project(surface-tension VERSION \([0-9.]*\).*/\1/p' "$ST_ROOT/CMakeLists.txt")
# The page names its release in a meta tag.
sed "s/@VERSION@/$version/" "$web/index.html" >"$tree/index.html"
grep -q "<meta name=\"version\" content=\"$version\">" "$tree/index.html"
cp "$tree/index.html" "$web/page.css" "$web/page.js" "$web/manifest.webmanifest" \
  "$tree/cmake/surface-tension.js" "$tree/cmake/surface-tension.wasm" "$out/"
for size in 192 512; do cp "$tree/icon/$size.png" "$out/icon-$size.png"; done
# The service worker's cache is named after the program's version and the
# files it keeps, so that a new build replaces what browsers kept.
files_hash=$(cd "$out" && cat index.html page.css page.js manifest.webmanifest surface-tension.js surface-tension.wasm \
  icon-192.png icon-512.png "$web/sw.js" | sha256sum | cut -c1-12)
sed "s/@VERSION@/$version-$files_hash/" "$web/sw.js" >"$out/sw.js"
grep -q "surface-tension-$version-$files_hash" "$out/sw.js"
# The single file: the page with its style and scripts inside, the wasm in the program's script,
# and its Content-Security-Policy allowing these inline parts by their hashes.
python3 "$web/single_file.py" "$tree/index.html" "$web/page.css" "$web/page.js" \
  "$tree/cmake/surface-tension-single.js" "$out/single/surface-tension.html"
echo "built: $out/index.html (with page.css, page.js, surface-tension.js, surface-tension.wasm, the manifest, its icons and sw.js) and $out/single/surface-tension.html"

if [ "$serve_it" = 1 ]; then
  serve --run "$port" "$out"
fi
