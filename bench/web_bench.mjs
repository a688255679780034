// The browser form's figures for BENCHMARKS.md: what the page transfers
// (gzipped), how soon after the start of loading its first frame shows,
// the pace of the title's wipe at speed 1, the browser's CPU use idle at
// the menu, and its CPU use during the wipe against the floor page's
// (bench/floor_page.html: the same canvas box, a whole new picture put at
// the page's frame rate, nothing else). Not a test: run by hand after
// ./web.sh and ./scripts/browser_tests.sh (which installs playwright-core):
//   taskset -c 0,1 node bench/web_bench.mjs [--picture docs/browser.png] [--before DIR] [--runs N] [--wipe-only]
// --picture: the page at the title; --before: another build-web/ (an older
// commit's, say) measured in the same runs; --runs: how many interleaved runs
// of the wipe (5); --wipe-only: the wipe's CPU alone.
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
const argument = name => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : null;
};
const picture = argument("--picture");
const beforeDir = argument("--before") === null ? null : path.resolve(argument("--before"));
const wipeRuns = Number(argument("--runs") ?? 5);
const wipeOnly = process.argv.includes("--wipe-only");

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

const kViewport = { width: 1280, height: 800 };
// Polled each 100 ms, not at each animation frame: the wait itself must cost the page next to nothing.
const kPolling = { polling: 100, timeout: 60_000 };

if (!wipeOnly) transfer();
const server = await serveFolder(webDir);
const benchServer = await serveFolder(path.join(root, "bench"));
const beforeServer = beforeDir === null ? null : await serveFolder(beforeDir);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args: flags });
try {
  if (!wipeOnly) await loadingAndIdle();
  await wipeAgainstFloor();
} finally {
  await browser.close();
  await server.close();
  await benchServer.close();
  await beforeServer?.close();
}

async function loadingAndIdle() {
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
  if (picture) await page.screenshot({ path: path.resolve(picture) });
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
}

// --- the wipe against the floor page ---


// The title's wipe at speed 1 from the space bar to the next wait for a key: the CPU of all of Chromium's
// processes over it, its length, the pictures the program sent (present) and the frames the page drew.
async function pageWipe(url) {
  const page = await browser.newPage({ viewport: kViewport });
  try {
    await page.goto(url);
    await untilWait(page, 1);
    // The wasm's optimising compile runs in the background just after loading.
    await new Promise(resolve => setTimeout(resolve, 2_000));
    await page.evaluate(() => {
      const present = window.Module.stPage.present;
      window.stPresents = 0;
      window.Module.stPage.present = (...picture) => { ++window.stPresents; return present(...picture); };
    });
    const framesBefore = (await page.evaluate(() => window.stStatus.frames));
    const cpuBefore = cpuSecondsOfChildren(process.pid);
    await page.keyboard.press(" ");
    await page.waitForFunction(() => !window.stStatus.waiting, null, kPolling);
    const started = await page.evaluate(() => window.stStatus.changedAtMs);
    await page.waitForFunction(() => window.stStatus.waiting && window.stStatus.waits >= 2 && !window.stStatus.framePending,
                               null, kPolling);
    const cpu = cpuSecondsOfChildren(process.pid) - cpuBefore;
    const end = await page.evaluate(() => ({ ...window.stStatus, presents: window.stPresents }));
    const box = await page.evaluate(() => {
      const { left, top, width, height } = document.getElementById("screen").getBoundingClientRect();
      return { left, top, width, height };
    });
    const ms = end.changedAtMs - started;
    return { cpu, ms, presents: end.presents, frames: end.frames - framesBefore, box };
  } finally {
    await page.close();
  }
}

// The floor page for `ms` at `rate` pictures a second in `box`.
async function floorRun(rate, ms, box) {
  const page = await browser.newPage({ viewport: kViewport });
  try {
    await page.goto(`${benchServer.url}floor_page.html`);
    await page.waitForFunction(() => window.stFloor !== undefined, null, kPolling);
    await new Promise(resolve => setTimeout(resolve, 2_000));
    const cpuBefore = cpuSecondsOfChildren(process.pid);
    await page.evaluate(([r, m, b]) => window.stFloor.run(r, m, b), [rate, ms, box]);
    await page.waitForFunction(() => window.stFloor.done, null, kPolling);
    const cpu = cpuSecondsOfChildren(process.pid) - cpuBefore;
    return { cpu, puts: await page.evaluate(() => window.stFloor.puts) };
  } finally {
    await page.close();
  }
}

async function wipeAgainstFloor() {
  const pages = [], befores = [], floors = [];
  const describe = (name, run) =>
    console.log(`  ${name}: ${run.cpu.toFixed(2)} CPU-s over ${run.ms.toFixed(0)} ms, ${run.presents} presents ` +
                `(${(run.presents / run.ms * 1000).toFixed(1)}/s), ${run.frames} frames drawn ` +
                `(${(run.frames / run.ms * 1000).toFixed(1)}/s)`);
  for (let i = 0; i < wipeRuns; ++i) {
    // Interleaved: the build before, this one, the floor at this one's pace.
    if (beforeServer) {
      befores.push(await pageWipe(`${beforeServer.url}`));
      describe("before", befores.at(-1));
    }
    const run = await pageWipe(server.url);
    pages.push(run);
    describe("page", run);
    // The page's frame rate: the pictures it drew, whatever the program sent meanwhile.
    const rate = run.frames / run.ms * 1000;
    const floor = await floorRun(rate, run.ms, run.box);
    floors.push(floor);
    console.log(`  floor: ${floor.cpu.toFixed(2)} CPU-s, ${floor.puts} whole pictures put at ${rate.toFixed(1)}/s`);
  }
  const page = median(pages.map(run => run.cpu));
  const floor = median(floors.map(run => run.cpu));
  console.log(`title wipe at speed 1, all of Chromium's processes, median of ${wipeRuns}: page ${page.toFixed(2)} CPU-s, ` +
              `floor page ${floor.toFixed(2)} CPU-s: ${(page / floor).toFixed(2)} of the floor (limit 1.2)`);
  if (beforeServer) {
    const before = median(befores.map(run => run.cpu));
    console.log(`  before (${beforeDir}): ${before.toFixed(2)} CPU-s: ${(before / floor).toFixed(2)} of the floor, ` +
                `page/before ${(page / before).toFixed(2)}`);
  }
}
