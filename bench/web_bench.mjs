// The browser form's figures for BENCHMARKS.md: what the page transfers
// (gzipped), how soon after the start of loading its first frame shows,
// the pace of the title's wipe at speed 1 and the browser's CPU use idle at
// the menu. Not a test: run by hand after ./web.sh and ./scripts/browser_tests.sh
// (which installs playwright-core):
//   node bench/web_bench.mjs [--picture docs/browser.png]   (the page at the title)
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";
import { cpuSecondsOfChildren } from "../tests/web/process_cpu.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const webDir = path.join(root, "build-web");
const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
const pictureAt = process.argv.indexOf("--picture");

const kb = bytes => (bytes / 1024).toFixed(1) + " KB";
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function transfer() {
  let total = 0;
  // The page and what its service worker keeps for use offline (the manifest and its icons).
  for (const name of ["index.html", "page.css", "page.js", "surface-tension.js", "surface-tension.wasm",
                      "manifest.webmanifest", "icon-192.png", "icon-512.png", "sw.js"]) {
    const bytes = readFileSync(path.join(webDir, name));
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    console.log(`${name}: ${kb(bytes.length)}, gzipped ${kb(gzipped)}`);
  }
  const single = readFileSync(path.join(webDir, "single/surface-tension.html"));
  console.log(`served in all, gzipped: ${kb(total)} (limit 300 KB: ${(total / (300 * 1024)).toFixed(2)} of it)`);
  console.log(`single/surface-tension.html: ${kb(single.length)}, gzipped ${kb(gzipSync(single, { level: 9 }).length)}`);
}


const untilWait = (page, n) =>
  page.waitForFunction(n => !window.stStatus.framePending && window.stStatus.waiting && window.stStatus.waits >= n, n,
                       { timeout: 60_000 }).then(() => page.evaluate(() => ({ ...window.stStatus })));

transfer();
const server = await serveFolder(webDir);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args: flags });
try {
  const firstFrames = [];
  for (let i = 0; i < 7; ++i) {
    const page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.stStatus.firstFrameMs !== null);
    firstFrames.push(await page.evaluate(() => window.stStatus.firstFrameMs));
    await page.close();
  }
  console.log(`first frame after the start of loading: median ${median(firstFrames).toFixed(1)} ms, ` +
              `${Math.min(...firstFrames).toFixed(1)}-${Math.max(...firstFrames).toFixed(1)} ms over 7 loads ` +
              `(limit 100 ms: ${(median(firstFrames) / 100).toFixed(2)} of it)`);

  for (let i = 0; i < 3; ++i) {
    const page = await browser.newPage();
    await page.goto(server.url);
    const first = await untilWait(page, 1);
    await page.keyboard.press(" ");
    await page.waitForFunction(() => !window.stStatus.waiting);
    const started = await page.evaluate(() => window.stStatus.changedAtMs);
    const second = await untilWait(page, 2);
    const real = second.changedAtMs - started;
    const virtual = second.virtualMs - first.virtualMs;
    console.log(`title wipe at speed 1: ${real.toFixed(0)} ms real for ${virtual.toFixed(1)} ms virtual (${(real / virtual).toFixed(4)})`);
    await page.close();
  }

  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(`${server.url}?speed=max`);
  await untilWait(page, 1);
  // The README's picture: the page at the title.
  if (pictureAt > 0) await page.screenshot({ path: path.resolve(process.argv[pictureAt + 1]) });
  await page.keyboard.press(" ");
  await untilWait(page, 2);
  await page.keyboard.press(" ");
  await untilWait(page, 3);
  // Two seconds first: the wasm's optimising compile runs in the background just after loading.
  await new Promise(resolve => setTimeout(resolve, 2_000));
  const before = cpuSecondsOfChildren(process.pid);
  await new Promise(resolve => setTimeout(resolve, 10_000));
  const idle = cpuSecondsOfChildren(process.pid) - before;
  console.log(`idle at the menu: ${idle.toFixed(2)} CPU-s in 10 s for all of Chromium's processes (limit 1: ${idle.toFixed(2)} of it)`);
  await page.close();
} finally {
  await browser.close();
  await server.close();
}
