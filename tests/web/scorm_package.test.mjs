// The page as a package for a school's learning platform (scripts/scorm_zip.sh): its zip and manifest, and the
// page framed by a platform whose runtime is scorm-again's, as a pupil does the water's practical by taps.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, utimesSync, writeFileSync }
  from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serveFolder } from "./static_server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const webDir = process.env.ST_WEB_DIR ?? path.join(root, "build-web");
const zipScript = path.join(root, "scripts/scorm_zip.sh");
const schema = path.join(root, "packaging/scorm/imscp_manifest.xsd");
const version = /^project\(surface-tension VERSION ([0-9.]+)/m.exec(readFileSync(path.join(root, "CMakeLists.txt"), "utf8"))[1];

const kChromiumFlags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
const kWaitTimeoutMs = 60_000;
// A platform that frames activities of its own origin alone, as Moodle does by default.
const kPlatformHeaders = { "x-frame-options": "SAMEORIGIN", "content-security-policy": "frame-ancestors 'self'" };

let browser;
let server;
let scratch;

function run(command, args, options = {}) {
  const result = spawnSync(command, args, { encoding: "utf8", ...options });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

function makePackage(zip, more = [], env = {}) {
  const made = run(zipScript, [webDir, zip, version, ...more], { env: { ...process.env, ...env } });
  assert.equal(made.status, 0, `scorm_zip.sh failed: ${made.stderr}`);
  return zip;
}

const members = zip => run("unzip", ["-Z1", zip]).stdout.split("\n").filter(name => name !== "");
const memberText = (zip, name) => run("unzip", ["-p", zip, name]).stdout;

function unpack(zip, folder) {
  mkdirSync(folder, { recursive: true });
  assert.equal(run("unzip", ["-q", zip, "-d", folder]).status, 0);
}

// The platform's page: scorm-again's runtime as window.API, which the test watches (every read of window.API,
// every call, the data model at each commit and at the finish), and the activity in a frame, or in a window of
// its own at the button's press. Its start (the data the platform holds, the activity's address) is set by
// the test before the page loads.
const kPlatformPage = `<!doctype html>
<html lang="ru"><head><meta charset="utf-8"><title>Платформа</title><link rel="icon" href="data:,">
<script src="scorm12.js"></script><script src="platform.js"></script></head>
<body><button id="open">Открыть</button>
<iframe id="activity" title="Лабораторная работа" style="width: 1000px; height: 700px"></iframe></body></html>
`;
const kPlatformScript = `"use strict";
const start = window.stPlatformStart ?? {};
const runtime = new Scorm12API({ autocommit: false, lmsCommitUrl: false, logLevel: 5 });
runtime.loadFromJSON(start.cmi ?? {});
const watched = window.stPlatform = { reads: 0, calls: [], commits: [], finished: null };
const snapshot = () => JSON.parse(JSON.stringify(runtime.cmi));
for (const name of ["LMSInitialize", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSFinish"]) {
  const call = runtime[name].bind(runtime);
  runtime[name] = (...args) => {
    watched.calls.push([name, ...args]);
    const answer = call(...args);
    if (name === "LMSCommit") watched.commits.push(snapshot());
    if (name === "LMSFinish") watched.finished = snapshot();
    return answer;
  };
}
Object.defineProperty(window, "API", { get() { ++watched.reads; return runtime; } });
document.addEventListener("DOMContentLoaded", () => {
  if (start.popup) document.getElementById("open").addEventListener("click", () => window.open(start.activity));
  else document.getElementById("activity").src = start.activity;
});
`;

before(async () => {
  scratch = mkdtempSync(path.join(tmpdir(), "st-scorm-"));
  const site = path.join(scratch, "site");
  mkdirSync(site);
  writeFileSync(path.join(site, "index.html"), kPlatformPage);
  writeFileSync(path.join(site, "platform.js"), kPlatformScript);
  cpSync(path.join(here, "node_modules/scorm-again/dist/scorm12.js"), path.join(site, "scorm12.js"));
  unpack(makePackage(path.join(scratch, "marked.zip")), path.join(site, "marked"));
  unpack(makePackage(path.join(scratch, "unmarked.zip"), ["--score", "none"]), path.join(site, "unmarked"));
  // The ordinary page on the same site, for the platform to be found (or not) by it.
  mkdirSync(path.join(site, "page"));
  for (const name of readdirSync(webDir))
    if (statSync(path.join(webDir, name)).isFile()) cpSync(path.join(webDir, name), path.join(site, "page", name));
  server = await serveFolder(site, kPlatformHeaders);
  const chromiumPath = process.env.ST_CHROMIUM ?? run("sh", ["-c", "command -v chromium"]).stdout.trim();
  assert.ok(chromiumPath, "chromium is not on PATH (Debian's package chromium)");
  browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
                                    args: kChromiumFlags });
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

describe("the package's zip", () => {
  test("imsmanifest.xml at its root with the page's files, each listed once in it, and the adapter after page.js", () => {
    const zip = path.join(scratch, "marked.zip");
    const names = members(zip);
    assert.ok(names.includes("imsmanifest.xml"), `members: ${names}`);
    assert.ok(names.every(name => !name.includes("/")), `everything at the root: ${names}`);
    const pageFiles = readdirSync(webDir).filter(name => statSync(path.join(webDir, name)).isFile());
    assert.deepEqual(names.filter(name => name !== "imsmanifest.xml" && name !== "scorm.js").sort(), pageFiles.sort());
    assert.deepEqual(names, [...names].sort(), "members in order");
    const manifest = memberText(zip, "imsmanifest.xml");
    const listed = [...manifest.matchAll(/<file href="([^"]+)"\/>/g)].map(match => match[1]);
    assert.deepEqual(listed.sort(), names.filter(name => name !== "imsmanifest.xml").sort());
    assert.match(manifest, /<title>Поверхностное натяжение воды — лабораторная работа<\/title>/);
    assert.match(manifest, /adlcp:scormtype="sco" href="index.html"/);
    const scripts = [...memberText(zip, "index.html").matchAll(/<script src="([^"]+)"><\/script>/g)].map(m => m[1]);
    assert.deepEqual(scripts, ["page.js", "scorm.js", "surface-tension.js"]);
    assert.match(memberText(zip, "scorm.js"), /const kMarked = "raw" !== "none";/);
    assert.match(memberText(path.join(scratch, "unmarked.zip"), "scorm.js"), /const kMarked = "none" !== "none";/);
    assert.match(memberText(zip, "sw.js"), /"index\.html", "scorm\.js"/, "the service worker keeps the adapter too");
    assert.doesNotMatch(memberText(zip, "sw.js"), /"\.\/"/, "not the folder's address, which a platform does not serve");
  });

  test("the manifest passes the project's schema, which refuses each fault of a table of broken ones", () => {
    const manifest = memberText(path.join(scratch, "marked.zip"), "imsmanifest.xml");
    const check = text => {
      const file = path.join(scratch, "checked.xml");
      writeFileSync(file, text);
      return run("xmllint", ["--noout", "--schema", schema, file]);
    };
    const good = check(manifest);
    assert.equal(good.status, 0, good.stderr);
    const faults = [
      ["another edition", [/<schemaversion>1\.2</, "<schemaversion>2004 3rd Edition<"]],
      ["no metadata", [/<metadata>[\s\S]*<\/metadata>/, ""]],
      ["a resource that is not the platform's", [/ adlcp:scormtype="sco"/, ""]],
      ["a scormtype of no kind", [/adlcp:scormtype="sco"/, 'adlcp:scormtype="lesson"']],
      ["an item that names no resource of the manifest", [/identifierref="surface-tension-page"/, 'identifierref="elsewhere"']],
      ["a default organization that is none", [/default="surface-tension-course"/, 'default="surface-tension-page"']],
      ["an item without a title", [/(<item [^>]*>)\s*<title>[^<]*<\/title>/, "$1"]],
      ["an empty title", [/<title>[^<]*<\/title>/, "<title></title>"]],
      ["a file without its href", [/<file href="page\.js"\/>/, "<file/>"]],
      ["a file listed twice", [/(<file href="page\.js"\/>)/, "$1$1"]],
      ["two identifiers alike", [/identifier="surface-tension-practical"/, 'identifier="surface-tension-course"']],
      ["another element in the manifest's namespace", [/<resources>/, "<resources><extra/>"]],
    ];
    for (const [name, [pattern, replacement]] of faults) {
      const broken = manifest.replace(pattern, replacement);
      assert.notEqual(broken, manifest, `${name}: the fault was made`);
      const checked = check(broken);
      assert.notEqual(checked.status, 0, `${name}: refused`);
      assert.match(checked.stderr, /fails to validate/, name);
    }
  });

  test("the same tree makes the same bytes whatever its files' times; the time comes from SOURCE_DATE_EPOCH", () => {
    const copy = path.join(scratch, "copy");
    cpSync(webDir, copy, { recursive: true });
    for (const name of readdirSync(copy)) utimesSync(path.join(copy, name), new Date(2001, 1, 3), new Date(2001, 1, 3));
    const env = { SOURCE_DATE_EPOCH: "1767225600" };
    const first = makePackage(path.join(scratch, "first.zip"), [], env);
    const made = run(zipScript, [copy, path.join(scratch, "second.zip"), version], { env: { ...process.env, ...env } });
    assert.equal(made.status, 0, made.stderr);
    assert.deepEqual(readFileSync(path.join(scratch, "second.zip")), readFileSync(first));
    const later = makePackage(path.join(scratch, "later.zip"), [], { SOURCE_DATE_EPOCH: "1767312000" });
    assert.notDeepEqual(readFileSync(later), readFileSync(first), "another time, other bytes");
    const times = run("unzip", ["-Z", "-T", first]).stdout.split("\n").filter(line => /^-/.test(line))
      .map(line => line.split(/\s+/)[6]);
    assert.ok(times.length > 0 && times.every(time => time === times[0]), `one time for every member: ${times}`);
  });

  test("a mark but raw or none, a version not of numbers, or a folder without the page is refused", () => {
    const cases = [
      { args: [webDir, path.join(scratch, "x.zip"), version, "--score", "half"], status: 2, says: /raw or none/ },
      { args: [webDir, path.join(scratch, "x.zip"), version, "--score"], status: 2, says: /raw or none/ },
      { args: [webDir, path.join(scratch, "x.zip"), "1.0 beta"], status: 2, says: /version/ },
      { args: [scratch, path.join(scratch, "x.zip"), version], status: 1, says: /no index\.html/ },
      { args: [webDir, path.join(scratch, "x.zip")], status: 2, says: /Usage/ },
    ];
    for (const c of cases) {
      const answer = run(zipScript, c.args);
      assert.equal(answer.status, c.status, `${c.args.join(" ")}: ${answer.stderr}`);
      assert.match(answer.stderr, c.says);
    }
  });
});

// --- the page framed by the platform ---

const platformState = page => page.evaluate(() => JSON.parse(JSON.stringify(window.stPlatform)));

// The platform's page with the data it holds and the activity it frames; `context` gets a storage of its own,
// so that nothing comes back but what the platform holds.
async function openPlatform(start, shared = null) {
  const context = shared ?? await browser.newContext({ hasTouch: true, isMobile: true,
                                                       viewport: { width: 1024, height: 768 }, locale: "ru-RU" });
  const page = await context.newPage();
  const logged = [];
  const errors = [];
  page.on("console", message => logged.push(message.text()));
  page.on("pageerror", error => errors.push(error.message));
  await page.addInitScript(value => { if (window === window.top) window.stPlatformStart = value; }, start);
  await page.goto(server.url);
  return { context, page, logged, errors };
}

async function activityFrame(page) {
  const frame = await (await page.waitForSelector("#activity")).contentFrame();
  await frame.waitForFunction(() => window.stStatus?.waiting, null, { timeout: kWaitTimeoutMs });
  return frame;
}

async function untilWait(frame, count) {
  await frame.waitForFunction(n => !window.stStatus.framePending && window.stStatus.waiting && window.stStatus.waits >= n,
                              count, { timeout: kWaitTimeoutMs });
  return frame.evaluate(() => ({ ...window.stStatus, results: window.stStatus.results }));
}

// The taps of the water's practical: a tap on the picture's cell (row, column) or the strip's key, each once
// the program waits for it, as the page's own touch tests do.
const kWaterTaps = "{Click:5,5}{Click:5,5}{Click:10,30}10{Click:4,41}1.1{Click:4,51}15{Click:4,61}5" +
                   "{Click:6,31}.1{Click:6,41}.1{Click:6,51}.1{Click:6,61}.1{Click:8,61}";
async function tapSession(page, frame, taps = kWaterTaps, firstWait = 1) {
  const steps = [...taps.matchAll(/\{Click:(\d+),(\d+)\}|\{[A-Za-z]+\}|./gu)];
  let waits = firstWait;
  for (const [text, row, column] of steps) {
    await untilWait(frame, waits);
    if (row) {
      const box = await frame.locator("#screen").boundingBox();
      await page.touchscreen.tap(box.x + (Number(column) - 0.5) * box.width / 80,
                                 box.y + (Number(row) - 0.5) * box.height / 25);
    } else {
      await frame.locator(`#keys button[data-key="${text}"]`).tap();
    }
    ++waits;
  }
  return untilWait(frame, waits);
}

const untilCommits = (page, count) =>
  page.waitForFunction(n => window.stPlatform.commits.length >= n, count, { timeout: kWaitTimeoutMs });

async function reportText(context, frame) {
  const opened = context.waitForEvent("page", { timeout: kWaitTimeoutMs });
  await frame.locator("#report").tap();
  const report = await opened;
  await report.waitForLoadState();
  const text = await report.locator("body").innerText();
  await report.close();
  return text;
}

const kPlatformPupil = "Иванова, Мария";
const kMarkLine = "Оценка для платформы: 100 из 100 (результат — 60, табличное значение внутри σ ± Δσ — ещё 40).";

describe("the package on a learning platform (scorm-again's runtime)", () => {
  const cases = [
    { name: "with the mark", folder: "marked", marked: true },
    { name: "made with --score none", folder: "unmarked", marked: false },
  ];
  for (const c of cases)
    test(`${c.name}: the water's practical by taps is completed, recorded, committed, finished and comes back`, async () => {
      const first = await openPlatform({ activity: `${c.folder}/index.html?speed=max`,
                                         cmi: { core: { student_name: kPlatformPupil, student_id: "7" } } });
      let suspendData;
      let resultLines;
      try {
        const frame = await activityFrame(first.page);
        const field = frame.getByLabel("Ученик, класс");
        assert.equal(await field.inputValue(), kPlatformPupil, "the platform's name in the field");
        assert.equal(await field.isEditable(), true);
        let state = await platformState(first.page);
        assert.deepEqual(state.calls[0], ["LMSInitialize", ""]);
        assert.equal(state.commits.length, 0, "nothing committed before a result");

        const end = await tapSession(first.page, frame);
        assert.equal(end.results.length, 2, "one result");
        resultLines = end.results;
        await untilCommits(first.page, 1);
        state = await platformState(first.page);
        const cmi = state.commits.at(-1);
        assert.equal(cmi.core.lesson_status, "completed");
        const scoreSets = state.calls.filter(([name, element]) => name === "LMSSetValue" && element.startsWith("cmi.core.score."));
        if (c.marked) {
          assert.deepEqual([cmi.core.score.raw, cmi.core.score.min, cmi.core.score.max], ["100", "0", "100"]);
        } else {
          assert.deepEqual(scoreSets, [], "no mark given");
          assert.equal(cmi.core.score.raw, "");
        }
        // The screen's σ, as printed: 71.93 (the report says 72 ± 9 from the stored 71.94).
        const trial = cmi.interactions[0];
        assert.deepEqual({ id: trial.id, type: trial.type, response: trial.student_response, result: trial.result },
                         { id: "result-1", type: "numeric", response: "71.93", result: "correct" });
        assert.equal(trial.correct_responses[0].pattern, "72.74", "the table value at 20 °C");
        assert.match(cmi.comments, /^σ = \(72 ± 9\) мН\/м, ε = 13 %\. Табличное значение при 20 °C: 72,74 мН\/м\./);
        const kept = JSON.parse(cmi.suspend_data);
        assert.equal(kept.v, 1);
        assert.equal(kept.results.length, 1);
        assert.equal(kept.results[0][1].slice(0, -2) + ',"Иванова, Мария"\r\n', end.results[1]);
        assert.ok(state.calls.some(([name]) => name === "LMSCommit"), "LMSCommit called");

        const report = await reportText(first.context, frame);
        assert.match(report, /Ученик: Иванова, Мария/);
        assert.equal(report.includes(kMarkLine), c.marked, `the mark in the report: ${report.slice(0, 400)}`);

        // The platform closes the activity: the page finishes, keeping its results for a return visit.
        await first.page.evaluate(() => document.getElementById("activity").remove());
        await first.page.waitForFunction(() => window.stPlatform.finished !== null, null, { timeout: kWaitTimeoutMs });
        const finished = (await platformState(first.page)).finished;
        assert.equal(finished.core.exit, "suspend");
        suspendData = finished.suspend_data;
        assert.equal(suspendData, cmi.suspend_data);
        assert.deepEqual(first.errors, []);
        assert.deepEqual(first.logged, [], "nothing logged");
      } finally {
        await first.context.close();
      }

      // A return visit in a browser that kept nothing: the platform's data alone brings the list back.
      const second = await openPlatform({ activity: `${c.folder}/index.html?speed=max`,
                                          cmi: { core: { student_name: kPlatformPupil }, suspend_data: suspendData } });
      try {
        const frame = await activityFrame(second.page);
        await frame.waitForFunction(() => window.stStatus.results.length >= 2, null, { timeout: kWaitTimeoutMs });
        assert.deepEqual(await frame.evaluate(() => window.stStatus.results), resultLines);
        assert.equal(await frame.getByRole("button", { name: /Скачать результаты/ }).isVisible(), true);
        assert.deepEqual(second.errors, []);
      } finally {
        await second.context.close();
      }
    });

  test("a second result is the platform's second trial, judged at the field's temperature; the best mark stays", async () => {
    const visit = await openPlatform({ activity: "marked/index.html?speed=max", cmi: { core: { student_name: "Петров" } } });
    try {
      const frame = await activityFrame(visit.page);
      const end = await tapSession(visit.page, frame);
      await untilCommits(visit.page, 1);
      // At 100 °C water's 58.91 mN/m is outside 71.93 ± 9.18: the second trial gives 60.
      await frame.getByLabel("Температура, °C").fill("100");
      const again = "{Space}" + kWaterTaps.replace(/^\{Click:5,5\}\{Click:5,5\}/, "");
      await tapSession(visit.page, frame, again, end.waits);
      await untilCommits(visit.page, 2);
      const cmi = (await platformState(visit.page)).commits.at(-1);
      const trials = Object.values(cmi.interactions);
      assert.deepEqual(trials.map(trial => [trial.id, trial.student_response, trial.result]),
                       [["result-1", "71.93", "correct"], ["result-2", "71.93", "wrong"]]);
      assert.equal(trials[1].correct_responses[0].pattern, "58.91");
      assert.equal(cmi.core.score.raw, "100", "the best result's mark stays");
      assert.equal(JSON.parse(cmi.suspend_data).results.length, 2);
      assert.match(cmi.comments, /Табличное значение при 100 °C: 58,91 мН\/м\. Результат отличается от табличного значения/);
      const report = await reportText(visit.context, frame);
      assert.match(report, /Оценка для платформы: 60 из 100 \(результат — 60\)\./, "the newest result's mark");
    } finally {
      await visit.context.close();
    }
  });

  test("with no network the framed package comes again from its worker's cache, the adapter too, and finds the platform", async () => {
    const visit = await openPlatform({ activity: "marked/index.html?speed=max", cmi: { core: { student_name: "Петров" } } });
    try {
      const frame = await activityFrame(visit.page);
      await frame.waitForFunction(() => navigator.serviceWorker.controller?.state === "activated", null,
                                  { timeout: kWaitTimeoutMs });
      const cached = await frame.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        return (await cache.keys()).map(request => new URL(request.url).pathname);
      });
      assert.ok(cached.includes("/marked/scorm.js"), `the worker keeps the adapter: ${cached}`);
      const asked = server.asked.length;
      await visit.context.setOffline(true);
      await frame.evaluate(() => location.reload());
      await frame.waitForFunction(() => window.stStatus?.waiting, null, { timeout: kWaitTimeoutMs });
      await visit.page.waitForFunction(() => window.stPlatform.calls.filter(([name]) => name === "LMSInitialize").length === 2,
                                       null, { timeout: kWaitTimeoutMs });
      // The adapter, from the cache, looked again (the runtime, finished by the first page, refuses a second
      // start; a platform starts its player anew).
      assert.deepEqual(server.asked.slice(asked).filter(name => name !== "/marked/sw.js"), [], "nothing asked of the site");
    } finally {
      await visit.context.close();
    }
  });

  test("on a shared computer the next pupil's list is the platform's alone, with the platform's name", async () => {
    const first = await openPlatform({ activity: "marked/index.html?speed=max", cmi: { core: { student_name: "Петров" } } });
    try {
      const frame = await activityFrame(first.page);
      await tapSession(first.page, frame);
      await untilCommits(first.page, 1);
      await first.page.close();
      // The same browser, its storage holding Петров's result: the next pupil of the platform, at the first visit.
      const next = await openPlatform({ activity: "marked/index.html?speed=max", cmi: { core: { student_name: "" } } },
                                      first.context);
      const nextFrame = await activityFrame(next.page);
      assert.equal(await nextFrame.getByLabel("Ученик, класс").inputValue(), "", "not the name of the last results");
      assert.deepEqual((await nextFrame.evaluate(() => window.stStatus.results)).slice(1), [], "no one else's result");
      // The ordinary page of the same site lists what the browser keeps: Петров's result was there to be shown.
      const alone = await first.context.newPage();
      await alone.goto(`${server.url}page/index.html?speed=max`);
      await alone.waitForFunction(() => window.stStatus?.waiting, null, { timeout: kWaitTimeoutMs });
      const listed = await alone.evaluate(() => window.stStatus.results);
      assert.equal(listed.length, 2);
      assert.match(listed[1], /,Петров\r\n$/);
    } finally {
      await first.context.close();
    }
  });

  test("the platform keeps the newest results that fit its 4,096 characters; the oldest go first", async () => {
    // Kept results that fill the platform's characters but for less than one more (a new result's id is longer
    // than theirs): the new one must push out the oldest.
    const line = i => `2027-01-0${1 + (i % 3)} 10:${String(i).padStart(2, "0")}:00,10,1.1,15,5,.1,.1,.1,.1,` +
                      "10,1.1,15,5,0.1,0.1,0.1,0.1,71.93,9.177,,\r\n";
    const items = [];
    const text = () => JSON.stringify({ v: 1, results: items });
    for (let i = 0; text().length <= 4096; ++i) items.push([`earlier-${i}`, line(i), "Иванова, Мария", 1000 + i]);
    items.pop();
    const suspendData = text();
    const visit = await openPlatform({ activity: "marked/index.html?speed=max",
                                       cmi: { core: { student_name: kPlatformPupil }, suspend_data: suspendData } });
    try {
      const frame = await activityFrame(visit.page);
      await frame.waitForFunction(n => window.stStatus.results.length === n + 1, items.length, { timeout: kWaitTimeoutMs });
      const end = await tapSession(visit.page, frame);
      assert.equal(end.results.length, items.length + 2, "every kept result and the new one in the page's list");
      await untilCommits(visit.page, 1);
      const kept = (await platformState(visit.page)).commits.at(-1).suspend_data;
      assert.ok(kept.length <= 4096, `${kept.length} characters`);
      const results = JSON.parse(kept).results;
      assert.equal(results.at(-1)[1].slice(0, -2) + ',"Иванова, Мария"\r\n', end.results.at(-1), "the new result kept");
      assert.ok(results.length < items.length + 1, "some dropped");
      assert.deepEqual(results.slice(0, -1), items.slice(items.length + 1 - results.length), "the oldest dropped first");
    } finally {
      await visit.context.close();
    }
  });
});

describe("who looks for the platform", () => {
  // The platform's page frames the activity or opens it in a window of its own; only the package looks.
  const cases = [
    { name: "the ordinary page in the platform's frame", activity: "page/index.html?speed=max", popup: false, looks: false },
    { name: "the ordinary page opened by the platform", activity: "page/index.html?speed=max", popup: true, looks: false },
    { name: "the package opened by the platform", activity: "marked/index.html?speed=max", popup: true, looks: true },
    { name: "the package in the platform's frame", activity: "marked/index.html?speed=max", popup: false, looks: true },
  ];
  for (const c of cases)
    test(`${c.name} ${c.looks ? "finds it and starts" : "reads nothing of it"}`, async () => {
      const visit = await openPlatform({ activity: c.activity, popup: c.popup });
      try {
        let frame;
        if (c.popup) {
          const opened = visit.context.waitForEvent("page", { timeout: kWaitTimeoutMs });
          await visit.page.locator("#open").tap();
          frame = (await opened).mainFrame();
          await frame.waitForFunction(() => window.stStatus?.waiting, null, { timeout: kWaitTimeoutMs });
        } else {
          frame = await activityFrame(visit.page);
        }
        const state = await platformState(visit.page);
        if (c.looks) {
          assert.ok(state.reads >= 1);
          assert.deepEqual(state.calls[0], ["LMSInitialize", ""]);
        } else {
          assert.equal(state.reads, 0, "window.API never read");
          assert.deepEqual(state.calls, []);
        }
        assert.deepEqual(visit.errors, []);
      } finally {
        await visit.context.close();
      }
    });

  test("the package standing alone runs as the page does and logs nothing", async () => {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    try {
      const page = await context.newPage();
      const logged = [];
      page.on("console", message => logged.push(message.text()));
      page.on("pageerror", error => logged.push(error.message));
      await page.goto(`${server.url}marked/index.html?speed=max`);
      await page.waitForFunction(() => window.stStatus?.waiting, null, { timeout: kWaitTimeoutMs });
      await page.keyboard.press(" ");
      await page.waitForFunction(() => window.stStatus.waits >= 2, null, { timeout: kWaitTimeoutMs });
      assert.equal(await page.evaluate(() => window.Module.stPage.onResult), null, "no adapter hooked in");
      assert.deepEqual(logged, []);
    } finally {
      await context.close();
    }
  });
});
