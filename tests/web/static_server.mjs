// The browser build served on localhost, as `./web.sh --serve` does. Every
// path asked for is kept in `asked`, in order. `headers`: more headers on
// every answer (a learning platform's, say).
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";

const kTypes = { ".html": "text/html; charset=utf-8", ".css": "text/css", ".js": "text/javascript",
                 ".svg": "image/svg+xml", ".wasm": "application/wasm", ".png": "image/png",
                 ".webmanifest": "application/manifest+json" };

export function serveFolder(folder, headers = {}) {
  const asked = [];
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, "http://localhost").pathname;
    asked.push(name);
    const file = path.join(folder, name === "/" ? "index.html" : path.normalize(name));
    try {
      if (!file.startsWith(folder)) throw new Error("outside");
      const body = await readFile(file);
      response.writeHead(200, { "content-type": kTypes[path.extname(file)] ?? "application/octet-stream", ...headers });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise(resolve => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        asked,
        close: () => new Promise(done => server.close(done)),
      });
    });
  });
}
