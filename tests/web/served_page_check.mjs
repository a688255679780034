// The page as a school serves it: opened from URL in headless Chromium, it
// must run past the title to the menu and show there, pixel for pixel, the
// menu of the native program, with no error on the page.
//   node served_page_check.mjs URL NATIVE_PROGRAM
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const [url, program] = process.argv.slice(2);
if (!url || !program) {
  console.error("Usage: node served_page_check.mjs URL NATIVE_PROGRAM");
  process.exit(2);
}
const kWaitTimeoutMs = 60_000;
const kChromiumFlags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

function nativeMenu() {
  const scratch = mkdtempSync(path.join(tmpdir(), "st-served-"));
  try {
    const picture = path.join(scratch, "menu.png");
    const run = spawnSync(program, ["--headless", "--keys", "  ", "--screenshot", picture]);
    assert.equal(run.status, 3, `the native run: ${run.stderr}`);
    return readFileSync(picture);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// The number of the screen's pixels the canvas shows otherwise than the PNG.
function differingPixels(page, png) {
  return page.evaluate(async pngBase64 => {
    const canvas = document.getElementById("screen");
    const xFactor = canvas.width / 640, yFactor = canvas.height / 350;
    const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const image = new Image();
    image.src = "data:image/png;base64," + pngBase64;
    await image.decode();
    const reference = document.createElement("canvas");
    reference.width = 640;
    reference.height = 350;
    reference.getContext("2d").drawImage(image, 0, 0);
    const expected = reference.getContext("2d").getImageData(0, 0, 640, 350).data;
    let differing = 0;
    for (let y = 0; y < 350; ++y)
      for (let x = 0; x < 640; ++x) {
        const s = 4 * (y * yFactor * canvas.width + x * xFactor), e = 4 * (y * 640 + x);
        if (shown[s] !== expected[e] || shown[s + 1] !== expected[e + 1] || shown[s + 2] !== expected[e + 2])
          ++differing;
      }
    return differing;
  }, png.toString("base64"));
}

const untilWait = (page, count) =>
  page.waitForFunction(n => window.stStatus && !window.stStatus.framePending && window.stStatus.waiting &&
                            window.stStatus.waits >= n, count, { timeout: kWaitTimeoutMs });

const browser = await chromium.launch({ executablePath: process.env.ST_CHROMIUM ?? "chromium", headless: true,
                                        args: kChromiumFlags });
try {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  page.on("console", message => { if (message.type() === "error") errors.push(message.text()); });
  await page.goto(`${url}?speed=max`);
  // The title, the topic after the first space, the menu after the second.
  for (const wait of [1, 2]) {
    await untilWait(page, wait);
    await page.keyboard.press(" ");
  }
  await untilWait(page, 3);
  // The hint of the first seconds has gone: the program's picture alone.
  await page.waitForFunction(() => !window.stStatus.overlay && !window.stStatus.framePending, null,
                             { timeout: kWaitTimeoutMs });
  assert.equal(await differingPixels(page, nativeMenu()), 0, "the menu, as the native program shows it");
  assert.deepEqual(errors, [], "no error on the page");
  console.log(`served page: ${url} runs to the menu`);
} finally {
  await browser.close();
}
