// The program in headless Chromium (Debian's, driven by playwright-core)
// against the native headless program: the same keys must leave the same
// pixels and the same virtual time at every key wait, and the same results log.
//   ST_PROGRAM   the native program (build/surface-tension)
//   ST_WEB_DIR   the browser build (build-web)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { AxeBuilder } from "@axe-core/playwright";

import { seedSessions, playwrightKeys } from "./sessions.mjs";
import { serveFolder, servePython } from "./static_server.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const program = process.env.ST_PROGRAM ?? path.join(root, "build/surface-tension");
const webDir = process.env.ST_WEB_DIR ?? path.join(root, "build-web");

// The machine's network is closed: Chromium must not try to reach anything.
const kChromiumFlags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
const kWaitTimeoutMs = 60_000;

function findOnPath(name) {
  for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
    const candidate = path.join(dir, name);
    if (spawnSync("test", ["-x", candidate]).status === 0) return candidate;
  }
  throw new Error(`${name} is not on PATH (Debian's package chromium)`);
}

let browser;
let server;
let scratch;

before(async () => {
  scratch = mkdtempSync(path.join(tmpdir(), "st-web-"));
  server = await serveFolder(webDir);
  browser = await chromium.launch({ executablePath: process.env.ST_CHROMIUM ?? findOnPath("chromium"),
                                    headless: true, args: kChromiumFlags });
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// --- the native side ---

let runs = 0;
// `more`: further options, --aspect say.
function nativeRun(script, more = []) {
  const dir = path.join(scratch, String(++runs));
  const screenshot = `${dir}.png`;
  const results = `${dir}.csv`;
  const result = spawnSync(program, ["--headless", "--keys", script, "--screenshot", screenshot, "--shots", dir,
                                     "--results", results, ...more]);
  assert.ok(result.status === 0 || result.status === 3, `native run failed: ${result.stderr}`);
  // One row a key wait at which a key was typed: shot, virtual ms, mode.
  // No key, no shot: no index either.
  const index = path.join(dir, "index.tsv");
  const waits = !existsSync(index) ? [] : readFileSync(index, "utf8").trim().split("\n").slice(1)
    .map(line => line.split("\t")[1]);
  // The results log is made at the first result or verdict: none, no file.
  const resultLines = existsSync(results) ? csvLines(readFileSync(results, "utf8")) : [];
  return { exitStatus: result.status, screenshot: readFileSync(screenshot), waits, resultLines };
}

// The lines of a CSV text, each with its CRLF.
function csvLines(text) {
  assert.ok(text === "" || text.endsWith("\r\n"), "the last line ends with CRLF");
  return text.split(/(?<=\r\n)/).filter(line => line !== "");
}

// A record without its first field, the local date and time (which has no comma).
const afterTheDate = line => line.slice(line.indexOf(",") + 1);

// The virtual time of every key wait, the last one (when the keys ran out)
// included: the same keys and one more, with a shot at each wait.
function nativeSession(script, more = []) {
  const run = nativeRun(script, more);
  if (run.exitStatus === 0) return run;
  const longer = nativeRun(script + "x", more);
  return { ...run, waits: longer.waits.slice(0, run.waits.length + 1) };
}

// --- the browser side ---

// What the page's Content-Security-Policy refused, as the page is told of
// it (window.stViolations) and as Chromium's console says it: each one
// among the page's errors.
async function watchViolations(page, errors) {
  page.on("console", message => {
    if (message.text().includes("Content Security Policy")) errors.push(message.text());
  });
  await page.exposeFunction("stViolation", text => errors.push(`refused by the page's policy: ${text}`));
  await page.addInitScript(() => {
    window.stViolations = [];
    document.addEventListener("securitypolicyviolation", event => {
      const violation = { directive: event.effectiveDirective, blocked: event.blockedURI };
      window.stViolations.push(violation);
      window.stViolation(JSON.stringify(violation));
    });
  });
}

// The browser's language decides the main download's form: English unless a test says otherwise.
const kLocale = "en-US";

async function openPage(url, options = {}) {
  // Rows twice over on the canvas: the samples must find each pixel of the enlargement.
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 }, locale: kLocale, ...options });
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  await watchViolations(page, errors);
  await page.goto(url);
  return { page, errors };
}

const status = page => page.evaluate(() => ({ ...window.stStatus }));

async function untilWait(page, count) {
  // ... and the page has shown the program's last picture.
  await page.waitForFunction(n => !window.stStatus.framePending &&
                                  (window.stStatus.ended || (window.stStatus.waiting && window.stStatus.waits >= n)),
                             count, { timeout: kWaitTimeoutMs });
  return status(page);
}

// Playwright types the keys of its US layout; any other character goes in
// as a real key event of a layout that has it (Cyrillic, say).
async function pressKey(page, devtools, key) {
  if ([...key].length > 1 || /^[\x20-\x7e]$/.test(key)) return page.keyboard.press(key);
  for (const type of ["keyDown", "keyUp"])
    await devtools.send("Input.dispatchKeyEvent", { type, key, text: type === "keyDown" ? key : undefined });
}

// Types each key only once the program waits for it, as the headless run
// does; returns the virtual time of every wait. `waitsBefore`: the page's
// count of waits before the one for the first key.
async function typeSession(page, keys, waitsBefore = 0) {
  const devtools = await page.context().newCDPSession(page);
  const waits = [];
  for (let i = 0; i <= keys.length; ++i) {
    const now = await untilWait(page, waitsBefore + i + 1);
    if (now.ended) break;
    waits.push(now.virtualMs);
    if (i < keys.length) await pressKey(page, devtools, keys[i]);
  }
  return waits;
}

// The canvas holds a whole-number enlargement: one sample a screen pixel,
// compared with the native PNG decoded by the browser itself, once the page
// shows the program's picture alone (the hint of the first seconds gone).
async function differingPixels(page, png) {
  await page.waitForFunction(() => !window.stStatus.overlay && !window.stStatus.framePending, null,
                             { timeout: kWaitTimeoutMs });
  return canvasAgainst(page, png);
}

// The canvas as it stands, against the native PNG.
function canvasAgainst(page, png) {
  return page.evaluate(async pngBase64 => {
    const canvas = document.getElementById("screen");
    const xFactor = canvas.width / 640;
    const yFactor = canvas.height / 350;
    const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const image = new Image();
    image.src = "data:image/png;base64," + pngBase64;
    await image.decode();
    const reference = document.createElement("canvas");
    reference.width = 640;
    reference.height = 350;
    const referenceContext = reference.getContext("2d");
    referenceContext.drawImage(image, 0, 0);
    const expected = referenceContext.getImageData(0, 0, 640, 350).data;
    let differing = 0;
    let first = null;
    for (let y = 0; y < 350; ++y)
      for (let x = 0; x < 640; ++x) {
        const s = 4 * (y * yFactor * canvas.width + x * xFactor);
        const e = 4 * (y * 640 + x);
        if (shown[s] !== expected[e] || shown[s + 1] !== expected[e + 1] || shown[s + 2] !== expected[e + 2]) {
          ++differing;
          first ??= { x, y };
        }
      }
    return { differing, first, canvas: [canvas.width, canvas.height] };
  }, png.toString("base64"));
}

// Virtual times as the native side writes them: the exact value rounded to three decimals.
const inNativeForm = ms => ms.map(v => v.toFixed(3));

// The pupil's name in its field, as --pupil natively: a comma, a quote and guillemets for the CSV's quoting.
const kSessionPupil = 'Иванова Мария "Маша", 9 «Б»';
// On a small screen the field is in the header's panel: opened for it, and closed again.
async function namePupil(page, name = kSessionPupil) {
  const field = page.getByLabel("Ученик, класс");
  const inPanel = !(await field.isVisible());
  if (inPanel) await page.locator("#more-toggle").click();
  await field.fill(name);
  if (inPanel) await page.locator("#more-toggle").click();
  await page.locator("#screen").focus();
}

async function checkSession(script, url = `${server.url}?speed=max`) {
  const native = nativeSession(script, ["--pupil", kSessionPupil]);
  const { page, errors } = await openPage(url);
  try {
    await untilWait(page, 1);
    await namePupil(page);
    const waits = await typeSession(page, playwrightKeys(script));
    const end = await status(page);
    assert.deepEqual(await page.evaluate(() => window.stViolations), [], "nothing refused by the page's policy");
    assert.deepEqual(errors, []);
    assert.equal(end.ended, native.exitStatus === 0, "the run ends in the browser as it does natively");
    if (end.ended) assert.equal(end.exitStatus, 0);
    assert.deepEqual(inNativeForm(waits), native.waits, "virtual time at every key wait");
    const compared = await differingPixels(page, native.screenshot);
    assert.equal(compared.differing, 0, `differing pixels, the first at ${JSON.stringify(compared.first)}`);
    // The page has its header from the start; the native log only once there is a record. Both end with the pupil.
    const [header, ...records] = end.results;
    assert.match(header, /,pupil\r\n$/);
    if (native.resultLines.length > 0) assert.equal(header, native.resultLines[0], "the results' header");
    assert.deepEqual(records.map(afterTheDate), native.resultLines.slice(1).map(afterTheDate),
                     "the results' records after their dates");
    assert.equal(await resultsButton(page).isVisible(), records.length > 0, "the download once there are results");
  } finally {
    await page.close();
  }
}

const resultsButton = page => page.getByRole("button", { name: "Скачать результаты" });
// The local date in the page's zone, as the downloads' names hold it.
const pageDay = page => page.evaluate(() => new Date().toLocaleDateString("sv-SE"));
const singleFileUrl = () => pathToFileURL(path.join(webDir, "single/surface-tension.html")).href;
const kTableSession = "  {Down}{Down}{Enter}{Down}{Down}{Enter}Н20{Enter}3{Enter}12{Enter}{Down}{Down}{Enter}" +
                      "н6{Down}{Down}{Enter}";

describe("the same pixels and virtual times as the native program", () => {
  test("the menu after the title", () => checkSession("  "));
  for (const session of seedSessions(path.join(root, "fuzz/seed_sessions.h")))
    test(`seed session ${session.name}`, () => checkSession(session.script));
  test("the table with Cyrillic keys and a result", () => checkSession(kTableSession));
  test("the Russian layout's letters on the point and comma keys in the table",
       () => checkSession("  {Down}{Down}{Enter}2ю5{Enter}3Ю5{Enter}4б5{Enter}5Б5{Enter}"));
  test("the single file from file:// reaches the menu", () => checkSession("  ", singleFileUrl()));
  test("the single file from file:// runs the table with a result", () => checkSession(kTableSession, singleFileUrl()));
});

describe("the results download", () => {
  const kWater = "  {Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}";
  // Back to the menu, and the closing picture ends the program.
  const kToTheEnd = " {Up}{Enter}";
  // Five hours ahead of UTC all year: a record in UTC or in the machine's zone shows.
  const kTimeZone = "Asia/Yekaterinburg";

  // "YYYY-MM-DD HH:MM:SS" of now in the zone, as the record writes it.
  const nowIn = timeZone => new Intl.DateTimeFormat("sv-SE", {
    timeZone, year: "numeric", month: "2-digit", day: "2-digit", hour: "2-digit", minute: "2-digit", second: "2-digit",
  }).format(new Date());
  // Minutes between two such texts.
  const minutesApart = (a, b) => Math.abs(Date.parse(a.replace(" ", "T") + "Z") - Date.parse(b.replace(" ", "T") + "Z")) / 60_000;

  async function download(page) {
    const [file] = await Promise.all([page.waitForEvent("download"), resultsButton(page).click()]);
    assert.equal(file.suggestedFilename(), `результаты-Иванова_Мария_Маша_9_Б-${await pageDay(page)}.csv`);
    return readFileSync(await file.path(), "utf8");
  }

  test("the water's result: the native log's lines, at the browser's local time, kept after Start again", async () => {
    const native = nativeSession(kWater + kToTheEnd, ["--pupil", kSessionPupil]);
    assert.equal(native.exitStatus, 0);
    assert.equal(native.resultLines.length, 2, "the native log: the header and one record");
    const { page, errors } = await openPage(`${server.url}?speed=max`, { timezoneId: kTimeZone });
    let downloads = 0;
    page.on("download", () => ++downloads);
    try {
      await untilWait(page, 1);
      await namePupil(page);
      const keys = playwrightKeys(kWater);
      await typeSession(page, keys.slice(0, -1));
      assert.equal(await resultsButton(page).isVisible(), false, "no download before a result");
      assert.deepEqual((await status(page)).results, native.resultLines.slice(0, 1), "the header alone");

      await typeSession(page, keys.slice(-1), keys.length - 1);
      assert.equal(await resultsButton(page).isVisible(), true, "the download with the result");
      const lines = csvLines(await download(page));
      assert.equal(lines.length, 2, "the header and one record");
      assert.equal(lines[0], native.resultLines[0]);
      assert.equal(afterTheDate(lines[1]),
                   '10,1.1,15,5,.1,.1,.1,.1,10,1.1,15,5,0.1,0.1,0.1,0.1,71.93,9.177,,,"Иванова Мария ""Маша"", 9 «Б»"\r\n');
      assert.equal(afterTheDate(lines[1]), afterTheDate(native.resultLines[1]));
      const when = lines[1].slice(0, lines[1].indexOf(","));
      assert.match(when, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
      assert.ok(minutesApart(when, nowIn(kTimeZone)) < 10, `${when} is the time in ${kTimeZone}: ${nowIn(kTimeZone)}`);

      // The keys after the click still go to the program, and none of them to the button.
      assert.notEqual(await page.evaluate(() => document.activeElement?.id), "results", "the button gives the focus back");
      await typeSession(page, playwrightKeys(kToTheEnd), keys.length);
      const end = await status(page);
      assert.equal(end.ended, true, "the keys typed after the download ended the program");
      assert.equal((await differingPixels(page, native.screenshot)).differing, 0, "the closing picture");
      assert.equal(downloads, 1, "one download, by the click");

      await page.getByRole("button", { name: "Начать снова" }).click();
      await untilWait(page, end.waits + 1);
      assert.equal(await resultsButton(page).isVisible(), true, "the download stays after Start again");
      assert.deepEqual(csvLines(await download(page)), lines, "and holds the same lines");

      // A second result in the same page: its record follows the first.
      await typeSession(page, playwrightKeys(kWater), end.waits);
      const twice = csvLines(await download(page));
      assert.equal(twice.length, 3);
      assert.deepEqual(twice.slice(0, 2), lines);
      assert.equal(afterTheDate(twice[2]), afterTheDate(lines[1]));
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});

describe("the lab report on the page", () => {
  const kWater = "  {Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}";
  const kPupil = "Иванова Мария, 9 «Б»";
  // What the water's report says, with a non-breaking space before each unit.
  const kWaterResult = "(72 ± 9)\u00a0мН/м";
  const kWaterParts = [kWaterResult, "ε ≈ 13\u00a0%", "72,74\u00a0мН/м", kPupil];
  const reportButton = page => page.getByRole("button", { name: "Отчёт", exact: true });
  const excelButton = page => page.getByRole("button", { name: "для Excel" });
  // The pages of a PDF: its page objects, not the tree of them.
  const pdfPages = bytes => (bytes.toString("latin1").match(/\/Type\s*\/Page(?![a-zA-Z])/g) ?? []).length;
  // The report's dates and times, which the native run and the page give each at its own moment.
  const withoutTimes = html => html.replace(/\d\d\.\d\d\.\d{4}, \d\d:\d\d/g, "DATE").replace(/\d\d:\d\d:\d\d/g, "TIME");

  // The pupil's name typed into its field at the title, the water's session (or `keys`) on the picture.
  async function waterSession(page, keys = kWater) {
    await untilWait(page, 1);
    await page.getByLabel("Ученик, класс").fill("");
    await page.getByLabel("Ученик, класс").pressSequentially(kPupil);
    await page.locator("#screen").focus();
    await typeSession(page, playwrightKeys(keys));
  }
  // Two trials more after the water's, with ΔX 1.2 and 1 cm.
  const kThreeTrials = kWater + " {Down}{Down}{Enter}10{Enter}1.2{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}" +
    " {Down}{Down}{Enter}10{Enter}1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}";
  const kSections = ["Цель работы", "Оборудование", "Схема установки", "Теория и расчётная формула",
                     "Результаты измерений", "Вычисления", "Погрешности", "Несколько опытов", "Вывод",
                     "Контрольные вопросы"];
  const kA4MediaBox = /\/MediaBox\s*\[\s*0\s+0\s+59[45](\.\d+)?\s+84[12](\.\d+)?\s*\]/;

  // The report under `root` as printed: its headings, its trials, the set-up picture (decoded by the browser,
  // and its PNG header read from its bytes) and the printed size of the plots' texts in points.
  async function printedForm(page, root) {
    await page.emulateMedia({ media: "print" });
    return page.evaluate(async root => {
      const report = document.querySelector(root);
      const picture = report.querySelector(".setup img");
      await picture.decode();
      const bytes = Uint8Array.from(atob(picture.src.split(",")[1]), c => c.charCodeAt(0));
      const header = new DataView(bytes.buffer);
      const points = [...report.querySelectorAll(".plots svg text")]
        .map(text => parseFloat(getComputedStyle(text).fontSize) * text.ownerSVGElement.getScreenCTM().a * 0.75);
      return {
        headings: [...report.querySelectorAll("h2")].map(h => h.textContent),
        trials: [...report.querySelectorAll("tbody th")].map(th => th.textContent),
        decoded: [picture.naturalWidth, picture.naturalHeight],
        png: { signature: [...bytes.slice(0, 8)], width: header.getUint32(16), height: header.getUint32(20),
               bitDepth: bytes[24], colourType: bytes[25], size: bytes.length },
        texts: points.length,
        smallestPoints: Math.min(...points),
        place: [report.getBoundingClientRect().left, report.getBoundingClientRect().top],
      };
    }, root);
  }

  // Each element of the report under `root` as printed, by what a page's style could change in it.
  function printedStyles(page, root) {
    const properties = ["display", "color", "background-color", "font-family", "font-size", "font-weight",
                        "line-height", "margin-top", "margin-bottom", "margin-left", "padding-top", "text-align",
                        "width"];
    return page.evaluate(([root, properties]) => [...document.querySelector(root).querySelectorAll("*")]
      .map(element => {
        const style = getComputedStyle(element);
        return [element.tagName, ...properties.map(name => `${name}: ${style.getPropertyValue(name)}`)].join("; ");
      }), [root, properties]);
  }

  test("Отчёт opens the session's report in a tab of its own: the native report, one A4 page, nothing loaded", async () => {
    const reportFile = path.join(scratch, "water-report.html");
    const native = spawnSync(program, ["--headless", "--keys", kWater, "--results", "none", "--report", reportFile,
                                       "--pupil", kPupil]);
    assert.equal(native.status, 3, `the native run: ${native.stderr}`);
    const { context, page, errors } = await pageInContext();
    const requests = [];
    // Every request of the context, its service worker's too: the page waits for a key meanwhile and asks for nothing.
    context.on("request", request => requests.push(request.url()));
    try {
      assert.equal(await reportButton(page).isVisible(), false, "no report before a result");
      await waterSession(page);
      assert.equal(await reportButton(page).isVisible(), true, "the report with the result");
      // The tab's document as the page made it.
      await page.evaluate(() => {
        const make = URL.createObjectURL;
        URL.createObjectURL = blob => { window.stMadeBlob = blob; return make(blob); };
      });
      const requestsBefore = requests.length;
      const [tab] = await Promise.all([context.waitForEvent("page"), reportButton(page).click()]);
      await tab.waitForLoadState();
      assert.match(tab.url(), /^blob:/);
      const text = await tab.locator("body").innerText();
      for (const part of kWaterParts) assert.ok(text.includes(part), `the report says ${part}`);
      const html = await page.evaluate(() => window.stMadeBlob.text());
      assert.equal(withoutTimes(html), withoutTimes(readFileSync(reportFile, "utf8")),
                   "the page's report is the native one");
      // Its style sheet is allowed by the page's policy, in which its tab opened.
      const style = await tab.evaluate(() => document.querySelector("style").textContent);
      const served = readFileSync(path.join(webDir, "index.html"), "utf8");
      assert.ok(served.includes(`'sha256-${createHash("sha256").update(style, "utf8").digest("base64")}'`),
                "the report's style by its hash in the page's policy");
      assert.notEqual(await tab.evaluate(() => getComputedStyle(document.querySelector(".st-report")).maxWidth), "none",
                      "the report's style applies");
      for (const viewport of [{ width: 1600, height: 1000 }, { width: 360, height: 740 }]) {
        await tab.setViewportSize(viewport);
        const widths = await tab.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
        assert.ok(widths[0] <= widths[1], `no horizontal overflow at ${viewport.width}: ${widths}`);
      }
      assert.equal(pdfPages(await tab.pdf({ format: "A4" })), 1, "one A4 page");
      assert.deepEqual(requests.slice(requestsBefore).filter(url => url !== tab.url()), [], "the report loads nothing");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("the single file from file:// opens its report and prints it, its style allowed by its own policy", async () => {
    const context = await browser.newContext({ viewport: { width: 1600, height: 1000 } });
    try {
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", error => errors.push(error.message));
      await watchViolations(page, errors);
      await page.goto(`${singleFileUrl()}?speed=max`);
      await waterSession(page);
      const [tab] = await Promise.all([context.waitForEvent("page"), reportButton(page).click()]);
      await tab.waitForLoadState();
      assert.ok((await tab.locator("body").innerText()).includes(kWaterResult));
      assert.notEqual(await tab.evaluate(() => getComputedStyle(document.querySelector(".st-report")).maxWidth), "none",
                      "the report's style applies");
      await page.waitForFunction(() => document.querySelector("#printed-report .st-report") !== null, null,
                                 { timeout: kWaitTimeoutMs });
      await page.emulateMedia({ media: "print" });
      assert.ok((await page.locator("#printed-report").innerText()).includes(kPupil));
      assert.deepEqual(await page.evaluate(() => window.stViolations), [], "nothing refused by the page's policy");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("every result of the session in the report, oldest first, with the temperature of its field", async () => {
    const { context, page, errors } = await pageInContext();
    try {
      await waterSession(page);
      // The program ended and started again: the session goes on, and a second result joins the first.
      await typeSession(page, playwrightKeys(" {Up}{Enter}"), playwrightKeys(kWater).length);
      const end = await status(page);
      assert.equal(end.ended, true);
      await page.getByRole("button", { name: "Начать снова" }).click();
      await untilWait(page, end.waits + 1);
      await typeSession(page, playwrightKeys(kWater), end.waits);
      assert.equal((await status(page)).reportResults, 2);
      await page.getByLabel("Температура, °C").fill("150");
      let opened = 0;
      context.on("page", () => ++opened);
      await reportButton(page).click();
      assert.equal(await page.locator("#report-note").innerText(), "Температура — число от 0 до 100 °C.");
      assert.equal(await page.evaluate(() => document.activeElement.id), "temperature", "the field to mend");
      await page.getByLabel("Температура, °C").fill("30,5");
      assert.equal(await page.locator("#report-note").innerText(), "");
      const [tab] = await Promise.all([context.waitForEvent("page"), reportButton(page).click()]);
      await tab.waitForLoadState();
      assert.equal(opened, 1, "no tab for the refused temperature");
      assert.deepEqual(await tab.locator("tbody th").allInnerTexts(), ["Опыт 1", "Опыт 2"], "the oldest first");
      assert.ok((await tab.locator("body").innerText()).includes("при 30,5\u00a0°C"), "the field's temperature");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("a blocked tab: the report is downloaded instead", async () => {
    const { context, page, errors } = await pageInContext({ acceptDownloads: true });
    try {
      await waterSession(page);
      await page.evaluate(() => { window.open = () => null; });
      const [file] = await Promise.all([page.waitForEvent("download"), reportButton(page).click()]);
      assert.equal(file.suggestedFilename(), "surface-tension-report.html");
      assert.ok(readFileSync(await file.path(), "utf8").includes(kWaterResult));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("для Excel downloads the CSV's fields with ';' between them and commas for points, as the native excel log", async () => {
    const native = nativeRun(kWater, ["--pupil", kPupil, "--results-format", "excel"]);
    const { context, page, errors } = await pageInContext({ acceptDownloads: true });
    try {
      await untilWait(page, 1);
      assert.equal(await excelButton(page).isVisible(), false, "nothing to download before a result");
      await waterSession(page);
      const download = async button => {
        const [file] = await Promise.all([page.waitForEvent("download"), button.click()]);
        return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
      };
      const csv = await download(resultsButton(page));
      const excel = await download(excelButton(page));
      assert.equal(excel.name, csv.name, "both forms by the pupil's and the day's name");
      assert.deepEqual([...excel.bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], "a byte-order mark first");
      // The records' fields before the pupil's, which holds a comma: quoted in the standard form alone.
      const fields = (text, pupilField, separator) => csvLines(text).slice(1).map(line => {
        assert.ok(line.endsWith(`${separator}${pupilField}\r\n`), line);
        return line.slice(0, -(pupilField.length + 2)).split(separator);
      });
      const expected = fields(csv.bytes.toString("utf8"), `"${kPupil}"`, ",")
        .map(record => record.map(field => /^-?\d*\.\d+$/.test(field) ? field.replace(".", ",") : field));
      assert.equal(expected.length, 1, "the water's record");
      assert.ok(expected[0].includes("71,93"), expected[0].join(" "));
      assert.deepEqual(fields(excel.bytes.subarray(3).toString("utf8"), kPupil, ";"), expected);
      // The header and the records as a log begun in that form has them, dates aside.
      const nativeLines = native.resultLines;
      const lines = csvLines(excel.bytes.toString("utf8"));
      assert.equal(lines[0], nativeLines[0], "the excel log's header, the pupil column last");
      assert.deepEqual(lines.slice(1).map(line => line.slice(line.indexOf(";"))),
                       nativeLines.slice(1).map(line => line.slice(line.indexOf(";"))));
      // The spreadsheet's column headings are Russian.
      assert.ok(lines[0].startsWith("\ufeffдата и время;") || lines[0].startsWith("дата и время;"), lines[0]);
      assert.ok(lines[0].endsWith(";ученик\r\n"), lines[0]);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("printed, the page is the report: no picture, no buttons; before a result a line that there is none", async () => {
    const { context, page, errors } = await pageInContext();
    try {
      await untilWait(page, 1);
      await page.emulateMedia({ media: "print" });
      assert.equal(await page.locator("#screen").isVisible(), false, "no picture in print");
      assert.match(await page.locator("#printed-report").innerText(), /^Результатов пока нет/);
      await page.emulateMedia({ media: "screen" });
      assert.equal(await page.locator("#printed-report").isVisible(), false, "the report is for print alone");
      await waterSession(page);
      await page.waitForFunction(() => document.querySelector("#printed-report .st-report") !== null, null,
                                 { timeout: kWaitTimeoutMs });
      await page.emulateMedia({ media: "print" });
      assert.equal(await page.locator("#screen").isVisible(), false);
      assert.equal(await page.locator("header").isVisible(), false, "no buttons in print");
      const text = await page.locator("#printed-report").innerText();
      for (const part of kWaterParts) assert.ok(text.includes(part), part);
      assert.equal(pdfPages(await page.pdf({ format: "A4" })), 1, "one clean page");
      // A change of the field shows in the printout.
      await page.emulateMedia({ media: "screen" });
      await page.getByLabel("Ученик, класс").fill("Петров Пётр");
      await page.emulateMedia({ media: "print" });
      assert.ok((await page.locator("#printed-report").innerText()).includes("Петров Пётр"));
      assert.deepEqual(await page.evaluate(() => window.stViolations ?? []), []);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  for (const session of [{ name: "the water's trial", keys: kWater, trials: 1 },
                         { name: "three trials", keys: kThreeTrials, trials: 3 }])
    test(`${session.name}: the file and the page's print are each one A4 page of the school's form, styled alike`, async () => {
      const reportFile = path.join(scratch, `form-${session.trials}.html`);
      const native = spawnSync(program, ["--headless", "--keys", session.keys, "--results", "none", "--report",
                                         reportFile, "--pupil", kPupil]);
      assert.equal(native.status, 3, `the native run: ${native.stderr}`);
      const { context, page, errors } = await pageInContext();
      try {
        const file = await context.newPage();
        await file.goto(pathToFileURL(reportFile).href);
        await waterSession(page, session.keys);
        await page.waitForFunction(n => document.querySelectorAll("#printed-report tbody th").length === n,
                                   session.trials, { timeout: kWaitTimeoutMs });
        const trials = Array.from({ length: session.trials }, (_, i) => `Опыт ${i + 1}`);
        const places = [];
        for (const [where, target, root] of [["the file", file, ".st-report"],
                                             ["the page's print", page, "#printed-report .st-report"]]) {
          const form = await printedForm(target, root);
          places.push(form.place);
          assert.deepEqual(form.headings, kSections, `${where}: every section in order`);
          assert.deepEqual(form.trials, trials, `${where}: the trials oldest first`);
          assert.deepEqual(form.decoded, [640, 480], `${where}: the set-up picture decoded`);
          assert.deepEqual(form.png, { signature: [137, 80, 78, 71, 13, 10, 26, 10], width: 640, height: 480,
                                       bitDepth: 4, colourType: 3, size: form.png.size }, `${where}: a palette PNG`);
          assert.ok(form.png.size < 8000, `${where}: a picture of a few kilobytes, not ${form.png.size} bytes`);
          assert.ok(form.texts >= 10 && form.smallestPoints >= 8,
                    `${where}: the plots' ${form.texts} texts at ${form.smallestPoints} pt at the smallest`);
          const pdf = (await target.pdf({ format: "A4" })).toString("latin1");
          assert.equal(pdfPages(Buffer.from(pdf, "latin1")), 1, `${where}: one page`);
          assert.match(pdf, kA4MediaBox, `${where}: an A4 page`);
        }
        assert.deepEqual(places[1], places[0], "the report in the same place of the printed page");
        assert.deepEqual(await printedStyles(page, "#printed-report .st-report"), await printedStyles(file, ".st-report"),
                         "the page prints the report as the file prints: none of the page's styles reaches it");
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });

  test("letters, spaces and digits typed into the fields stay there: the program's screen does not change", async () => {
    const native = nativeRun("");
    const { context, page, errors } = await pageInContext();
    try {
      await untilWait(page, 1);
      const rows = await page.locator("#screen-text").innerText();
      await page.getByLabel("Ученик, класс").click();
      await page.keyboard.type("Nn Yy 12.5 ");
      await page.getByLabel("Ученик, класс").pressSequentially("Сидоров");
      await page.keyboard.press("Enter");
      await page.keyboard.press("Backspace");
      await page.getByLabel("Температура, °C").click();
      await page.keyboard.press("Backspace");
      await page.keyboard.type("5 ");
      assert.equal(await page.getByLabel("Ученик, класс").inputValue(), "Nn Yy 12.5 Сидоро");
      assert.equal(await page.getByLabel("Температура, °C").inputValue(), "25 ");
      const now = await status(page);
      assert.equal(now.waits, 1, "no key reached the program");
      assert.equal(now.waiting, true);
      assert.equal(await page.locator("#screen-text").innerText(), rows);
      assert.equal((await differingPixels(page, native.screenshot)).differing, 0, "the title as it was");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

// The frame the page leaves round the picture for the keyboard's focus ring, in CSS pixels (page.js).
const kRingRoom = 5;

describe("the picture's place", () => {
  // As in the window: the largest centred 4:3 area, the canvas a whole-number
  // enlargement of 640 x 350 that does not exceed it.
  for (const viewport of [{ width: 1280, height: 720 }, { width: 700, height: 1000 }, { width: 2000, height: 1200 }])
    test(`a page of ${viewport.width} x ${viewport.height}`, async () => {
      const page = await browser.newPage({ viewport });
      try {
        await page.goto(`${server.url}?speed=max`);
        await untilWait(page, 1);
        const place = await page.evaluate(() => {
          const stage = document.getElementById("stage").getBoundingClientRect();
          const canvas = document.getElementById("screen");
          const box = canvas.getBoundingClientRect();
          return { stage: [stage.width, stage.height], box: [box.left - stage.left, box.top - stage.top, box.width, box.height],
                   pixels: [canvas.width, canvas.height] };
        });
        const [stageWidth, stageHeight] = place.stage;
        const [left, top, width, height] = place.box;
        assert.ok(Math.abs(width / height - 4 / 3) < 0.01, `4:3: ${width} x ${height}`);
        assert.ok(width === stageWidth - 2 * kRingRoom || height === stageHeight - 2 * kRingRoom,
                  "as large as fits inside the focus ring's frame");
        assert.ok(left >= kRingRoom && top >= kRingRoom, "the ring's frame left free");
        assert.ok(Math.abs(left - (stageWidth - width - left)) <= 1 && Math.abs(top - (stageHeight - height - top)) <= 1,
                  "centred");
        const [xFactor, yFactor] = [place.pixels[0] / 640, place.pixels[1] / 350];
        assert.ok(Number.isInteger(xFactor) && Number.isInteger(yFactor), `whole factors: ${place.pixels}`);
        assert.ok(place.pixels[0] <= width && place.pixels[1] <= height, "no larger than the area");
        assert.ok(place.pixels[0] + 640 > width && place.pixels[1] + 350 > height, "the largest such factors");
      } finally {
        await page.close();
      }
    });
});

describe("the end of the program", () => {
  test("the last picture stays, and Start again runs the program anew", async () => {
    const tour = seedSessions(path.join(root, "fuzz/seed_sessions.h")).find(s => s.exitStatus === 0);
    const native = nativeSession(tour.script);
    const { page, errors } = await openPage(`${server.url}?speed=max`);
    try {
      await page.clock.install();
      await page.reload();
      await typeSession(page, playwrightKeys(tour.script));
      assert.equal((await status(page)).ended, true);
      // Ten seconds on the page's clock, which the test runs on.
      await page.clock.pauseAt(await page.evaluate(() => Date.now()) + 1000);
      await page.clock.runFor(10_000);
      assert.equal((await differingPixels(page, native.screenshot)).differing, 0, "the closing picture stays");
      await page.clock.resume();
      const waitsBefore = (await status(page)).waits;
      await page.getByRole("button", { name: "Начать снова" }).click();
      const again = await untilWait(page, waitsBefore + 1);
      assert.equal(again.ended, false);
      assert.equal(again.virtualMs.toFixed(3), native.waits[0], "the title's first wait, from a fresh start");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});

describe("the page's clock", () => {
  // The page's clock is the test's (Playwright's fake timers): it moves only
  // when the test moves it, so that the checks hold on a machine however
  // busy. The pace in real time is measured by bench/web_bench.mjs.
  async function pageAtTheTitle(url) {
    const { page, errors } = await openPage(url);
    await page.clock.install();
    await page.reload();
    const first = await untilWait(page, 1);
    // Stopped a second ahead: timers fire only as the test runs the clock on.
    await page.clock.pauseAt(await page.evaluate(() => Date.now()) + 1000);
    return { page, errors, first };
  }

  // Runs the page's clock on in steps of `stepMs` until `reached` holds, for
  // at most `mostMs` of its time.
  async function runClockUntil(page, reached, stepMs, mostMs, argument) {
    for (let ran = 0; ran < mostMs; ran += stepMs) {
      if (await page.evaluate(reached, argument)) return true;
      await page.clock.runFor(stepMs);
    }
    return page.evaluate(reached, argument);
  }

  // The sponge's wipe and the lettering between the first and the second
  // space bar, at speed 1: the page's clock moves on by the wipe's virtual
  // time, within 5 %, and half of it is not enough.
  test("the title's wipe at speed 1 takes its virtual time on the page's clock", async () => {
    const { page, errors, first } = await pageAtTheTitle(server.url);
    try {
      await page.keyboard.press(" ");
      assert.ok(await runClockUntil(page, () => !window.stStatus.waiting, 10, 1000), "the wipe began");
      const started = (await status(page)).changedAtMs;
      await page.clock.runFor(3000);
      const halfway = await status(page);
      assert.equal(halfway.waiting, false, `the wipe was over within 3 s of the page's clock (${halfway.virtualMs} ms virtual)`);
      assert.equal(halfway.waits, 1);
      const done = () => window.stStatus.waiting && window.stStatus.waits >= 2 && !window.stStatus.framePending;
      assert.ok(await runClockUntil(page, done, 20, 60_000), "the wipe never ended");
      const second = await status(page);
      const clockMs = second.changedAtMs - started;
      const virtualMs = second.virtualMs - first.virtualMs;
      assert.ok(virtualMs > 5000, `the wipe is ${virtualMs} ms of virtual time`);
      assert.ok(Math.abs(clockMs / virtualMs - 1) < 0.05, `${clockMs} ms of the page's clock for ${virtualMs} ms virtual`);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  // Waiting at the menu the program sleeps until a key: ten seconds of the
  // page's clock pass with no virtual time and no frame. (Its processor
  // time there is measured by bench/web_bench.mjs.)
  test("waiting at the menu, the program sleeps until a key", async () => {
    const { page, errors } = await pageAtTheTitle(`${server.url}?speed=max`);
    try {
      for (const waits of [2, 3]) {
        await page.keyboard.press(" ");
        const reached = n => window.stStatus.waiting && window.stStatus.waits >= n && !window.stStatus.framePending;
        assert.ok(await runClockUntil(page, reached, 20, 60_000, waits), `key wait ${waits}`);
      }
      const menu = await status(page);
      assert.equal(menu.waits, 3, "at the menu");
      // Every picture the program shows goes through its page's present().
      await page.evaluate(() => {
        const present = window.Module.stPage.present;
        window.stPresents = 0;
        window.Module.stPage.present = (...picture) => { ++window.stPresents; return present(...picture); };
      });
      await page.clock.runFor(10_000);
      const after = await status(page);
      assert.equal(after.waiting, true);
      assert.equal(after.waits, menu.waits, "no key wait ended");
      assert.equal(after.virtualMs, menu.virtualMs, "no virtual time passed");
      assert.equal(after.framePending, false, "no frame asked for");
      assert.equal(await page.evaluate(() => window.stPresents), 0, "no picture shown");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});


describe("the served page", () => {
  test("build-web holds the page's files and nothing else", () => {
    const files = readdirSync(webDir, { recursive: true, withFileTypes: true })
      .filter(entry => !entry.isDirectory())
      .map(entry => path.relative(webDir, path.join(entry.parentPath ?? entry.path, entry.name)))
      .sort();
    assert.deepEqual(files, ["icon-192.png", "icon-512.png", "index.html", "manifest.webmanifest", "page.css", "page.js",
                             "single/surface-tension.html", "surface-tension.js", "surface-tension.wasm", "sw.js"]);
  });

  test("its icon is inside the page, and the page asks its server for nothing it lacks", async () => {
    const page = await browser.newPage();
    const asked = [];
    page.on("response", response => asked.push({ url: response.url(), status: response.status() }));
    try {
      await page.goto(`${server.url}?speed=max`);
      await untilWait(page, 1);
      const icon = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="icon"]');
        if (!link) return null;
        const image = new Image();
        image.src = link.href;
        await image.decode();
        return { href: link.href, width: image.naturalWidth, height: image.naturalHeight };
      });
      assert.ok(icon, "a link rel=icon");
      assert.match(icon.href, /^data:image\/svg\+xml,/);
      assert.ok(icon.width > 0 && icon.height > 0, `the icon is a picture: ${icon.width} x ${icon.height}`);
      const fetched = asked.filter(r => !r.url.startsWith("data:"));
      assert.ok(fetched.length >= 5, `the page, its style, its scripts and its wasm: ${JSON.stringify(fetched)}`);
      for (const r of fetched) {
        assert.ok(r.url.startsWith(server.url), `${r.url} is the page's own server`);
        assert.equal(r.status, 200, r.url);
      }
    } finally {
      await page.close();
    }
  });
});

describe("?speed=", () => {
  // What the program was given (0: max) and the help line's note, if any.
  async function speedOf(query) {
    const { page, errors } = await openPage(`${server.url}?speed=${query}`);
    try {
      await page.waitForFunction(() => window.stStatus.speed !== null, null, { timeout: kWaitTimeoutMs });
      const note = page.locator("#speed-note");
      const shown = await note.isVisible();
      assert.deepEqual(errors, []);
      return { speed: (await status(page)).speed, note: shown ? await note.textContent() : null };
    } finally {
      await page.close();
    }
  }

  test("max and numbers from 0.01 to 100 are taken as the window's --speed takes them", async () => {
    for (const [query, speed] of [["max", 0], ["0.01", 0.01], ["2", 2], ["100", 100], ["1e1", 10], [".5", 0.5]])
      assert.deepEqual(await speedOf(query), { speed, note: null }, `?speed=${query}`);
  });

  test("anything else runs at 1, and the help line says so", async () => {
    for (const query of ["1000", "1e-9", "0", "-2", "fast", "0x10", "", "100.5"]) {
      const { speed, note } = await speedOf(encodeURIComponent(query));
      assert.equal(speed, 1, `?speed=${query}`);
      assert.ok(note?.includes(`«${query}»`) && note.includes("0.01") && note.includes("100"),
                `?speed=${query}: the note ${JSON.stringify(note)}`);
    }
  });
});

describe("?palette= and the Проектор button", () => {
  const untilShown = page => page.waitForFunction(() => !window.stStatus.framePending, null, { timeout: kWaitTimeoutMs });
  const paletteInAddress = page => page.evaluate(() => new URLSearchParams(location.search).get("palette"));

  test("?palette=projector shows --palette projector's pixels; the button switches them live and back", async () => {
    const standard = nativeRun("  ").screenshot;
    const projector = nativeRun("  ", ["--palette", "projector"]).screenshot;
    const { page, errors } = await openPage(`${server.url}?speed=max&palette=projector`);
    try {
      await typeSession(page, playwrightKeys("  "));
      const button = page.getByRole("button", { name: "Проектор" });
      assert.equal(await button.getAttribute("aria-pressed"), "true");
      let compared = await differingPixels(page, projector);
      assert.equal(compared.differing, 0, `from the address: differing pixels, the first at ${JSON.stringify(compared.first)}`);

      await button.click();
      await untilShown(page);
      assert.equal(await button.getAttribute("aria-pressed"), "false");
      compared = await differingPixels(page, standard);
      assert.equal(compared.differing, 0, `switched off: differing pixels, the first at ${JSON.stringify(compared.first)}`);
      assert.equal(await paletteInAddress(page), null, "the address drops the choice");

      await button.click();
      await untilShown(page);
      assert.equal(await button.getAttribute("aria-pressed"), "true");
      compared = await differingPixels(page, projector);
      assert.equal(compared.differing, 0, `switched on: differing pixels, the first at ${JSON.stringify(compared.first)}`);
      assert.equal(await paletteInAddress(page), "projector", "the address keeps the choice");
      assert.equal((await status(page)).waiting, true, "the program still waits at the menu");
      // The focused picture's ring stands on the stage's black round the picture, whichever the colours: yellow.
      const ring = () => page.locator("#screen").evaluate(canvas => getComputedStyle(canvas).outlineColor);
      const stageColour = () => page.locator("#stage").evaluate(stage => getComputedStyle(stage).backgroundColor);
      await page.locator("#screen").focus();
      assert.equal(await ring(), "rgb(255, 255, 85)", "a yellow ring beside the light picture");
      assert.equal(await stageColour(), "rgb(0, 0, 0)", "on the stage's black");
      await button.click();
      await page.locator("#screen").focus();
      assert.equal(await ring(), "rgb(255, 255, 85)", "a yellow ring on the dark picture");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("without it, or with another value, the page shows the program's own colours", async () => {
    for (const query of ["", "&palette=standard", "&palette=nonsense"]) {
      const { page, errors } = await openPage(`${server.url}?speed=max${query}`);
      try {
        await typeSession(page, playwrightKeys("  "));
        assert.equal(await page.getByRole("button", { name: "Проектор" }).getAttribute("aria-pressed"), "false", query);
        const compared = await differingPixels(page, nativeRun("  ").screenshot);
        assert.equal(compared.differing, 0, `${query}: differing pixels, the first at ${JSON.stringify(compared.first)}`);
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    }
  });
});

// The largest difference of a colour channel between two PNGs of one size, decoded by the browser.
function largestDifference(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async base64 => {
      const image = new Image();
      image.src = "data:image/png;base64," + base64;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, canvas.width, canvas.height).data;
    };
    const [first, second] = [await pixels(a), await pixels(b)];
    let largest = 0;
    for (let i = 0; i < first.length; ++i) largest = Math.max(largest, Math.abs(first[i] - second[i]));
    return largest;
  }, [a.toString("base64"), b.toString("base64")]);
}

describe("F1's help panel and the hint of the first seconds", () => {
  const overlayShown = page => page.waitForFunction(() => window.stStatus.overlay && !window.stStatus.framePending,
                                                    null, { timeout: kWaitTimeoutMs });
  const overlayGone = page => page.waitForFunction(() => !window.stStatus.overlay && !window.stStatus.framePending,
                                                   null, { timeout: kWaitTimeoutMs });

  // The page's clock is the test's and stands still from the start: the hint can go only as the test runs it.
  test("\"F1 - помощь\" stands over the picture's bottom row from the start, and goes after its seconds", async () => {
    const native = nativeRun("");
    const { page, errors } = await openPage(`${server.url}?speed=max`);
    try {
      await page.clock.install();
      await page.clock.pauseAt(await page.evaluate(() => Date.now()) + 1000);
      await page.reload();
      const atTheTitle = () => window.stStatus.waiting && window.stStatus.waits >= 1 && !window.stStatus.framePending;
      let ran = 0;
      for (; ran < 2000 && !(await page.evaluate(atTheTitle)); ran += 16) await page.clock.runFor(16);
      assert.ok(await page.evaluate(atTheTitle), "the title waits for its key");
      assert.equal((await status(page)).overlay, true, "the hint stands at the title");
      const withHint = await canvasAgainst(page, native.screenshot);
      assert.ok(withHint.differing > 0, "the hint is seen on the canvas");
      assert.ok(withHint.first.y >= 24 * 14, `only on the bottom row: first at ${JSON.stringify(withHint.first)}`);
      for (; ran < 20_000 && (await status(page)).overlay; ran += 250) await page.clock.runFor(250);
      assert.equal((await status(page)).overlay, false, "the hint went");
      assert.ok(ran >= 4000, `not before its time: ${ran} ms`);
      for (let i = 0; i < 100 && (await status(page)).framePending; ++i) await page.clock.runFor(16);
      assert.equal((await canvasAgainst(page, native.screenshot)).differing, 0, "then the title alone");
      assert.equal((await status(page)).waits, 1, "no key went to the program");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("F1 shows the panel over the picture; any key or a point closes it, and the program gets none of them",
       async () => {
    const menu = nativeRun("  ");
    const menuAt4to3 = nativeRun("  ", ["--aspect"]);
    const second = nativeRun("  {Down}");
    const { page, errors } = await openPage(`${server.url}?speed=max`);
    try {
      await typeSession(page, playwrightKeys("  "));
      await overlayGone(page);
      const waits = (await status(page)).waits;

      await page.keyboard.press("F1");
      await overlayShown(page);
      assert.ok((await canvasAgainst(page, menu.screenshot)).differing > 0, "the panel is seen on the canvas");
      assert.match(await page.locator("#announcement").textContent(), /выбрать пункт/, "and told to a screen reader");
      const [file] = await Promise.all([page.waitForEvent("download"),
                                        page.getByRole("button", { name: "Снимок" }).click()]);
      const shot = readFileSync(await file.path());
      assert.equal(await largestDifference(page, shot, menuAt4to3.screenshot), 0, "the screenshot has no panel");
      assert.equal((await status(page)).overlay, true, "a button is no key: the panel stays");
      await page.keyboard.press("ArrowDown");
      await overlayGone(page);
      assert.equal((await canvasAgainst(page, menu.screenshot)).differing, 0, "the Down that closed it was not typed");
      assert.equal((await status(page)).waits, waits, "no key wait ended");

      await page.keyboard.press("F1");
      await overlayShown(page);
      const box = await page.locator("#screen").boundingBox();
      await page.mouse.click(box.x + box.width * 30 / 80, box.y + box.height * 9.5 / 25);
      await overlayGone(page);
      assert.equal((await canvasAgainst(page, menu.screenshot)).differing, 0, "the point that closed it typed nothing");

      await page.keyboard.press("ArrowDown");
      await untilWait(page, waits + 1);
      assert.equal((await differingPixels(page, second.screenshot)).differing, 0, "then the keys go on to the program");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});

describe("only what changed goes onto the canvas", () => {
  // From now on every putImageData and drawImage of the page, as the picture's rows [first, end) each takes:
  // put into the page's pictures of the program's size, or drawn onto the canvas that is seen.
  const watchCanvas = page => page.evaluate(() => {
    const log = window.stCanvasLog = [];
    const prototype = CanvasRenderingContext2D.prototype;
    const { putImageData, drawImage } = prototype;
    prototype.putImageData = function (image, x, y, ...dirty) {
      const [first, height] = dirty.length === 4 ? [dirty[1], dirty[3]] : [0, image.height];
      log.push({ kind: "put", seen: this.canvas.id === "screen", first, end: first + height });
      return putImageData.call(this, image, x, y, ...dirty);
    };
    prototype.drawImage = function (source, ...place) {
      const [first, height] = place.length === 8 ? [place[1], place[3]] : [0, source.height];
      log.push({ kind: "draw", seen: this.canvas.id === "screen", first, end: first + height });
      return drawImage.call(this, source, ...place);
    };
  });
  const canvasLog = page => page.evaluate(() => window.stCanvasLog.splice(0));
  const span = entries => entries.length === 0 ? null
    : { first: Math.min(...entries.map(e => e.first)), end: Math.max(...entries.map(e => e.end)) };
  const overlayGone = page => page.waitForFunction(() => !window.stStatus.overlay && !window.stStatus.framePending,
                                                   null, { timeout: kWaitTimeoutMs });

  // The rows [first, end) from the first to the last where two PNGs of 640 x 350 differ; null: none.
  function differingRows(page, a, b) {
    return page.evaluate(async ([a, b]) => {
      const pixels = async base64 => {
        const image = new Image();
        image.src = "data:image/png;base64," + base64;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = 640;
        canvas.height = 350;
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, 640, 350).data;
      };
      const [first, second] = [await pixels(a), await pixels(b)];
      const rows = [];
      for (let y = 0; y < 350; ++y)
        if (first.subarray(4 * 640 * y, 4 * 640 * (y + 1)).some((v, i) => v !== second[4 * 640 * y + i])) rows.push(y);
      return rows.length === 0 ? null : { first: rows[0], end: rows.at(-1) + 1 };
    }, [a.toString("base64"), b.toString("base64")]);
  }

  test("a move in the menu puts and draws the rows from the first to the last that changed, and no other", async () => {
    const menu = nativeRun("  ").screenshot;
    const moved = nativeRun("  {Down}").screenshot;
    const { page, errors } = await openPage(`${server.url}?speed=max`);
    try {
      await typeSession(page, playwrightKeys("  "));
      await overlayGone(page);
      const changed = await differingRows(page, menu, moved);
      assert.ok(changed && changed.end - changed.first < 100, `a few rows change: ${JSON.stringify(changed)}`);
      const waits = (await status(page)).waits;
      await watchCanvas(page);
      await page.keyboard.press("ArrowDown");
      await untilWait(page, waits + 1);
      const log = await canvasLog(page);
      const puts = log.filter(e => e.kind === "put"), draws = log.filter(e => e.kind === "draw" && e.seen);
      assert.ok(puts.length > 0 && puts.every(e => !e.seen), `put into the picture alone: ${JSON.stringify(puts)}`);
      assert.deepEqual(span(puts), changed, "the rows put");
      assert.deepEqual(span(draws), changed, "the rows drawn");
      const compared = await differingPixels(page, moved);
      assert.equal(compared.differing, 0, `differing pixels, the first at ${JSON.stringify(compared.first)}`);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("a key that changes nothing on the screen puts nothing and draws nothing", async () => {
    const { page, errors } = await openPage(`${server.url}?speed=max`);
    try {
      assert.equal(await differingRows(page, nativeRun("  ").screenshot, nativeRun("  x").screenshot), null,
                   "x leaves the menu as it was");
      await typeSession(page, playwrightKeys("  "));
      await overlayGone(page);
      const waits = (await status(page)).waits;
      await watchCanvas(page);
      await page.keyboard.press("x");
      await untilWait(page, waits + 1);
      assert.deepEqual(await canvasLog(page), []);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  // The page's clock is the test's, stopped at the title: timers and animation frames come only as it runs on.
  async function stoppedAtTheTitle(url) {
    const { page, errors } = await openPage(url);
    await page.clock.install();
    await page.clock.pauseAt(await page.evaluate(() => Date.now()) + 1000);
    await page.reload();
    await runClockUntil(page, () => window.stStatus.waiting && window.stStatus.waits >= 1 && !window.stStatus.framePending);
    return { page, errors };
  }
  async function runClockUntil(page, reached) {
    for (let ran = 0; ran < 60_000 && !(await page.evaluate(reached)); ran += 16) await page.clock.runFor(16);
    assert.ok(await page.evaluate(reached), `not reached: ${reached}`);
  }

  test("when the hint goes, only its row is drawn again, and nothing is put", async () => {
    const title = nativeRun("").screenshot;
    const { page, errors } = await stoppedAtTheTitle(`${server.url}?speed=max`);
    try {
      assert.equal((await status(page)).overlay, true, "the hint stands at the title");
      await watchCanvas(page);
      await runClockUntil(page, () => !window.stStatus.overlay && !window.stStatus.framePending);
      const log = await canvasLog(page);
      assert.deepEqual(log.filter(e => e.kind === "put"), []);
      const draws = log.filter(e => e.kind === "draw");
      assert.ok(draws.length > 0 && draws.every(e => e.seen), JSON.stringify(draws));
      assert.deepEqual(span(draws), { first: 24 * 14, end: 350 }, "the bottom text row");
      assert.equal((await canvasAgainst(page, title)).differing, 0, "the title alone");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  // At the classroom's pace the sponge moves a little each frame, under the hint at first.
  test("the sponge's wipe puts only a part of the picture each frame, and leaves the native picture", async () => {
    const topic = nativeRun(" ").screenshot;
    const { page, errors } = await stoppedAtTheTitle(server.url);
    try {
      await watchCanvas(page);
      await page.keyboard.press(" ");
      await runClockUntil(page, () => window.stStatus.waiting && window.stStatus.waits >= 2 && !window.stStatus.framePending);
      const puts = (await canvasLog(page)).filter(e => e.kind === "put");
      assert.ok(puts.length >= 100, `${puts.length} puts`);
      const rows = puts.map(e => e.end - e.first).sort((a, b) => a - b);
      const middle = rows[Math.floor(rows.length / 2)];
      assert.ok(middle <= 50, `a put's rows: median ${middle}, from ${rows[0]} to ${rows.at(-1)}`);
      await runClockUntil(page, () => !window.stStatus.overlay && !window.stStatus.framePending);
      const compared = await canvasAgainst(page, topic);
      assert.equal(compared.differing, 0, `differing pixels, the first at ${JSON.stringify(compared.first)}`);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});

describe("the screenshot", () => {
  // The PNG's own width and height, from its header.
  const pngSize = png => [png.readUInt32BE(16), png.readUInt32BE(20)];

  async function shot(page, take) {
    const [file] = await Promise.all([page.waitForEvent("download"), take()]);
    assert.match(file.suggestedFilename(), /^surface-tension-\d{8}-\d{6}\.png$/);
    return readFileSync(await file.path());
  }


  // A small page: the canvas there is the screen at its own size, and the shot must not be.
  for (const viewport of [{ width: 700, height: 500 }, { width: 1600, height: 1000 }])
    test(`the button and F12 save the window's 1280 x 960 picture, in a page of ${viewport.width} x ${viewport.height}`,
         async () => {
      const native = nativeRun("  ", ["--aspect"]);
      assert.deepEqual(pngSize(native.screenshot), [1280, 960]);
      const { page, errors } = await openPage(`${server.url}?speed=max`, { viewport });
      try {
        await typeSession(page, playwrightKeys("  "));
        const clicked = await shot(page, () => page.getByRole("button", { name: "Снимок" }).click());
        assert.deepEqual(pngSize(clicked), [1280, 960]);
        assert.equal(await largestDifference(page, clicked, native.screenshot), 0, "the window's picture");
        const pressed = await shot(page, () => page.keyboard.press("F12"));
        assert.deepEqual(pngSize(pressed), [1280, 960]);
        assert.equal(await largestDifference(page, pressed, clicked), 0, "F12 saves the same picture");
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    });
});

describe("the page's Content-Security-Policy", () => {
  const pages = () => [{ name: "the served page", file: path.join(webDir, "index.html"), url: `${server.url}?speed=max` },
                       { name: "the single file", file: path.join(webDir, "single/surface-tension.html"),
                         url: singleFileUrl() }];

  // The policy of a page's meta element, directive by directive.
  function policyOf(html) {
    const metas = [...html.matchAll(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/g)];
    assert.equal(metas.length, 1, "one policy");
    const policy = new Map();
    for (const directive of metas[0][1].split(";").map(part => part.trim()).filter(part => part !== "")) {
      const [name, ...sources] = directive.split(/\s+/);
      policy.set(name, sources);
    }
    return { policy, at: metas[0].index };
  }

  // The text of every inline script (or style) of a page, as its hash covers it.
  const inlineParts = (html, tag) =>
    [...html.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, "g"))].map(match => match[1]);
  const sha256 = text => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

  test("both hold one, before anything they load, with default-src 'self' and nothing unsafe", () => {
    for (const { name, file } of pages()) {
      const html = readFileSync(file, "utf8");
      const { policy, at } = policyOf(html);
      assert.deepEqual(policy.get("default-src"), ["'self'"], name);
      for (const [directive, sources] of policy)
        for (const unsafe of ["'unsafe-inline'", "'unsafe-eval'", "'unsafe-hashes'", "*", "http:", "https:"])
          assert.ok(!sources.includes(unsafe), `${name}: ${directive} ${unsafe}`);
      for (const directive of ["object-src", "base-uri", "form-action"])
        assert.deepEqual(policy.get(directive), ["'none'"], `${name}: ${directive}`);
      assert.ok(policy.get("script-src").includes("'wasm-unsafe-eval'"), `${name}: the wasm may be compiled`);
      assert.deepEqual(policy.get("img-src"), ["'self'", "data:"], `${name}: the icon`);
      const first = html.search(/<(script|style|link)\b/);
      assert.ok(first > at, `${name}: the policy comes before the first script, style or link`);
    }
  });

  test("the served page has no inline part; the single file allows each of its own by its hash, and nothing else", () => {
    const served = readFileSync(path.join(webDir, "index.html"), "utf8");
    assert.deepEqual([...inlineParts(served, "script"), ...inlineParts(served, "style")], []);
    assert.deepEqual(policyOf(served).policy.get("script-src"), ["'self'", "'wasm-unsafe-eval'"]);

    const single = readFileSync(path.join(webDir, "single/surface-tension.html"), "utf8");
    assert.doesNotMatch(single, /<script[^>]* src=|<link[^>]* rel="stylesheet"/, "everything is inside");
    const { policy } = policyOf(single);
    const scripts = inlineParts(single, "script");
    const styles = inlineParts(single, "style");
    assert.equal(scripts.length, 2, "the page's script and the program's");
    assert.equal(styles.length, 1);
    assert.deepEqual(policy.get("script-src"), [...scripts.map(sha256), "'wasm-unsafe-eval'"]);
    // Besides its own style, the report's, which the served page allows by its hash as well.
    const reportStyles = policyOf(served).policy.get("style-src").filter(source => source.startsWith("'sha256-"));
    assert.deepEqual(policyOf(served).policy.get("style-src"), ["'self'", ...reportStyles]);
    assert.equal(reportStyles.length, 1, "the report's style");
    assert.deepEqual(policy.get("style-src"), [...styles.map(sha256), ...reportStyles]);
  });

  // A script written into the page, a script and a picture from another
  // origin (served, and run without the policy) and code made from a string.
  async function injectInto(page, outside) {
    return page.evaluate(async outside => {
      const settled = element => new Promise(resolve => {
        element.addEventListener("load", () => resolve("loaded"));
        element.addEventListener("error", () => resolve("refused"));
      });
      const inline = document.createElement("script");
      inline.textContent = "window.stInline = 1;";
      document.body.append(inline);
      const script = document.createElement("script");
      script.src = outside + "outside.js";
      const scriptSettled = settled(script);
      document.body.append(script);
      const image = document.createElement("img");
      image.src = outside + "outside.svg";
      const imageSettled = settled(image);
      document.body.append(image);
      // A timer's string is compiled by the page itself, as eval would be (code the test evaluates is not checked).
      setTimeout("window.stMade = 1;", 0);
      await new Promise(resolve => setTimeout(resolve, 0));
      return { inline: window.stInline ?? null, script: await scriptSettled, outside: window.stOutside ?? null,
               image: await imageSettled, made: window.stMade ?? null };
    }, outside);
  }

  let outside;
  before(async () => {
    const folder = path.join(scratch, "outside");
    mkdirSync(folder);
    writeFileSync(path.join(folder, "outside.js"), "window.stOutside = 1;\n");
    writeFileSync(path.join(folder, "outside.svg"),
                  "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4'/></svg>");
    outside = await serveFolder(folder);
  });
  after(() => outside?.close());

  test("without a policy the injected script, picture and code run: the check below can see them", async () => {
    const context = await browser.newContext({ bypassCSP: true });
    try {
      const page = await context.newPage();
      await page.goto(`${server.url}?speed=max`);
      await untilWait(page, 1);
      assert.deepEqual(await injectInto(page, outside.url),
                       { inline: 1, script: "loaded", outside: 1, image: "loaded", made: 1 });
    } finally {
      await context.close();
    }
  });

  test("an injected script, a script or a picture from elsewhere and code from a string are refused", async () => {
    for (const { name, url } of pages()) {
      const { page, errors } = await openPage(url);
      try {
        await untilWait(page, 1);
        assert.deepEqual(await injectInto(page, outside.url),
                         { inline: null, script: "refused", outside: null, image: "refused", made: null }, name);
        await page.waitForFunction(() => window.stViolations.length >= 4, null, { timeout: kWaitTimeoutMs });
        const refused = (await page.evaluate(() => window.stViolations)).map(v => `${v.directive} ${v.blocked}`).sort();
        assert.deepEqual(refused, ["img-src " + outside.url + "outside.svg", "script-src eval",
                                   "script-src-elem " + outside.url + "outside.js", "script-src-elem inline"], name);
        assert.ok(errors.length >= 4 && errors.every(error => /policy/i.test(error)), `${name}: refusals alone: ${errors}`);
        // The program goes on: the title's key still leads on.
        await page.keyboard.press(" ");
        assert.equal((await untilWait(page, 2)).waits, 2, name);
      } finally {
        await page.close();
      }
    }
  });
});

// A page in a browser context of its own (its storage, its service worker,
// its network switch), watched as openPage watches its pages.
async function openInContext(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  page.on("console", message => {
    if (message.type() === "error" || message.type() === "warning") errors.push(`console: ${message.text()}`);
  });
  await watchViolations(page, errors);
  await page.goto(url);
  return { page, errors };
}

// The cache name the build wrote into its service worker.
const builtCacheName = folder => /const kCache = "([^"]+)";/.exec(readFileSync(path.join(folder, "sw.js"), "utf8"))[1];
// The name of the cache a build's worker fills for the folder at `scope` (its address).
const folderCacheName = (folder, scope) => `${builtCacheName(folder)} ${scope}`;

// A copy of the served page (without the single file) in `folder`.
function copyPage(from, folder) {
  mkdirSync(folder, { recursive: true });
  for (const name of readdirSync(from).filter(name => name !== "single"))
    writeFileSync(path.join(folder, name), readFileSync(path.join(from, name)));
}

// The page of `folder` as the next release would have it: another version in
// the page and in the worker's cache name, a line more in page.js.
function makeNextRelease(folder, version) {
  const indexFile = path.join(folder, "index.html");
  const index = readFileSync(indexFile, "utf8");
  const withVersion = index.replace(/<meta name="version" content="[^"]*">/, `<meta name="version" content="${version}">`);
  assert.notEqual(withVersion, index, "the page names its version");
  writeFileSync(indexFile, withVersion);
  writeFileSync(path.join(folder, "page.js"), readFileSync(path.join(folder, "page.js"), "utf8") + `// ${version}\n`);
  const name = builtCacheName(folder);
  writeFileSync(path.join(folder, "sw.js"),
                readFileSync(path.join(folder, "sw.js"), "utf8").replace(`"${name}"`, `"${name}-${version}"`));
}

// Every file of `folder` dated `days` back, as a zip dates its files to their commit.
function dateBack(folder, days) {
  const when = new Date(Date.now() - days * 24 * 3600 * 1000);
  for (const name of readdirSync(folder)) utimesSync(path.join(folder, name), when, when);
}

const pageVersion = page => page.evaluate(() => document.querySelector('meta[name="version"]')?.content);

// Until the page's service worker has taken the page over, activated.
async function untilControlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller?.state === "activated", null,
                             { timeout: kWaitTimeoutMs });
}

describe("the page offline", () => {
  test("after one visit the page runs to the menu with no network, its files from the service worker's cache", async () => {
    const native = nativeSession("  ");
    const own = await serveFolder(webDir);
    const context = await browser.newContext({ viewport: { width: 1600, height: 1000 } });
    try {
      const { page, errors } = await openInContext(context, `${own.url}?speed=max`);
      await untilControlled(page);
      assert.deepEqual(await page.evaluate(() => caches.keys()), [folderCacheName(webDir, own.url)],
                       "one cache, the build's for this folder");

      // Cache first: reloaded online, the page asks its server for nothing
      // but the browser's check for a new service worker.
      const askedBefore = own.asked.length;
      await page.reload();
      await untilWait(page, 1);
      assert.ok(own.asked.slice(askedBefore).every(name => name === "/sw.js"),
                `the page's files from the cache: ${own.asked.slice(askedBefore)}`);

      const askedOnline = own.asked.length;
      await context.setOffline(true);
      await page.reload();
      await typeSession(page, playwrightKeys("  "));
      assert.equal((await differingPixels(page, native.screenshot)).differing, 0, "the menu, as natively");
      // The browser's own check for a new worker is made outside the page's emulated network, so it may still
      // reach the server; on a device really offline it fails and the cached worker goes on.
      assert.deepEqual(own.asked.slice(askedOnline).filter(name => name !== "/sw.js"), [],
                       "nothing of the page asked of the server offline");
      assert.equal(await page.evaluate(() => navigator.onLine), false, "the page was offline");
      assert.deepEqual(await page.evaluate(() => window.stViolations), []);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      await own.close();
    }
  });

  test("a new build fills its own cache and drops its folder's old ones, no other folder's", async () => {
    // A copy of the page, whose service worker the test then replaces by the next build's.
    const folder = path.join(scratch, "next-build");
    copyPage(webDir, folder);
    const own = await serveFolder(folder);
    const context = await browser.newContext();
    try {
      const { page, errors } = await openInContext(context, `${own.url}?speed=max`);
      await untilControlled(page);
      const first = builtCacheName(folder);
      const elsewhere = `${own.url}other/`;
      // Caches older builds left: the name, the page a cache holds, whether the next build drops it.
      const older = [
        { name: `surface-tension-0.0.1 ${own.url}`, holds: null, dropped: true },
        { name: `surface-tension-0.0.1 ${elsewhere}`, holds: null, dropped: false },
        { name: `surface-tension-0.0.1 ${own.url}nested/`, holds: null, dropped: false },
        // Named as before a cache's name had its folder in it: whose it is, the page it holds says.
        { name: "surface-tension-0.0.1-older", holds: `${own.url}index.html`, dropped: true },
        { name: "surface-tension-0.0.2-older", holds: `${elsewhere}index.html`, dropped: false },
        { name: "another-page", holds: `${own.url}index.html`, dropped: false },
      ];
      await page.evaluate(async older => {
        for (const { name, holds } of older) {
          const cache = await caches.open(name);
          if (holds) await cache.put(holds, new Response("an older page"));
        }
      }, older);
      const next = first + "-next";
      writeFileSync(path.join(folder, "sw.js"),
                    readFileSync(path.join(folder, "sw.js"), "utf8").replace(`"${first}"`, `"${next}"`));
      // The new worker takes the page over as its activation begins, and is
      // activated once its activate handler is done: the old caches gone by then.
      await page.evaluate(async () => {
        navigator.serviceWorker.addEventListener("controllerchange", () => { window.stNextWorker = navigator.serviceWorker.controller; },
                                                 { once: true });
        await (await navigator.serviceWorker.getRegistration()).update();
      });
      await page.waitForFunction(() => window.stNextWorker?.state === "activated", null, { timeout: kWaitTimeoutMs });
      assert.deepEqual((await page.evaluate(() => caches.keys())).sort(),
                       [`${next} ${own.url}`, ...older.filter(cache => !cache.dropped).map(cache => cache.name)].sort(),
                       "the new build's cache, and the caches of other folders and other pages");
      const kept = await page.evaluate(async name => (await (await caches.open(name)).keys()).map(r => r.url),
                                       `${next} ${own.url}`);
      assert.deepEqual(kept.map(url => url.slice(own.url.length)).sort(),
                       ["", "icon-192.png", "icon-512.png", "index.html", "manifest.webmanifest", "page.css",
                        "page.js", "surface-tension.js", "surface-tension.wasm"], "the page's files, filled at install");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      await own.close();
    }
  });

  test("the single file from file:// has no manifest and no service worker, and says nothing in its console", async () => {
    const context = await browser.newContext();
    try {
      const { page, errors } = await openInContext(context, singleFileUrl());
      await typeSession(page, playwrightKeys("  "));
      assert.equal(await page.locator('link[rel="manifest"]').count(), 0);
      assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
      assert.deepEqual(await page.evaluate(() => window.stViolations), []);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

// A school's server: releases unzipped into folders of its plain web server,
// which sends Last-Modified and lets the browser keep files by their age.
describe("releases on a school's web server", () => {
  // Until this folder's worker of the build in `folder` has taken the page
  // over, activated, and its folder's older caches are gone.
  // (waitForFunction would take the promise of an async check for a yes.)
  async function untilWorkerOf(page, folder, scope) {
    const name = folderCacheName(folder, scope);
    const ready = () => page.evaluate(async name => {
      const active = (await navigator.serviceWorker.getRegistration())?.active;
      const names = await caches.keys();
      return navigator.serviceWorker.controller?.state === "activated" && active?.state === "activated" &&
        names.includes(name) && names.filter(other => other.endsWith(name.slice(name.indexOf(" ")))).length === 1;
    }, name);
    for (let polls = 0; !(await ready()); ++polls) {
      assert.ok(polls < kWaitTimeoutMs / 100, `the worker of ${name} never took the page over`);
      await new Promise(done => setTimeout(done, 100));
    }
  }

  test("a release unzipped over the old one, its files dated a month back, is what the second visit shows", async () => {
    const root = path.join(scratch, "school-server");
    const folder = path.join(root, "surface-tension");
    copyPage(webDir, folder);
    dateBack(folder, 40);
    const served = await servePython(root);
    const context = await browser.newContext();
    try {
      const url = `${served.url}surface-tension/`;
      const { page, errors } = await openInContext(context, `${url}?speed=max`);
      await untilWorkerOf(page, folder, url);
      const first = await pageVersion(page);
      assert.match(first, /^\d+\.\d+\.\d+$/, "the page names its version");
      // The old release is in the browser's own cache too now, fresh for days by its age.
      await page.reload();
      await untilWait(page, 1);

      makeNextRelease(folder, "99.0.0");
      dateBack(folder, 30);
      // The first visit after: the old page from the worker's cache, and the browser finds the new worker.
      await page.goto(`${url}?speed=max`);
      await untilWorkerOf(page, folder, url);
      // The second visit: the new release, every file of it.
      await page.goto(`${url}?speed=max`);
      await untilWait(page, 1);
      assert.equal(await pageVersion(page), "99.0.0", `the new release, not ${first}`);
      const pageScript = await page.evaluate(async () => (await fetch("page.js")).text());
      assert.ok(pageScript.endsWith("// 99.0.0\n"), "the new release's page.js");
      assert.deepEqual(await page.evaluate(() => caches.keys()), [folderCacheName(folder, url)],
                       "the new release's cache alone");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      await served.close();
    }
  });

  test("two releases in two folders of one server keep each other's caches", async () => {
    const root = path.join(scratch, "side-by-side");
    const folders = ["0.1.0", "0.1.1"].map(version => path.join(root, version));
    copyPage(webDir, folders[0]);
    copyPage(webDir, folders[1]);
    makeNextRelease(folders[1], "0.1.1");
    const served = await servePython(root);
    const context = await browser.newContext();
    try {
      const urls = ["0.1.0", "0.1.1"].map(version => `${served.url}${version}/`);
      const pages = [];
      for (const [i, url] of urls.entries()) {
        const opened = await openInContext(context, `${url}?speed=max`);
        await untilWorkerOf(opened.page, folders[i], url);
        pages.push(opened);
      }
      assert.deepEqual((await pages[0].page.evaluate(() => caches.keys())).sort(),
                       [folderCacheName(folders[0], urls[0]), folderCacheName(folders[1], urls[1])].sort(),
                       "each folder's cache");
      // Offline, each folder's page still comes from its own cache.
      await context.setOffline(true);
      for (const { page } of pages) {
        await page.reload();
        await untilWait(page, 1);
      }
      assert.deepEqual(await Promise.all(pages.map(({ page }) => pageVersion(page))),
                       [await pageVersion(pages[0].page), "0.1.1"]);
      assert.notEqual(await pageVersion(pages[0].page), "0.1.1");
      assert.deepEqual(pages.flatMap(({ errors }) => errors), []);
    } finally {
      await context.close();
      await served.close();
    }
  });

  test("on plain http from another host the page says once, in Russian, that offline use needs https or localhost", async () => {
    const served = await servePython(webDir);
    // The school's server by its name, which the browser finds on this machine.
    const schoolBrowser = await chromium.launch({
      executablePath: process.env.ST_CHROMIUM ?? findOnPath("chromium"), headless: true,
      args: [...kChromiumFlags, "--host-resolver-rules=MAP school-server 127.0.0.1"] });
    const note = page => page.evaluate(() => {
      const element = document.getElementById("secure-note");
      return { shown: !element.hidden && element.getClientRects().length > 0, text: element.textContent };
    });
    try {
      const context = await schoolBrowser.newContext();
      const { page, errors } = await openInContext(context, `http://school-server:${served.port}/?speed=max`);
      await untilWait(page, 1);
      assert.equal(await page.evaluate(() => window.isSecureContext), false, "plain http is not a secure context");
      const said = await note(page);
      assert.ok(said.shown, "the note is shown");
      assert.match(said.text, /без сети/);
      assert.match(said.text, /https:\/\//);
      assert.match(said.text, /localhost/);
      await page.reload();
      await untilWait(page, 1);
      assert.equal((await note(page)).shown, false, "said once: not at the next visit");
      assert.deepEqual(errors, []);

      // On this computer the page is a secure context and has nothing to say.
      const local = await openInContext(await browser.newContext(), `${served.url}?speed=max`);
      await untilWait(local.page, 1);
      assert.equal((await note(local.page)).shown, false, "no note on localhost");
      await local.page.context().close();
    } finally {
      await schoolBrowser.close();
      await served.close();
    }
  });
});

describe("the web app's manifest", () => {
  // The PNG's signature, and its width and height from its header.
  const pngSize = png => {
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], "a PNG");
    assert.equal(png.toString("latin1", 12, 16), "IHDR");
    return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
  };

  test("it parses, names the page and both icons, and the icons are PNGs of their sizes", async () => {
    const manifest = JSON.parse(readFileSync(path.join(webDir, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.name, "Поверхностное натяжение воды");
    assert.ok(typeof manifest.short_name === "string" && manifest.short_name.length > 0 &&
              manifest.short_name.length <= 15, `a short name: ${manifest.short_name}`);
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.start_url, "./");
    assert.equal(manifest.scope, "./");
    assert.equal(manifest.theme_color, "#0000aa", "the program's blue");
    assert.equal(manifest.background_color, "#000000", "the screen's black");
    assert.deepEqual(manifest.icons.map(icon => icon.sizes).sort(), ["192x192", "512x512"]);
    for (const icon of manifest.icons) {
      assert.equal(icon.type, "image/png");
      assert.equal(pngSize(readFileSync(path.join(webDir, icon.src))), icon.sizes, icon.src);
    }

    // As the browser reads it from the served page.
    const page = await browser.newPage();
    try {
      await page.goto(`${server.url}?speed=max`);
      const devtools = await page.context().newCDPSession(page);
      const read = await devtools.send("Page.getAppManifest");
      assert.equal(read.url, `${server.url}manifest.webmanifest`);
      assert.deepEqual(read.errors, [], "the browser finds nothing wrong in it");
      assert.deepEqual(JSON.parse(read.data), manifest);
    } finally {
      await page.close();
    }
  });
});

describe("the results kept in the browser", () => {
  async function download(page) {
    const [file] = await Promise.all([page.waitForEvent("download"), resultsButton(page).click()]);
    return csvLines(readFileSync(await file.path(), "utf8"));
  }

  test("a reload offers them again, with the same lines; leaving asks only while they were never downloaded", async () => {
    const context = await browser.newContext({ viewport: { width: 1600, height: 1000 } });
    try {
      const { page, errors } = await openInContext(context, `${server.url}?speed=max`);
      const asked = [];
      page.on("dialog", dialog => {
        asked.push(dialog.type());
        dialog.accept();
      });
      await typeSession(page, playwrightKeys(kTableSession));
      const lines = (await status(page)).results;
      assert.equal(lines.length, 2, "the header and the table's result");
      assert.equal(await resultsButton(page).isVisible(), true);

      await page.reload();
      assert.deepEqual(asked, ["beforeunload"], "leaving with results never downloaded asks first");
      await untilWait(page, 1);
      assert.equal(await resultsButton(page).isVisible(), true, "the download is back after the reload");
      assert.deepEqual(await download(page), lines, "and holds the same lines");

      await page.reload();
      assert.deepEqual(asked, ["beforeunload"], "once downloaded, leaving asks nothing");
      await untilWait(page, 1);
      assert.equal(await resultsButton(page).isVisible(), true, "downloaded, they are still kept");
      assert.deepEqual((await status(page)).results, lines);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("a page without results neither offers a download nor asks when left", async () => {
    const context = await browser.newContext();
    try {
      const { page, errors } = await openInContext(context, `${server.url}?speed=max`);
      const asked = [];
      page.on("dialog", dialog => {
        asked.push(dialog.type());
        dialog.accept();
      });
      await typeSession(page, playwrightKeys("  "));
      await page.reload();
      await untilWait(page, 1);
      assert.equal(await resultsButton(page).isVisible(), false);
      assert.deepEqual(asked, []);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

describe("each pupil's results on the page", () => {
  const kWater = "  {Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}";
  // After a result: the space bar back to the menu at its first item, and the water's table again.
  const kWaterAgain = " " + kWater.slice(2);
  const kExcelForm = "для Excel и LibreOffice (русские настройки)";
  const kPointForm = "CSV с точкой";
  const pupilField = page => page.getByLabel("Ученик, класс");
  const newPupilButton = page => page.getByRole("button", { name: "Новый ученик", exact: true });
  const formButton = (page, name) => page.getByRole("button", { name, exact: true });
  // The last field of each record: the pupil (no comma in these names, so never quoted).
  const pupils = lines => lines.slice(1).map(line => line.slice(line.lastIndexOf(",") + 1, -2));
  // A record from its first separator on: the date and time aside.
  const afterDate = separator => line => line.slice(line.indexOf(separator));

  const pupilsContext = (options = {}) =>
    browser.newContext({ viewport: { width: 1600, height: 1000 }, locale: kLocale, acceptDownloads: true, ...options });

  // A tab at the title, the pupil's name in its field; leaving it is allowed.
  async function pupilsPage(context, name) {
    const { page, errors } = await openInContext(context, `${server.url}?speed=max`);
    page.on("dialog", dialog => { if (dialog.type() === "beforeunload") dialog.accept(); });
    await untilWait(page, 1);
    if (name !== undefined) await namePupil(page, name);
    return { page, errors };
  }

  async function downloadOf(page, button = resultsButton(page)) {
    const [file] = await Promise.all([page.waitForEvent("download"), button.click()]);
    return { name: file.suggestedFilename(), text: readFileSync(await file.path(), "utf8") };
  }

  test("two tabs each make a result: a reload of either brings back both, each with its pupil", async () => {
    const context = await pupilsContext();
    try {
      const first = await pupilsPage(context, "Иванова Мария");
      const second = await pupilsPage(context, "Петров Пётр");
      await typeSession(first.page, playwrightKeys(kWater));
      await typeSession(second.page, playwrightKeys(kWater));
      assert.deepEqual(pupils((await status(first.page)).results), ["Иванова Мария"], "each tab its own result");
      assert.deepEqual(pupils((await status(second.page)).results), ["Петров Пётр"]);
      for (const { page } of [first, second]) {
        await page.reload();
        await untilWait(page, 1);
        const lines = (await status(page)).results;
        assert.deepEqual(pupils(lines), ["Иванова Мария", "Петров Пётр"], "both results, the older first");
        assert.deepEqual(csvLines((await downloadOf(page)).text), lines, "and the download holds them");
      }
      const native = nativeRun(kWater, ["--pupil", "Петров Пётр"]).resultLines;
      const lines = (await status(first.page)).results;
      assert.equal(lines[0], native[0], "the header of a log with the pupil column");
      assert.equal(afterTheDate(lines[2]), afterTheDate(native[1]), "the record as the native log's with --pupil");
      assert.deepEqual([...first.errors, ...second.errors], []);
    } finally {
      await context.close();
    }
  });

  test("another tab's next pupil ends what it listed, never a result still open in this tab", async () => {
    const context = await pupilsContext();
    try {
      const first = await pupilsPage(context, "Иванова Мария");
      await typeSession(first.page, playwrightKeys(kWater));
      // The second tab, opened later, lists the first one's result, and its pupil ends the list without a download.
      const second = await pupilsPage(context, "Петров Пётр");
      assert.deepEqual(pupils((await status(second.page)).results), ["Иванова Мария"], "listed in the later tab");
      second.page.on("dialog", dialog => { if (dialog.type() === "confirm") dialog.accept(); });
      // Heard after the page's own listener: the first tab has done what it does with the news.
      await first.page.evaluate(() => {
        window.stEndedElsewhere = 0;
        window.addEventListener("storage", event => { if (event.newValue === null) ++window.stEndedElsewhere; });
      });
      await newPupilButton(second.page).click();
      assert.equal((await status(second.page)).results.length, 1, "the later tab's list ended");
      // The first tab's pupil still has it, kept again: a reload brings it back.
      await first.page.waitForFunction(() => window.stEndedElsewhere > 0, null, { timeout: kWaitTimeoutMs });
      assert.equal((await status(first.page)).results.length, 2, "still listed in the first tab");
      assert.equal((await status(first.page)).resultsUnkept, false, "and kept again");
      await first.page.reload();
      await untilWait(first.page, 1);
      assert.deepEqual(pupils((await status(first.page)).results), ["Иванова Мария"], "back after the reload");
      assert.deepEqual([...first.errors, ...second.errors], []);
    } finally {
      await context.close();
    }
  });

  test("lines an earlier page kept under its one key come back once, each with an empty pupil", async () => {
    const kOldHeader = "date and time,m as typed,σ (mN/m)\r\n";
    const kOldRecords = ["2026-12-01 10:00:00,10,71.93\r\n", "2026-12-01 10:05:00,12,70.1\r\n"];
    const context = await pupilsContext();
    try {
      const { page, errors } = await pupilsPage(context);
      await page.evaluate(lines => localStorage.setItem("surface-tension-results",
                                                        JSON.stringify({ lines, downloaded: false })),
                          [kOldHeader, ...kOldRecords]);
      for (const load of ["the first load", "the next load"]) {
        await page.reload();
        await untilWait(page, 1);
        const lines = (await status(page)).results;
        assert.deepEqual(lines.slice(1), kOldRecords.map(line => line.slice(0, -2) + ",\r\n"), load);
        assert.equal((await status(page)).resultsDownloaded, false, "never downloaded");
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("a full storage: the pupil is told at once, the download still holds the result, and it is kept once there is room", async () => {
    const context = await pupilsContext();
    try {
      const { page, errors } = await pupilsPage(context, "Иванова Мария");
      // Every byte of the storage taken before the result comes.
      const fillers = await page.evaluate(() => {
        let chunk = "x".repeat(1 << 20), count = 0;
        while (chunk.length > 0) {
          try {
            localStorage.setItem(`filler-${count}`, chunk);
            ++count;
          } catch {
            chunk = chunk.slice(0, chunk.length >> 1);
          }
        }
        return count;
      });
      assert.ok(fillers > 0);
      assert.equal(await page.getByRole("alert").count(), 0, "no alert before a result");
      await typeSession(page, playwrightKeys(kWater));
      const alert = page.getByRole("alert");
      assert.equal(await alert.isVisible(), true, "the alert with the result");
      assert.match(await alert.innerText(), /^Браузер не смог сохранить результат.*скачайте результаты сейчас/s);
      assert.equal((await status(page)).resultsUnkept, true);
      const download = csvLines((await downloadOf(page)).text);
      assert.equal(download.length, 2, "the header and the result");
      assert.deepEqual(pupils(download), ["Иванова Мария"]);

      // Room again: the next change of the page keeps the result, and the alert goes.
      await page.evaluate(count => { for (let i = 0; i < count; ++i) localStorage.removeItem(`filler-${i}`); }, fillers);
      await pupilField(page).fill("Иванова Мария, 9А");
      await page.waitForFunction(() => !window.stStatus.resultsUnkept, null, { timeout: kWaitTimeoutMs });
      assert.equal(await alert.count(), 0, "no alert once every result is kept");
      await page.reload();
      await untilWait(page, 1);
      const lines = (await status(page)).results;
      assert.equal(lines.length, 2, "the result back after the reload");
      assert.ok(lines[1].endsWith(',"Иванова Мария, 9А"\r\n'), lines[1]);
      assert.equal(await pupilField(page).inputValue(), "Иванова Мария, 9А", "the name of the list brought back");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("the download is named after the pupil and the day, a safe name in any system; every line holds the pupil", async () => {
    const context = await pupilsContext();
    try {
      const { page, errors } = await pupilsPage(context, "Сидоров");
      await typeSession(page, playwrightKeys(kWater));
      await typeSession(page, playwrightKeys(kWaterAgain), (await status(page)).waits - 1);
      const day = await pageDay(page);
      // Nine at most: the headless Chromium here starts no eleventh download of one page.
      const cases = [
        ["Иванова Мария", "Иванова_Мария"],
        ["", ""],
        ["  Иванова   Мария, 9 «Б» ", "Иванова_Мария_9_Б"],
        ['a/b\\c:d*e?f"g<h>i|j', "abcdefghij"],
        ["../../.bashrc", "bashrc"],
        ["李小龙 Ελένη O'Brien-Smith", "李小龙_Ελένη_OBrien-Smith"],
        ["🙂 Семён\tЁлкин 🙂", "Семён_Ёлкин"],
        ["И\u0306ван", "Йван"],
        ["Я".repeat(100), "Я".repeat(60)],
      ];
      for (const [pupil, part] of cases) {
        await pupilField(page).fill(pupil);
        const { name, text } = await downloadOf(page);
        assert.equal(name, part ? `результаты-${part}-${day}.csv` : `результаты-${day}.csv`, JSON.stringify(pupil));
        const lines = csvLines(text);
        assert.equal(lines.length, 3, "the header and both results");
        const field = pupil.trim();
        const quoted = /[,"]/.test(field) ? `"${field.replaceAll('"', '""')}"` : field;
        for (const line of lines.slice(1)) assert.ok(line.endsWith(`,${quoted}\r\n`), `${JSON.stringify(pupil)}: ${line}`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("Новый ученик asks while the results were never downloaded, then leaves the next pupil an empty list and report", async () => {
    const context = await pupilsContext();
    try {
      const { page, errors } = await pupilsPage(context, "Иванова Мария");
      assert.equal(await newPupilButton(page).isVisible(), false, "nothing to end before a result");
      await typeSession(page, playwrightKeys(kWater));
      const asked = [];
      let answer = false;
      page.on("dialog", dialog => {
        if (dialog.type() !== "confirm") return;
        asked.push(dialog.message());
        return answer ? dialog.accept() : dialog.dismiss();
      });
      await newPupilButton(page).click();
      assert.equal(asked.length, 1, "asked first");
      assert.match(asked[0], /^Результаты этого ученика ещё не скачаны/);
      assert.equal((await status(page)).results.length, 2, "refused: the list stays");
      assert.equal(await pupilField(page).inputValue(), "Иванова Мария");

      answer = true;
      await newPupilButton(page).click();
      assert.equal(asked.length, 2);
      const cleared = await status(page);
      assert.equal(cleared.results.length, 1, "the header alone");
      assert.equal(cleared.reportResults, 0);
      assert.equal(await pupilField(page).inputValue(), "", "an empty name");
      for (const button of [resultsButton(page), newPupilButton(page), page.getByRole("button", { name: "Отчёт", exact: true })])
        assert.equal(await button.isVisible(), false, "nothing to download or report");
      assert.match(await page.locator("#printed-report").innerText(), /^Результатов пока нет/);

      // The next pupil, in the same run: only their own result in the report and in the download.
      await pupilField(page).fill("Петров Пётр");
      await page.locator("#screen").focus();
      await typeSession(page, playwrightKeys(kWaterAgain), cleared.waits - 1);
      const [tab] = await Promise.all([context.waitForEvent("page"),
                                       page.getByRole("button", { name: "Отчёт", exact: true }).click()]);
      await tab.waitForLoadState();
      assert.equal(await tab.locator("table.measurements tbody tr").count(), 1, "one trial in the report");
      const report = await tab.locator("body").innerText();
      assert.ok(report.includes("Петров Пётр") && !report.includes("Иванова"), "the next pupil's report");
      await tab.close();
      const { name, text } = await downloadOf(page);
      assert.equal(name, `результаты-Петров_Пётр-${await pageDay(page)}.csv`);
      assert.deepEqual(pupils(csvLines(text)), ["Петров Пётр"], "the next pupil's line alone");

      // Downloaded: nothing asked; and nothing of either comes back with a reload.
      await newPupilButton(page).click();
      assert.equal(asked.length, 2, "downloaded: not asked");
      assert.equal((await status(page)).results.length, 1);
      await page.reload();
      await untilWait(page, 1);
      assert.equal((await status(page)).results.length, 1, "no result kept after the reload");
      assert.equal(await resultsButton(page).isVisible(), false);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  const locales = [
    { locale: "ru-RU", main: `Скачать результаты ${kExcelForm}`, other: kPointForm, excelFirst: true },
    { locale: "en-US", main: `Скачать результаты — ${kPointForm}`, other: kExcelForm, excelFirst: false },
  ];
  for (const { locale, main, other, excelFirst } of locales)
    test(`under ${locale} the main download gives the ${excelFirst ? "Excel" : "point"} form, the other button the other`, async () => {
      const nativeExcel = nativeRun(kWater, ["--pupil", "Иванова Мария", "--results-format", "excel"]).resultLines;
      const nativePoint = nativeRun(kWater, ["--pupil", "Иванова Мария"]).resultLines;
      const context = await pupilsContext({ locale });
      try {
        const { page, errors } = await pupilsPage(context, "Иванова Мария");
        await typeSession(page, playwrightKeys(kWater));
        const first = await downloadOf(page, formButton(page, main));
        const second = await downloadOf(page, formButton(page, other));
        const [excel, point] = excelFirst ? [first, second] : [second, first];
        const excelLines = csvLines(excel.text);
        assert.ok(excelLines[0].startsWith("\ufeff"), "the Excel form's byte-order mark");
        assert.equal(excelLines[0], nativeExcel[0], "the header of the native excel log");
        assert.deepEqual(excelLines.slice(1).map(afterDate(";")), nativeExcel.slice(1).map(afterDate(";")));
        const pointLines = csvLines(point.text);
        assert.equal(pointLines[0], nativePoint[0], "the header of the native standard log");
        assert.deepEqual(pointLines.slice(1).map(afterDate(",")), nativePoint.slice(1).map(afterDate(",")));
        assert.equal(first.name, second.name, "one name for both forms");
        // The long words of the buttons wrap inside a phone's width, the header's panel open.
        await page.setViewportSize({ width: 360, height: 740 });
        await page.locator("#more-toggle").click();
        const seen = await page.evaluate(() => ({
          scrollWidth: document.documentElement.scrollWidth,
          rights: [...document.querySelectorAll("header button")].filter(b => b.checkVisibility())
            .map(b => [b.textContent, b.getBoundingClientRect().right]),
        }));
        assert.ok(seen.scrollWidth <= 360, `no horizontal scrolling: ${seen.scrollWidth}`);
        assert.equal(seen.rights.length, 9, "the header's buttons with the downloads, the next pupil's and the panel's");
        for (const [name, right] of seen.rights) assert.ok(right <= 360, `${name}: ${right}`);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
});

// --- fingers: taps on the picture and the strip of keys ---

// A session of taps in key-script notation: {Click:ROW,COLUMN} a tap on the
// picture at that cell's centre, every other key a tap on the strip's key of
// that name, {Miss:ROW,COLUMN} a tap that must type nothing ({Click:…} natively).
function tapSteps(script) {
  const token = /\{(Click|Miss):(\d+),(\d+)\}|\{[A-Za-z]+\}|./gu;
  return [...script.matchAll(token)].map(([text, kind, row, column]) =>
    kind ? { cell: [Number(row), Number(column)], types: kind === "Click" } : { key: text, types: true });
}
const nativeTapScript = script => script.replaceAll("{Miss:", "{Click:");
const stripKey = (page, key) => page.locator(`#keys button[data-key="${key}"]`);

// The cell's centre, from the canvas's box in the viewport.
async function cellCentre(page, row, column) {
  const box = await page.locator("#screen").boundingBox();
  return { x: box.x + (column - 0.5) * box.width / 80, y: box.y + (row - 0.5) * box.height / 25 };
}

// Each step once the program waits for it; every step that types makes one wait more.
async function tapSession(page, script, tap = async ({ x, y }) => page.touchscreen.tap(x, y)) {
  let waits = 1;
  for (const step of tapSteps(script)) {
    await untilWait(page, waits);
    if (step.cell) await tap(await cellCentre(page, ...step.cell));
    else await stripKey(page, step.key).tap();
    if (step.types) ++waits;
  }
  return untilWait(page, waits);
}

async function touchPage(options) {
  const context = await browser.newContext({ hasTouch: true, isMobile: true, locale: kLocale, ...options });
  const { page, errors } = await openInContext(context, `${server.url}?speed=max`);
  return { context, page, errors };
}

// The pixels and the results' records of the session against the native run of its script.
async function checkTapSession(page, errors, script) {
  const native = nativeRun(nativeTapScript(script), ["--pupil", kSessionPupil]);
  await untilWait(page, 1);
  await namePupil(page);
  const end = await tapSession(page, script);
  const compared = await differingPixels(page, native.screenshot);
  assert.equal(compared.differing, 0, `differing pixels, the first at ${JSON.stringify(compared.first)}`);
  assert.deepEqual(end.results.slice(1).map(afterTheDate), native.resultLines.slice(1).map(afterTheDate),
                   "the results' records after their dates");
  assert.deepEqual(errors, []);
  return { native, end };
}

// m 10, ΔX 1.1, L 15, ΔX' 5, every error .1: the title and the topic tapped
// away, the menu's third item, each cell tapped then typed, the button.
const kWaterTaps = "{Click:5,5}{Click:5,5}{Click:10,30}10{Click:4,41}1.1{Click:4,51}15{Click:4,61}5" +
                   "{Click:6,31}.1{Click:6,41}.1{Click:6,51}.1{Click:6,61}.1{Click:8,61}";
const kStripNames = ["{Space}", "{Enter}", "{Up}", "{Down}", "{Left}", "{Right}", "{Backspace}", "{Delete}",
                     "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "Y", "N"];

describe("taps and the strip of keys", () => {
  for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }, { width: 1024, height: 768 }])
    test(`at ${viewport.width} x ${viewport.height} with touch the water's table by taps alone ends as natively`, async () => {
      const { context, page, errors } = await touchPage({ viewport });
      try {
        await untilWait(page, 1);
        assert.equal(await page.locator("#keys").isVisible(), true, "the strip is shown for a coarse pointer");
        // The help speaks of taps and the strip, not of the keyboard's keys (on a phone, in the header's panel).
        const inPanel = !(await page.locator("#help").isVisible());
        if (inPanel) await page.locator("#more-toggle").tap();
        const help = await page.locator("#help").innerText();
        if (inPanel) await page.locator("#more-toggle").tap();
        assert.match(help, /Касания: .*полосе клавиш/, help);
        assert.doesNotMatch(help, /F11|F12|Tab|Alt/, help);
        for (const name of [...kStripNames, "{F1}"]) {
          const key = stripKey(page, name);
          const box = await key.boundingBox();
          assert.ok(box && box.width >= 44 && box.height >= 44, `the key ${name}: ${JSON.stringify(box)}`);
          assert.ok((await key.getAttribute("aria-label"))?.length > 0, `the key ${name} has a name`);
        }
        assert.deepEqual(await page.locator("#keys button").evaluateAll(keys => keys.map(key => key.dataset.key)).then(k => k.sort()),
                         [...kStripNames, "{F1}"].sort(), "the strip holds these keys, the help's, and no others");
        const { end } = await checkTapSession(page, errors, kWaterTaps);
        assert.equal(end.results.length, 2, "one result");
        assert.match(end.results[1], /,71\.93,9\.177,/);
      } finally {
        await context.close();
      }
    });

  // Fullscreen on a touch screen takes the strip with the picture: the digits stay in reach.
  for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }])
    test(`at ${viewport.width} x ${viewport.height} with touch fullscreen keeps the strip of keys with the picture`, async () => {
      const { context, page, errors } = await touchPage({ viewport });
      try {
        await untilWait(page, 1);
        await page.getByRole("button", { name: "Во весь экран" }).tap();
        await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: kWaitTimeoutMs });
        const seen = await page.evaluate(() => {
          const full = document.fullscreenElement;
          const box = id => document.getElementById(id).getBoundingClientRect().toJSON();
          return { holdsKeys: full.contains(document.getElementById("keys")),
                   holdsPicture: full.contains(document.getElementById("screen")),
                   keysShown: document.getElementById("keys").checkVisibility(), keys: box("keys"), canvas: box("screen"),
                   width: window.innerWidth, height: window.innerHeight };
        });
        assert.ok(seen.holdsKeys && seen.holdsPicture && seen.keysShown, JSON.stringify(seen));
        for (const part of [seen.keys, seen.canvas])
          assert.ok(part.left >= 0 && part.top >= 0 && part.right <= seen.width + 1 && part.bottom <= seen.height + 1,
                    `on the screen: ${JSON.stringify(part)}`);
        if (viewport.width > viewport.height) assert.ok(seen.keys.left >= seen.canvas.right - 1, "the strip beside the picture");
        else assert.ok(seen.keys.top >= seen.canvas.bottom - 1, "the strip below the picture");
        // A key of the strip still types.
        await stripKey(page, "{Space}").tap();
        await untilWait(page, 2);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });

  // A phone's header: one compact row, the rest in its panel; the picture does not move when a result's buttons come.
  for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }])
    test(`at ${viewport.width} x ${viewport.height} with touch the header is one row of at most 12 % and nothing moves at a result`,
      async () => {
        const { context, page, errors } = await touchPage({ viewport });
        try {
          await untilWait(page, 1);
          const measure = () => page.evaluate(() => {
            const box = element => element.getBoundingClientRect().toJSON();
            return { header: box(document.querySelector("header")), canvas: box(document.getElementById("screen")),
                     row: [...document.querySelectorAll("header > button")].filter(b => b.checkVisibility())
                       .map(b => ({ id: b.id, ...box(b) })) };
          });
          const before = await measure();
          assert.ok(before.header.height <= 0.12 * viewport.height, `the header: ${before.header.height} px`);
          assert.deepEqual(before.row.map(b => b.id), ["more-toggle", "fullscreen", "report", "keys-toggle"]);
          assert.equal(new Set(before.row.map(b => Math.round(b.top))).size, 1, "one row");
          for (const id of ["pupil", "temperature", "palette", "shot"])
            assert.equal(await page.locator(`#${id}`).isVisible(), false, `${id} in the closed panel`);
          await page.locator("#more-toggle").tap();
          for (const id of ["pupil", "temperature", "palette", "shot"])
            assert.equal(await page.locator(`#${id}`).isVisible(), true, `${id} in the open panel`);
          assert.equal(await page.locator("#more-toggle").getAttribute("aria-expanded"), "true");
          await page.locator("#more-toggle").tap();
          assert.equal(await page.locator("#pupil").isVisible(), false, "closed again");
          await page.locator("#screen").focus();
          const water = "  {Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}";
          await typeSession(page, playwrightKeys(water));
          assert.equal(await page.locator("#report").isVisible(), true, "the report's button after the result");
          const after = await measure();
          assert.deepEqual(after.canvas, before.canvas, "the picture where it was");
          assert.deepEqual(after.header, before.header, "the header as it was");
          assert.deepEqual(errors, []);
        } finally {
          await context.close();
        }
      });

  // On each screen a tap, then a key to show where it left the program.
  const kToTable = "{Click:5,5}{Click:5,5}{Click:10,30}";
  const kQuestion = kToTable + "500{Click:8,61}";
  const cases = [
    { name: "a menu item", script: "{Click:5,5}{Click:5,5}{Click:9,22}" },
    { name: "the menu far from its items types nothing", script: "{Click:5,5}{Click:5,5}{Miss:20,30}{Down}" },
    { name: "a table cell", script: kToTable + "12{Click:6,50}3" },
    { name: "the table far from its cells types nothing", script: kToTable + "7{Miss:15,10}8" },
    { name: "the button", script: kToTable + "{Click:4,41}2{Click:9,60}" },
    { name: "a range question's Y", script: kQuestion + "{Click:25,39}" },
    { name: "a range question's N", script: kQuestion + "{Click:25,41}" },
  ];
  for (const c of cases)
    test(`a tap on ${c.name} gives the screen of the click headless`, async () => {
      const { context, page, errors } = await touchPage({ viewport: { width: 390, height: 844 } });
      try {
        await checkTapSession(page, errors, c.script);
      } finally {
        await context.close();
      }
    });

  // Fingers have no F1: the strip's opens the help panel, and a tap on a key of the strip closes it.
  test("the strip's F1 opens the help panel over the picture, and the next key of the strip closes it untyped", async () => {
    const menu = nativeRun("  ");
    const { context, page, errors } = await touchPage({ viewport: { width: 390, height: 844 } });
    try {
      await typeSession(page, playwrightKeys("  "));
      await page.waitForFunction(() => !window.stStatus.overlay && !window.stStatus.framePending, null,
                                 { timeout: kWaitTimeoutMs });
      const waits = (await status(page)).waits;
      await stripKey(page, "{F1}").tap();
      await page.waitForFunction(() => window.stStatus.overlay && !window.stStatus.framePending, null,
                                 { timeout: kWaitTimeoutMs });
      assert.match(await page.locator("#announcement").textContent(), /выбрать пункт/, "the panel's words");
      await stripKey(page, "{Down}").tap();
      assert.equal((await differingPixels(page, menu.screenshot)).differing, 0, "closed, and the Down not typed");
      assert.equal((await status(page)).waits, waits, "no key wait ended");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("every key of the strip types its key as the keyboard does", async () => {
    const script = "{Space}{Space}{Down}{Down}{Enter}1234567890.{Left}{Left}{Backspace}{Delete}{Right}{Enter}" +
                   "{Left}{Up}{Down}{Down}{Enter}Y{Down}{Down}{Enter}NNNN";
    assert.deepEqual([...new Set(tapSteps(script).map(step => step.key))].sort(), [...kStripNames].sort());
    const { context, page, errors } = await touchPage({ viewport: { width: 390, height: 844 } });
    try {
      const { native } = await checkTapSession(page, errors, script);
      assert.equal(native.resultLines.length, 2, "a verdict natively");
    } finally {
      await context.close();
    }
  });

  test("with a mouse the strip is hidden until its button shows it, and a click on the picture types as a tap", async () => {
    const { page, errors } = await openPage(`${server.url}?speed=max`, { viewport: { width: 1280, height: 800 } });
    try {
      await untilWait(page, 1);
      const toggle = page.getByRole("button", { name: "Клавиши", exact: true });
      assert.equal(await page.locator("#keys").isVisible(), false, "a fine pointer: no strip");
      await toggle.click();
      assert.equal(await page.locator("#keys").isVisible(), true, "shown by the button");
      assert.equal(await toggle.getAttribute("aria-pressed"), "true");
      await page.getByRole("button", { name: "Пробел" }).click();
      await untilWait(page, 2);
      await toggle.click();
      assert.equal(await page.locator("#keys").isVisible(), false, "and hidden again");
      const native = nativeRun("  {Click:10,30}");
      await page.keyboard.press(" ");
      await untilWait(page, 3);
      const { x, y } = await cellCentre(page, 10, 30);
      await page.mouse.click(x, y);
      await untilWait(page, 4);
      const compared = await differingPixels(page, native.screenshot);
      assert.equal(compared.differing, 0, `differing pixels, the first at ${JSON.stringify(compared.first)}`);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});

// --- a fingertip's reach: a tap beside a place types as a tap on it ---

// The places a tap means something on each screen, as text cells (rows and columns inclusive).
const kMenuPlaces = [8, 9, 10, 11].map(row => ({ name: `menu item on row ${row}`, rows: [row, row], columns: [22, 50] }));
const kTablePlaces = [
  ...[4, 6].flatMap(row => [1, 2, 3, 4].map(k => ({
    name: `${row === 4 ? "value" : "error"} ${k}`, rows: [row, row], columns: [10 * k + 17, 10 * k + 25] }))),
  { name: "the button", rows: [8, 9], columns: [57, 65] },
];
const kAnswerPlaces = [{ name: "Y", rows: [25, 25], columns: [39, 39] }, { name: "N", rows: [25, 25], columns: [41, 41] }];
const kReachCss = 22;

// A place's box in CSS pixels, from the canvas's box.
function placeBox(canvas, place) {
  const cellWidth = canvas.width / 80, cellHeight = canvas.height / 25;
  return { left: canvas.x + (place.columns[0] - 1) * cellWidth, right: canvas.x + place.columns[1] * cellWidth,
           top: canvas.y + (place.rows[0] - 1) * cellHeight, bottom: canvas.y + place.rows[1] * cellHeight };
}
const centreOf = box => ({ x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2 });
function distanceTo(box, { x, y }) {
  const dx = Math.max(box.left - x, 0, x - box.right), dy = Math.max(box.top - y, 0, y - box.bottom);
  return Math.hypot(dx, dy);
}

// A small seeded generator: the same points on every run.
function pointsGenerator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

// `count` points within the reach of the place's centre, on the picture, and nearer the place than any other
// by more than a pixel (where two are nearly as near, a tap is not told which was meant).
function pointsNear(canvas, places, place, count, random) {
  const own = placeBox(canvas, place), centre = centreOf(own);
  const others = places.filter(other => other !== place).map(other => placeBox(canvas, other));
  const points = [];
  while (points.length < count) {
    const angle = 2 * Math.PI * random(), radius = kReachCss * Math.sqrt(random());
    const point = { x: centre.x + radius * Math.cos(angle), y: centre.y + radius * Math.sin(angle) };
    const onPicture = point.x >= canvas.x && point.y >= canvas.y && point.x < canvas.x + canvas.width &&
                      point.y < canvas.y + canvas.height;
    const mine = distanceTo(own, point);
    if (onPicture && others.every(box => distanceTo(box, point) > mine + 1.5)) points.push(point);
  }
  return points;
}

const keysOfPoint = (page, { x, y }) => page.evaluate(([x, y]) => window.stPointKeys(x, y), [x, y]);

// Every place of the screen: its centre types something, and 60 points around it type the same.
async function checkPlacesReach(page, places, seed) {
  const canvas = await page.locator("#screen").boundingBox();
  const random = pointsGenerator(seed);
  for (const place of places) {
    const centred = await keysOfPoint(page, centreOf(placeBox(canvas, place)));
    assert.notEqual(centred, "", `a centred tap on ${place.name} types something`);
    for (const point of pointsNear(canvas, places, place, 60, random))
      assert.equal(await keysOfPoint(page, point), centred, `${place.name} from ${JSON.stringify(point)}`);
  }
}

// The point halfway between two places' boxes, along the line between their nearest edges.
function halfway(canvas, a, b) {
  const boxA = placeBox(canvas, a), boxB = placeBox(canvas, b);
  if (boxA.right <= boxB.left) return { x: (boxA.right + boxB.left) / 2, y: (boxA.top + boxA.bottom) / 2 };
  return { x: (boxA.left + boxA.right) / 2, y: (boxA.bottom + boxB.top) / 2 };
}

describe("a fingertip's reach", () => {
  const kToTable = "  {Down}{Down}{Enter}";
  const screens = [
    { name: "the menu", keys: "  ", places: kMenuPlaces, equal: [] },
    { name: "the table", keys: kToTable + "12", places: kTablePlaces,
      equal: [[0, 1], [1, 2], [2, 3], [4, 5], [6, 7], [0, 4], [3, 7], [7, 8]] },
    { name: "a range question", keys: kToTable + "500{Down}{Down}{Enter}", places: kAnswerPlaces, equal: [[0, 1]] },
  ];
  for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }])
    test(`at ${viewport.width} x ${viewport.height} with touch every place is hit from around it, and halfway types nothing`,
      async () => {
        const { context, page, errors } = await touchPage({ viewport });
        try {
          for (const [i, screen] of screens.entries()) {
            if (i > 0) await page.reload();
            await untilWait(page, 1);
            await typeSession(page, playwrightKeys(screen.keys));
            await checkPlacesReach(page, screen.places, 1000 * viewport.width + i);
            const canvas = await page.locator("#screen").boundingBox();
            for (const [a, b] of screen.equal) {
              const point = halfway(canvas, screen.places[a], screen.places[b]);
              assert.equal(await keysOfPoint(page, point), "",
                           `halfway between ${screen.places[a].name} and ${screen.places[b].name} types nothing`);
            }
          }
          assert.deepEqual(errors, []);
        } finally {
          await context.close();
        }
      });

  // Real taps: each tap of the water's session beside its place (over the border rows, in the gap before a
  // cell), and a tap halfway between two cells, which types nothing; the end as natively by centred clicks.
  test("at 390 x 844 the water's table by taps beside each place ends as natively", async () => {
    const { context, page, errors } = await touchPage({ viewport: { width: 390, height: 844 } });
    try {
      // In CSS pixels from each centre, in the order of the session's taps: the title, the topic, the menu, the
      // four values, the four errors, the button. Rows are 11.7 px high, columns 4.9 px wide.
      const offsets = [[0, 8], [-24, 0], [0, 0], [0, 8], [-23, 0], [0, -8], [0, -8], [0, 8], [0, 8], [0, 8], [0, -8]];
      let taps = 0;
      const beside = async ({ x, y }) => {
        const [dx, dy] = offsets[taps++];
        await page.touchscreen.tap(x + dx, y + dy);
      };
      const native = nativeRun(kWaterTaps, ["--pupil", kSessionPupil]);
      await untilWait(page, 1);
      await namePupil(page);
      const end = await tapSession(page, kWaterTaps, beside);
      assert.equal(taps, offsets.length, "every tap beside its place");
      assert.deepEqual(end.results.slice(1).map(afterTheDate), native.resultLines.slice(1).map(afterTheDate));
      // Past the result, halfway between the first two values: nothing typed, so the 5 goes where the cursor was.
      const afterResult = nativeRun(kWaterTaps + " 5");
      await stripKey(page, "{Space}").tap();
      const waits = (await untilWait(page, end.waits + 1)).waits;
      const canvas = await page.locator("#screen").boundingBox();
      const { x, y } = halfway(canvas, kTablePlaces[0], kTablePlaces[1]);
      await page.touchscreen.tap(x, y);
      await stripKey(page, "5").tap();
      await untilWait(page, waits + 1);
      assert.equal((await differingPixels(page, afterResult.screenshot)).differing, 0, "the 5 where the cursor was");
      assert.equal((await status(page)).waits, waits + 1, "only the 5 made a wait");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // Two fingers zoom the picture to twice its size; a tap then still types its cell's keys. Headless Chromium
  // here carries out no synthesized pinch (Input.synthesizePinchGesture leaves the scale at 1), so the zoom is
  // set as a pinch leaves it: the visual viewport's scale, over the same layout.
  test("pinch-zoomed to 2x at 390 x 844, a tap still hits the right cell", async () => {
    const { context, page, errors } = await touchPage({ viewport: { width: 390, height: 844 } });
    try {
      const native = nativeRun("  {Down}{Down}{Enter}12{Click:6,31}3");
      await typeSession(page, playwrightKeys("  {Down}{Down}{Enter}12"));
      const waits = (await status(page)).waits;
      const session = await context.newCDPSession(page);
      await session.send("Emulation.setPageScaleFactor", { pageScaleFactor: 2 });
      await page.waitForFunction(() => Math.abs(window.visualViewport.scale - 2) < 0.05, null, { timeout: kWaitTimeoutMs });
      // The touch is given in the page's CSS pixels; the browser takes it through the zoom.
      const { x, y } = await cellCentre(page, 6, 31);
      await page.touchscreen.tap(x, y);
      await untilWait(page, waits + 1);
      await typeSession(page, playwrightKeys("3"), waits);
      assert.equal((await differingPixels(page, native.screenshot)).differing, 0, "the cell's digit where natively");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

// 200 % zoom as the browser does it: a 1280 x 800 window at 200 % has a
// viewport of 640 x 400 CSS pixels at two device pixels each.
describe("any screen: nothing wider than it, every button in reach", () => {
  const screens = [
    { name: "a 360 x 740 phone", options: { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true } },
    { name: "a 390 x 844 phone", options: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true } },
    { name: "an 844 x 390 phone in landscape", options: { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true },
      usesHeight: true, keysBeside: true },
    { name: "a 1024 x 768 tablet", options: { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true } },
    { name: "1280 x 800 at 200 %", options: { viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 }, showKeys: true,
      keysBeside: true },
    { name: "a 360 x 740 phone at 200 %", options: { viewport: { width: 180, height: 370 }, deviceScaleFactor: 4,
                                                       hasTouch: true, isMobile: true } },
  ];
  for (const screen of screens)
    test(screen.name, async () => {
      const context = await browser.newContext(screen.options);
      try {
        const { page, errors } = await openInContext(context, `${server.url}?speed=max`);
        await untilWait(page, 1);
        if (screen.showKeys) await page.getByRole("button", { name: "Клавиши", exact: true }).click();
        // The stage follows the header's lines and the strip: the picture placed anew.
        await page.waitForFunction(() => {
          const stage = document.getElementById("stage").getBoundingClientRect();
          const box = document.getElementById("screen").getBoundingClientRect();
          return Math.abs(box.width - stage.width + 10) < 1 || Math.abs(box.height - stage.height + 10) < 1;
        }, null, { timeout: kWaitTimeoutMs });
        const seen = await page.evaluate(() => {
          const box = element => element.getBoundingClientRect().toJSON();
          return {
            width: window.innerWidth, height: window.innerHeight, scrollWidth: document.documentElement.scrollWidth,
            bodyScrollWidth: document.body.scrollWidth, scrollHeight: document.documentElement.scrollHeight,
            buttons: [...document.querySelectorAll("button")].filter(b => b.checkVisibility())
              .map(b => ({ name: b.textContent, ...box(b) })),
            canvas: box(document.getElementById("screen")), stage: box(document.getElementById("stage")),
            keys: document.getElementById("keys").checkVisibility() ? box(document.getElementById("keys")) : null,
          };
        });
        // The screen's own width: a mobile browser widens its layout viewport (innerWidth) to what overflows.
        const width = screen.options.viewport.width;
        assert.equal(seen.width, width, "the layout viewport is the screen's width");
        assert.ok(seen.scrollWidth <= width && seen.bodyScrollWidth <= width,
                  `no horizontal scrolling: ${seen.scrollWidth}, ${seen.bodyScrollWidth} in ${width}`);
        assert.ok(seen.buttons.length >= 3);
        for (const b of seen.buttons)
          assert.ok(b.left >= 0 && b.right <= width && b.top >= 0 && b.bottom <= seen.scrollHeight,
                    `the button ${b.name} in reach: ${JSON.stringify(b)}`);
        assert.ok(seen.keys, "the strip is shown");
        if (seen.height > seen.width) {
          assert.ok(Math.abs(seen.canvas.width - (width - 2 * kRingRoom)) < 1,
                    `the picture takes the full width but the focus ring's frame: ${seen.canvas.width}`);
          assert.ok(seen.keys.top >= seen.canvas.bottom - 1, "the strip below the picture");
        } else {
          // As large as the screen's height leaves it: no scrolling to see it whole.
          assert.ok(seen.stage.bottom <= seen.height + 1, "the picture within the screen's height");
          assert.ok(Math.abs(seen.canvas.height - (seen.stage.height - 2 * kRingRoom)) < 1 ||
                    Math.abs(seen.canvas.width - (seen.stage.width - 2 * kRingRoom)) < 1,
                    "the picture as large as its stage");
          if (screen.usesHeight)
            assert.ok(Math.abs(seen.canvas.height - (seen.stage.height - 2 * kRingRoom)) < 1, "the picture uses the height");
          if (screen.keysBeside) assert.ok(seen.keys.left >= seen.canvas.right - 1, "the strip beside the picture");
          else assert.ok(seen.keys.top >= seen.canvas.bottom - 1, "the strip below the picture");
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
});

// --- the keyboard's focus ring round the picture ---

// The pixels of two PNGs of one size, in the page: where they differ, as [x, y], and the colour at each.
function differingPoints(page, firstPng, secondPng) {
  return page.evaluate(async ([first, second]) => {
    const pixelsOf = async base64 => {
      const image = new Image();
      image.src = "data:image/png;base64," + base64;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d", { willReadFrequently: true });
      context.drawImage(image, 0, 0);
      return { width: image.width, data: context.getImageData(0, 0, image.width, image.height).data };
    };
    const [a, b] = [await pixelsOf(first), await pixelsOf(second)];
    const points = [];
    for (let i = 0; i < a.data.length; i += 4)
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2])
        points.push({ x: (i / 4) % a.width, y: Math.floor(i / 4 / a.width), rgb: [b.data[i], b.data[i + 1], b.data[i + 2]] });
    return points;
  }, [firstPng.toString("base64"), secondPng.toString("base64")]);
}

describe("the keyboard's focus ring", () => {
  for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }])
    test(`at ${viewport.width} x ${viewport.height} the ring stands wholly outside the picture and covers none of it`, async () => {
      const { page, errors } = await openPage(`${server.url}?speed=max`, { viewport, deviceScaleFactor: 1 });
      try {
        await typeSession(page, playwrightKeys("  "));
        await page.waitForFunction(() => !window.stStatus.overlay && !window.stStatus.framePending, null,
                                   { timeout: kWaitTimeoutMs });
        const box = await page.locator("#screen").boundingBox();
        const clip = { x: box.x - kRingRoom, y: box.y - kRingRoom, width: box.width + 2 * kRingRoom,
                       height: box.height + 2 * kRingRoom };
        await page.locator("#screen").focus();
        const focused = await page.screenshot({ clip });
        await page.locator("#screen").evaluate(canvas => canvas.blur());
        const blurred = await page.screenshot({ clip });
        const ring = await differingPoints(page, blurred, focused);
        assert.ok(ring.length > 0, "the focus shows a ring");
        const inside = ring.filter(({ x, y }) => x >= kRingRoom && y >= kRingRoom && x < kRingRoom + box.width &&
                                                 y < kRingRoom + box.height);
        assert.deepEqual(inside.slice(0, 5), [], "the ring covers no pixel of the picture");
        // All round: on each side of the picture.
        const sides = [ring.some(p => p.x < kRingRoom), ring.some(p => p.y < kRingRoom),
                       ring.some(p => p.x >= kRingRoom + box.width), ring.some(p => p.y >= kRingRoom + box.height)];
        assert.deepEqual(sides, [true, true, true, true], "the ring on all four sides");
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    });
});

// --- the page for the keyboard alone and for screen readers ---

// The screen's rows as words, by the page's rules, from the native program's UTF-8 text of the same screen:
// Latin look-alikes in a word with a Cyrillic letter read as Cyrillic, the house as a delta, a run of box
// drawing one blank, trailing blanks trimmed, empty rows left out.
const kLookAlikes = { A: "А", a: "а", B: "В", C: "С", c: "с", E: "Е", e: "е", H: "Н", K: "К", M: "М", O: "О", o: "о",
                      P: "Р", p: "р", T: "Т", X: "Х", x: "х", y: "у" };
const kBoxDrawing = /[░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀]+/g;
const readable = text => text.replaceAll("\u00a0", " ").replaceAll("⌂", "Δ").replace(kBoxDrawing, " ")
  .replace(/[A-Za-z\u0400-\u04ff]+/g, word => /[\u0400-\u04ff]/.test(word)
    ? [...word].map(c => kLookAlikes[c] ?? c).join("") : word)
  .trimEnd();
// On the table the value and error rows are read cell by cell: the row's heading, then each cell by its quantity,
// "пусто" for an empty one, a number with its decimal comma.
const kQuantities = ["m", "ΔX", "L", "ΔX'"];
const spoken = shown => shown.replace(/^(-?)[.,]/, "$10,").replaceAll(".", ",");
function tableRowWords(row) {
  const cells = [...row];
  const span = (from, length) => readable(cells.slice(from - 1, from - 1 + length).join("")).trim();
  const words = kQuantities.map((quantity, k) => `${quantity}: ${span(10 * (k + 1) + 17, 9) || "пусто"}`)
    .map(words => words.endsWith("пусто") ? words : words.replace(/: (.*)$/, (_, n) => `: ${spoken(n)}`));
  return `${span(13, 13)}: ${words.join(", ")}`;
}
function screenWords(text) {
  const rows = text.split("\n").slice(0, 25);
  const table = readable(rows[1] ?? "").includes("Обозначение");
  return rows.map((row, i) => table && (i === 3 || i === 5) ? tableRowWords(row) : readable(row))
    .filter(row => row !== "");
}

// The native text of the screen at every key wait of a run: the shot before each key, and the last screen.
function nativeTexts(script) {
  const dir = path.join(scratch, String(++runs));
  const text = `${dir}.txt`;
  const result = spawnSync(program, ["--headless", "--keys", script, "--shots", dir, "--text", text, "--results", "none"]);
  assert.ok(result.status === 0 || result.status === 3, `native run failed: ${result.stderr}`);
  const shots = readdirSync(dir).filter(name => name.endsWith(".txt")).sort()
    .map(name => readFileSync(path.join(dir, name), "utf8"));
  return result.status === 3 ? [...shots, readFileSync(text, "utf8")] : shots;
}

// What a screen reader finds on the page now.
const readerView = page => page.evaluate(() => {
  const canvas = document.getElementById("screen");
  const described = canvas.getAttribute("aria-describedby");
  return {
    rows: [...document.querySelectorAll("#screen-text p")].map(p => p.textContent),
    announcement: document.getElementById("announcement").textContent,
    label: canvas.getAttribute("aria-label"),
    description: described ? document.getElementById(described).textContent : null,
  };
});

// Types each key once the program waits for it, as typeSession does, and keeps what a reader finds at each wait.
async function readerSession(page, keys) {
  const devtools = await page.context().newCDPSession(page);
  const seen = [];
  for (let i = 0; i <= keys.length; ++i) {
    const now = await untilWait(page, i + 1);
    seen.push(await readerView(page));
    if (now.ended) break;
    if (i < keys.length) await pressKey(page, devtools, keys[i]);
  }
  return seen;
}

async function pageInContext(options = {}) {
  const context = await browser.newContext({ viewport: { width: 1600, height: 1000 }, locale: kLocale, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  await page.goto(`${server.url}?speed=max`);
  return { context, page, errors };
}

const focusedId = page => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

describe("the page for the keyboard alone and for screen readers", () => {
  test("at every key wait of the tour the screen's words, what changed and the picture's name", async () => {
    const tour = seedSessions(path.join(root, "fuzz/seed_sessions.h")).find(s => s.name === "tour");
    const native = nativeTexts(tour.script);
    const { context, page, errors } = await pageInContext();
    try {
      const seen = await readerSession(page, playwrightKeys(tour.script));
      const end = await status(page);
      assert.equal(end.ended, true, "the tour ends the program");
      // The last wait's view is the end's: the closing picture, which waits for no key.
      const waits = seen.slice(0, -1);
      assert.equal(waits.length, native.length, "a view at every wait");
      waits.forEach((view, i) => assert.deepEqual(view.rows, screenWords(native[i]), `the rows at wait ${i + 1}`));
      for (let i = 1; i < waits.length; ++i)
        if (JSON.stringify(waits[i].rows) !== JSON.stringify(waits[i - 1].rows))
          assert.notEqual(waits[i].announcement, "", `the rows changed at wait ${i + 1}: something is told`);
      const told = waits.map(view => view.announcement);
      assert.equal(told[0], "Заставка: доска с темой работы\nНажмите пробел.");
      assert.equal(told[2], "Меню\nПункт меню: Описание выполнения работы");
      assert.ok(told.includes("Таблица измерений\nm, значение: пусто"), told.join(" | "));
      assert.ok(told.includes("Кнопка КОНЕЦ ВВОДА"), told.join(" | "));
      assert.ok(told.some(t => t.startsWith("Таблица измерений: результат\nНельзя ничего сказать о")), told.join(" | "));
      // The title and the pictures: named and described; the text screens: named, no description.
      const pictures = waits.filter(view => view.label.startsWith("Рисунок "));
      assert.deepEqual(pictures.map(view => view.label.slice(0, 14)),
                       [1, 2, 3, 4, 5, 6, 7].map(n => `Рисунок ${n} из 7`));
      for (const view of [waits[0], ...pictures]) assert.ok(view.description?.length > 40, `${view.label} described`);
      for (const view of waits.filter(v => ["Меню", "Описание выполнения работы", "Таблица измерений"].includes(v.label)))
        assert.equal(view.description, null, `${view.label} is text, not a picture`);
      const last = seen.at(-1);
      assert.equal(last.label, "Конец работы");
      assert.ok(last.description.includes("END"));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // The other seed sessions: the rows at every wait, and something told whenever they changed.
  for (const session of seedSessions(path.join(root, "fuzz/seed_sessions.h")).filter(s => s.name !== "tour"))
    test(`at every key wait of seed session ${session.name} the screen's words, and what changed is told`, async () => {
      const native = nativeTexts(session.script);
      const { context, page, errors } = await pageInContext();
      try {
        const seen = await readerSession(page, playwrightKeys(session.script));
        const waits = (await status(page)).ended ? seen.slice(0, -1) : seen;
        assert.equal(waits.length, native.length, "a view at every wait");
        waits.forEach((view, i) => assert.deepEqual(view.rows, screenWords(native[i]), `the rows at wait ${i + 1}`));
        for (let i = 1; i < waits.length; ++i)
          if (JSON.stringify(waits[i].rows) !== JSON.stringify(waits[i - 1].rows))
            assert.notEqual(waits[i].announcement, "", `the rows changed at wait ${i + 1}: something is told`);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });

  // The accessibility tree as Chromium gives it to a screen reader: the picture a place that takes the keys,
  // named by its screen, described once; every cell of the table's rows said, an empty one as пусто.
  test("the accessibility tree: the picture an application that takes the keys, each text once, empty cells named", async () => {
    const { context, page, errors } = await pageInContext();
    try {
      const devtools = await context.newCDPSession(page);
      const tree = async () => (await devtools.send("Accessibility.getFullAXTree")).nodes.filter(node => !node.ignored);
      const texts = nodes => nodes.filter(node => node.role?.value === "StaticText").map(node => node.name?.value ?? "");
      const pictureNode = nodes => nodes.find(node => node.role?.value === "application");
      // The title: a picture with its description.
      await untilWait(page, 1);
      let nodes = await tree();
      let picture = pictureNode(nodes);
      assert.ok(picture, "the picture is an application");
      const property = (node, name) => node.properties?.find(p => p.name === name)?.value?.value;
      // Chromium's tree holds the role's description (its CDP gives the value's UTF-8 bytes as Latin-1): the words
      // are the attribute's.
      assert.ok(property(picture, "roledescription"), "the role described");
      assert.equal(await page.locator("#screen").getAttribute("aria-roledescription"), "экран программы");
      assert.equal(property(picture, "focusable"), true);
      const description = picture.description?.value ?? "";
      assert.ok(description.length > 40, `the title described: ${description}`);
      assert.equal(texts(nodes).filter(text => text === description).length, 0,
                   "the description is read with the picture, not again as text");
      // The table with m erased: each row's cells by name.
      await typeSession(page, playwrightKeys("  {Down}{Down}{Enter}5{Backspace}{Enter}1.1{Enter}15{Enter}5"));
      nodes = await tree();
      const rows = texts(nodes);
      assert.ok(rows.includes("Значение: m: пусто, ΔX: 1,1, L: 15, ΔX': 5"), rows.join(" | "));
      assert.ok(rows.includes("ΔА (Δи + Δо): m: пусто, ΔX: пусто, L: пусто, ΔX': пусто"), rows.join(" | "));
      // No row's text twice in the tree, and none in the live region as well.
      const rowTexts = rows.filter(text => text.trim() !== "");
      const twice = rowTexts.filter((text, i) => rowTexts.indexOf(text) !== i);
      assert.deepEqual(twice, [], "no text exposed twice");
      picture = pictureNode(nodes);
      assert.equal(picture.name?.value, "Таблица измерений");
      assert.equal(picture.description?.value ?? "", "", "the table is text: no description");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("no WCAG 2.1 A or AA violation on the title, the menu, the text, a picture, the table, a question and a result", async () => {
    const { context, page, errors } = await pageInContext();
    // Each screen after the keys before it.
    const screens = [
      { name: "the title", keys: "" }, { name: "the menu", keys: "  " }, { name: "the text description", keys: "{Enter}" },
      { name: "a picture", keys: " {Down}{Enter}" }, { name: "the table", keys: "       {Down}{Down}{Enter}" },
      { name: "a range question", keys: "250{Down}{Down}{Enter}" }, { name: "the result", keys: "NnNn" },
    ];
    try {
      let typed = 0;
      for (const screen of screens) {
        const keys = playwrightKeys(screen.keys);
        await typeSession(page, keys, typed);
        typed += keys.length;
        const results = await new AxeBuilder({ page }).withTags(["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]).analyze();
        assert.deepEqual(results.violations.map(v => `${v.id}: ${v.nodes.map(n => n.target).join(", ")}`), [], screen.name);
        assert.ok(results.passes.length > 0, "axe looked at the page");
      }
      assert.match((await readerView(page)).label, /результат/);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("Tab goes round the picture and every visible button, Enter and Space press them, keys on the picture are the program's", async () => {
    const { context, page, errors } = await pageInContext({ acceptDownloads: true });
    try {
      await untilWait(page, 1);
      assert.equal(await focusedId(page), "screen", "the keyboard starts on the picture");
      // Round once: Tab from the picture back to it, the first Tab to the first button, never out of the page.
      const order = [];
      for (let i = 0; i < 10 && (order.length === 0 || order.at(-1) !== "screen"); ++i) {
        await page.keyboard.press("Tab");
        order.push(await focusedId(page));
      }
      const visible = await page.evaluate(() => [...document.querySelectorAll("button, input")]
        .filter(b => b.checkVisibility({ visibilityProperty: true })).map(b => b.id));
      assert.deepEqual(order.filter(id => id !== "screen"), visible, "each visible button and field once, in order");
      assert.equal(order[0], visible[0], "the first Tab from the picture goes to the first button");
      assert.ok(!order.includes("results") && !order.includes("again"), "hidden buttons are not in the round");
      assert.equal((await status(page)).waits, 1, "Tab typed nothing into the program");
      // Shift+Tab goes back.
      await page.keyboard.press("Shift+Tab");
      assert.equal(await focusedId(page), visible.at(-1));
      await page.keyboard.press("Shift+Tab");
      assert.equal(await focusedId(page), visible.at(-2));

      // Enter on the screenshot button saves a PNG, and the focus stays on it; nothing reaches the program.
      await page.locator("#shot").focus();
      const [download] = await Promise.all([page.waitForEvent("download", { timeout: kWaitTimeoutMs }), page.keyboard.press("Enter")]);
      assert.match(download.suggestedFilename(), /^surface-tension-\d{8}-\d{6}\.png$/);
      assert.equal(readFileSync(await download.path()).subarray(1, 4).toString(), "PNG");
      assert.equal(await focusedId(page), "shot");
      // Space on the keys button shows the strip, whose keys join the round.
      await page.locator("#keys-toggle").focus();
      await page.keyboard.press(" ");
      assert.equal(await page.locator("#keys-toggle").getAttribute("aria-pressed"), "true");
      await page.keyboard.press("Tab");
      assert.equal(await focusedId(page), "screen");
      await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement.dataset.key), "{Space}", "the strip's first key");
      // Enter on a strip key types its key: the title's space bar.
      await page.keyboard.press("Enter");
      await untilWait(page, 2);
      assert.equal((await status(page)).waits, 2, "the strip's key was typed once");
      assert.equal(await page.evaluate(() => document.activeElement.dataset.key), "{Space}");
      // Back on the picture, the keys are the program's: the space bar opens the menu, an arrow moves in it.
      await page.locator("#screen").focus();
      await page.keyboard.press(" ");
      await untilWait(page, 3);
      await page.keyboard.press("ArrowDown");
      await untilWait(page, 4);
      assert.equal((await readerView(page)).announcement, "Пункт меню: Графическое описание работы");
      assert.equal(await focusedId(page), "screen");
      // The focus ring shows on the picture and on a button.
      const ring = id => page.evaluate(id => getComputedStyle(document.getElementById(id)).outlineStyle, id);
      assert.equal(await ring("screen"), "solid");
      await page.locator("#shot").focus();
      assert.equal(await ring("shot"), "solid");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("the help line names only keys that work: a comma is a decimal point, н and т answer the question", async () => {
    const help = /<span id="keyboard-help">([^<]*)</.exec(readFileSync(path.join(root, "host/web/index.html"), "utf8"))[1];
    assert.ok(!help.includes("Esc"), "no Esc on the help line: it does nothing anywhere");
    const kQuestion = "  {Down}{Down}{Enter}250{Down}{Down}{Enter}";
    // The page's keys, and the keys that leave the same screen natively.
    const cases = [
      { keys: "  {Down}{Down}{Enter}1,5", same: "  {Down}{Down}{Enter}1.5", told: "m, значение: 1,5" },
      { keys: kQuestion + "т", same: kQuestion + "N", told: "ΔX - слишком мало. Хотите изменить? (Y/N)" },
      { keys: kQuestion + "н", same: kQuestion + "Y", told: "Таблица измерений\nm, значение: пусто" },
    ];
    for (const c of cases) {
      const { context, page, errors } = await pageInContext();
      try {
        const last = (await readerSession(page, playwrightKeys(c.keys))).at(-1);
        assert.deepEqual(last.rows, screenWords(nativeTexts(c.same).at(-1)), c.keys);
        assert.equal(last.announcement, c.told);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    }
  });
});
