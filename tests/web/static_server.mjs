// The browser build served on localhost, as `./web.sh --serve` does. Every
// path asked for is kept in `asked`, in order. `headers`: more headers on
// every answer (a learning platform's, say).
import { spawn } from "node:child_process";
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

// A folder served as a school's plain web server serves it: Python's
// http.server on 127.0.0.1, which sends each file's Last-Modified and no
// Cache-Control, so that the browser keeps files by their age alone.
export function servePython(folder) {
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder],
                       { stdio: ["ignore", "pipe", "pipe"] });
  let said = "";
  const closed = new Promise(done => server.once("exit", done));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`python3 -m http.server did not start: ${said}`)), 60_000);
    const failed = () => { clearTimeout(timer); reject(new Error(`python3 -m http.server ended: ${said}`)); };
    server.once("exit", failed);
    server.stdout.on("data", chunk => {
      said += chunk;
      const port = /port (\d+)/.exec(said)?.[1];
      if (!port) return;
      clearTimeout(timer);
      server.off("exit", failed);
      server.stdout.removeAllListeners("data");
      server.stdout.resume();
      resolve({ port: Number(port), url: `http://127.0.0.1:${port}/`,
                close: () => { server.kill(); return closed; } });
    });
    server.stderr.on("data", chunk => { said += chunk; });
  });
}
