// The page's side of the program: its picture, its keys (the keyboard's, taps on the picture and the strip
// of keys for fingers), its buttons, its downloads, its kept results, its lab report (in a tab of its own and
// for printing), its files kept for use offline, and the screen's words for screen readers.
"use strict";
(() => {
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const again = document.getElementById("again");
  const resultsButton = document.getElementById("results");
  const otherFormButton = document.getElementById("results-other");
  const newPupilButton = document.getElementById("new-pupil");
  const storageAlert = document.getElementById("storage-alert");
  const reportButton = document.getElementById("report");
  const pupilField = document.getElementById("pupil");
  const temperatureField = document.getElementById("temperature");
  const reportNote = document.getElementById("report-note");
  const printedReport = document.getElementById("printed-report");
  const context = canvas.getContext("2d");
  // The program's picture at its own size; the canvas holds its whole-number enlargement.
  const frame = document.createElement("canvas");
  frame.width = 640;
  frame.height = 350;
  const frameContext = frame.getContext("2d");
  // What the page shows over the picture (the hint, the help panel), drawn by the program's host; the
  // screenshot takes the picture alone.
  const over = document.createElement("canvas");
  over.width = 640;
  over.height = 350;
  const overContext = over.getContext("2d");
  let overShown = false;
  let overlayTimer = null;
  let pendingFrame = null;
  let keyWaiter = null;
  let startWaiter = null;

  // The results of this page, one entry each: its record as the program writes it (without the pupil's field),
  // the pupil's name and class, when it came (ms, for the order) and whether it was downloaded. Each is kept in
  // the browser's storage under a key of its own, so that two tabs never write over each other's results and a
  // reload brings back every one. Those made since the page was loaded (or since the last "Новый ученик") are
  // this page's own: their pupil is whatever the pupil field says, as in the report; those brought back keep
  // the name they were kept with. A result the storage refuses (full, or none) lives in the page alone, and
  // the page says so at once.
  const kResultPrefix = "surface-tension-result:";
  const kDownloadedPrefix = "surface-tension-downloaded:";
  // Where the page once kept all its lines under one key: taken over, one entry a line, then removed.
  const kOldResultsKey = "surface-tension-results";
  let oldResultsPending = false;

  function storage() {
    try {
      return window.localStorage;
    } catch {
      return null;  // refused (a file page in some browsers, a private window's settings)
    }
  }

  // A unique id in any page, file:// too (where crypto.randomUUID is missing).
  function newId() {
    const bytes = crypto.getRandomValues(new Uint8Array(12));
    return Date.now().toString(36) + "-" + [...bytes].map(b => b.toString(16).padStart(2, "0")).join("");
  }

  // A kept result; null when the text is not one this page wrote (it is then left as it is).
  function entryOf(id, text) {
    try {
      const kept = JSON.parse(text);
      if (typeof kept?.line === "string" && kept.line.endsWith("\r\n") && typeof kept.pupil === "string" &&
          Number.isFinite(kept.at))
        return { id, line: kept.line, pupil: kept.pupil, at: kept.at, own: false, kept: true, downloaded: false };
    } catch {
      // Not readable: not a result.
    }
    return null;
  }

  const byTime = (a, b) => a.at - b.at || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);

  function storedEntries() {
    const kept = storage();
    if (!kept) return [];
    const entries = [];
    try {
      for (let i = 0; i < kept.length; ++i) {
        const key = kept.key(i);
        if (!key?.startsWith(kResultPrefix)) continue;
        const entry = entryOf(key.slice(kResultPrefix.length), kept.getItem(key));
        if (!entry) continue;
        entry.downloaded = kept.getItem(kDownloadedPrefix + entry.id) !== null;
        entries.push(entry);
      }
    } catch {
      // The storage went away meanwhile: what was read so far.
    }
    return entries;
  }

  // The lines kept under the old key (the header first), as entries not yet kept, before every newer one. Their
  // ids come from their places, so that a load that took some over before the storage refused the rest, or
  // before the old key was removed, takes over the same entries again, never copies.
  function oldEntries() {
    try {
      const old = JSON.parse(storage()?.getItem(kOldResultsKey) ?? "null");
      if (!Array.isArray(old?.lines) || !old.lines.every(line => typeof line === "string" && line.endsWith("\r\n")))
        return [];
      oldResultsPending = true;
      return old.lines.slice(1).map((line, i) => ({ id: `earlier-${i}`, line, pupil: "", at: i - old.lines.length,
                                                    own: false, kept: false, downloaded: old.downloaded === true }));
    } catch {
      return [];
    }
  }

  function keptEntries() {
    const stored = storedEntries();
    const ids = new Set(stored.map(entry => entry.id));
    return [...oldEntries().filter(entry => !ids.has(entry.id)), ...stored].sort(byTime);
  }

  const entries = keptEntries();
  // The results' header, the program's, once it has sent it; the pupil column last.
  let resultsHeaderLine = null;

  function store(key, value) {
    try {
      storage().setItem(key, value);
      return true;
    } catch {
      return false;
    }
  }

  function forget(entry) {
    try {
      storage()?.removeItem(kResultPrefix + entry.id);
      storage()?.removeItem(kDownloadedPrefix + entry.id);
    } catch {
      // No storage: nothing kept to forget.
    }
  }

  // Every result not kept yet (new, renamed, or refused before) into the storage; the alert while any is not.
  function keepResults() {
    for (const entry of entries)
      if (!entry.kept)
        entry.kept = store(kResultPrefix + entry.id, JSON.stringify({ line: entry.line, pupil: entry.pupil, at: entry.at }));
    const allKept = entries.every(entry => entry.kept);
    if (allKept && oldResultsPending) {
      try {
        storage().removeItem(kOldResultsKey);
        oldResultsPending = false;
      } catch {
        // Still there: the next load finds its lines kept already.
      }
    }
    showStorageAlert(!allKept);
  }

  // A field as the results' CSV writes it: quoted when it holds a comma, a quote or a line end.
  const csvField = text => /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
  const lineOf = entry => entry.line.slice(0, -2) + "," + csvField(entry.pupil) + "\r\n";

  // For the tests: what the program does, read with page.evaluate.
  const status = window.stStatus = {
    waiting: false, waits: 0, virtualMs: 0, changedAtMs: 0, ended: false, exitStatus: null,
    frames: 0, framePending: false, firstFrameMs: null,
    // Whether something stands over the program's picture: the hint at the start, the help panel.
    overlay: false,
    // The real-time factor the running program was given; 0: as fast as it can.
    speed: null,
    // The results' CSV lines of this page in the standard form, the header first (once the program has sent
    // it), each with its pupil; they stay when the program starts again and when the page is loaded again, until
    // the next pupil starts. Downloaded: none came since the last download.
    get results() { return resultsHeaderLine === null ? [] : [resultsHeaderLine, ...entries.map(lineOf)]; },
    get resultsDownloaded() { return entries.every(entry => entry.downloaded); },
    // Whether a result is not in the browser's storage (refused or full): the page said so.
    get resultsUnkept() { return entries.some(entry => !entry.kept); },
    // The results the page's lab report holds: those of this page's program since it was loaded.
    reportResults: 0,
  };
  // For the tests too: the keys a tap at a point of the page would type now, as the wasm writes them (empty:
  // none), untyped.
  window.stPointKeys = (clientX, clientY) => {
    const at = picturePointAt(clientX, clientY);
    if (!ready || !at || !page.host) return "";
    return textAt(Module._st_point_keys(page.host, at.x, at.y, at.pixelWidth, at.pixelHeight));
  };

  const hasRecords = () => entries.length > 0;

  // ?speed= as the window's --speed takes it: a number from 0.01 to 100, or
  // max (0: as fast as it can). Anything else: speed 1, and the help line says so.
  const kSlowestSpeed = 0.01, kFastestSpeed = 100;
  function speedSetting() {
    const value = new URLSearchParams(location.search).get("speed");
    if (value === null) return 1;
    if (value === "max") return 0;
    const speed = /^-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(value) ? Number(value) : NaN;
    if (speed >= kSlowestSpeed && speed <= kFastestSpeed) return speed;
    const note = document.getElementById("speed-note");
    const shown = value.length > 12 ? value.slice(0, 12) + "…" : value;
    note.textContent = `Скорость «${shown}» не годится (от 0.01 до 100 или max): скорость 1. `;
    note.hidden = false;
    return 1;
  }

  // ?palette=projector: the colours for a washed-out classroom projector, as the window's --palette projector;
  // anything else, the program's own. The button switches them and keeps the choice in the address.
  const projectorChosen = () => new URLSearchParams(location.search).get("palette") === "projector";
  function keepPaletteInAddress(projector) {
    const address = new URL(location.href);
    if (projector) address.searchParams.set("palette", "projector"); else address.searchParams.delete("palette");
    try {
      history.replaceState(history.state, "", address);
    } catch {
      // A page opened from a file may not change its address: the choice stays for this visit.
    }
  }

  let ready = false;

  // The screen for screen readers, read from the program at each wait for a key (never at an animation frame):
  // its rows as words, what changed since the last wait for the live region, and the picture's name and
  // description on the canvas.
  const screenText = document.getElementById("screen-text");
  const screenDescription = document.getElementById("screen-description");
  const announcement = document.getElementById("announcement");
  const kScreenLabel = canvas.getAttribute("aria-label");
  // The UTF-8 text the program's host returns, up to its terminating 0.
  function textAt(at) {
    const bytes = Module.HEAPU8;
    let end = at;
    while (bytes[end] !== 0) ++end;
    return new TextDecoder().decode(bytes.subarray(at, end));
  }
  function screenReport() { return JSON.parse(textAt(Module._st_access(page.host))); }
  function showScreenWords() {
    const report = screenReport();
    if (!report.rows) return;
    screenText.replaceChildren(...report.rows.map(row => Object.assign(document.createElement("p"), { textContent: row })));
    announcement.textContent = report.announcement;
    canvas.setAttribute("aria-label", report.name || kScreenLabel);
    screenDescription.textContent = report.description;
    if (report.picture && report.description) canvas.setAttribute("aria-describedby", "screen-description");
    else canvas.removeAttribute("aria-describedby");
  }

  // The help panel's words, for a screen reader, while it is open; the screen's when it closes.
  function showHelpWords() {
    const text = textAt(Module._st_help_text(page.host));
    announcement.textContent = text || screenReport().announcement || "";
  }

  // The rows of the picture (0 to 350) the next animation frame paints anew, and those the overlay stands on.
  const dirty = { first: 0, end: 0 };
  const overRows = { first: 0, end: 0 };
  // Where the program's RGBA pictures are, the rows of the picture sent since they were last put, and whether
  // the overlay's rows were.
  let pictureAt = 0, overAt = 0;
  const pictureRows = { first: 350, end: 0 };
  let overPending = false;
  function markDirty(first, end) {
    if (first >= end) return;
    if (dirty.first >= dirty.end) {
      dirty.first = first;
      dirty.end = end;
    } else {
      dirty.first = Math.min(dirty.first, first);
      dirty.end = Math.max(dirty.end, end);
    }
  }

  // The rows [first, end) of `source` onto the canvas's whole-number enlargement of them.
  function paintRows(source, first, end) {
    if (first >= end) return;
    const scale = canvas.height / 350;
    context.drawImage(source, 0, first, 640, end - first, 0, first * scale, canvas.width, (end - first) * scale);
  }

  // The dirty rows of the picture, and the overlay's rows among them over it.
  function paint() {
    context.imageSmoothingEnabled = false;
    paintRows(frame, dirty.first, dirty.end);
    if (overShown) paintRows(over, Math.max(dirty.first, overRows.first), Math.min(dirty.end, overRows.end));
    dirty.first = dirty.end = 0;
  }

  function paintAll() {
    markDirty(0, 350);
    paint();
  }

  function askForFrame() {
    if (pendingFrame === null) pendingFrame = requestAnimationFrame(draw);
    status.framePending = true;
  }

  // What the program sent since the last frame onto the picture and what stands over it.
  function putSent() {
    if (pictureRows.first < pictureRows.end) {
      frameContext.putImageData(imageAt(pictureAt), 0, 0, 0, pictureRows.first, 640, pictureRows.end - pictureRows.first);
      markDirty(pictureRows.first, pictureRows.end);
    }
    pictureRows.first = 350;
    pictureRows.end = 0;
    if (overPending && overShown)
      overContext.putImageData(imageAt(overAt), 0, 0, 0, overRows.first, 640, overRows.end - overRows.first);
    overPending = false;
  }

  // Once an animation frame at most, and only after the program sent a new picture.
  function draw() {
    pendingFrame = null;
    status.framePending = false;
    putSent();
    paint();
    status.frames++;
    if (status.firstFrameMs === null) status.firstFrameMs = performance.now();
  }

  // The program's RGBA pictures stay in its memory: an ImageData over each, made again only when the host
  // (and so where they are) changes. The rows the host sends are put from there, nothing copied first.
  const views = new Map();
  function imageAt(rgba) {
    const buffer = Module.HEAPU8.buffer;
    let image = views.get(rgba);
    if (!image || image.data.buffer !== buffer) {
      if (views.size > 4) views.clear();
      image = new ImageData(new Uint8ClampedArray(buffer, rgba, 640 * 350 * 4), 640, 350);
      views.set(rgba, image);
    }
    return image;
  }

  // The picture's place: the stage less a frame all round that the keyboard's ring stands in (page.css), so
  // that the ring never covers a pixel of the picture.
  const kRingRoom = 5;
  function layout() {
    if (!ready) return;
    const ratio = window.devicePixelRatio || 1;
    Module._st_layout(Math.round(Math.max(stage.clientWidth - 2 * kRingRoom, 1) * ratio),
                      Math.round(Math.max(stage.clientHeight - 2 * kRingRoom, 1) * ratio));
  }

  function yieldOnce() {
    return new Promise(resolve => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(0);
    });
  }

  function whenVisible() {
    return new Promise(resolve => {
      const seen = () => {
        if (document.hidden) return;
        document.removeEventListener("visibilitychange", seen);
        resolve();
      };
      document.addEventListener("visibilitychange", seen);
    });
  }

  const page = {
    speed: speedSetting(),
    projector: projectorChosen(),
    host: 0,
    // The session the program keeps its outcomes in for the report, for st_report and st_excel.
    session: 0,
    // The host whose picture is shown: the running program's, or the ended one's until it starts again.
    shown: 0,
    attachSession(session) { page.session = session; },
    attach(host, speed) {
      page.host = host;
      page.shown = host;
      status.speed = speed;
      status.ended = false;
      status.exitStatus = null;
      again.hidden = true;
    },
    // The picture's rows [first, first + count) are new at `rgba` in the program's memory: put on the picture
    // at the next animation frame, with whatever else comes meanwhile.
    present(rgba, first, count) {
      pictureAt = rgba;
      pictureRows.first = Math.min(pictureRows.first, first);
      pictureRows.end = Math.max(pictureRows.end, first + count);
      askForFrame();
    },
    // What stands over the picture, on its rows [first, first + count), new at `rgba`; 0: nothing.
    presentOver(rgba, first, count) {
      // Where it stood before shows the picture again, or it anew.
      if (overShown) markDirty(overRows.first, overRows.end);
      overShown = status.overlay = rgba !== 0;
      overAt = rgba;
      overRows.first = overShown ? first : 0;
      overRows.end = overShown ? first + count : 0;
      overPending = overShown;
      markDirty(overRows.first, overRows.end);
      askForFrame();
    },
    overlayExpiresAfter(ms) {
      clearTimeout(overlayTimer);
      overlayTimer = ms > 0 ? setTimeout(() => { if (page.shown) Module._st_overlay_tick(page.shown); }, ms) : null;
    },
    place(x, y, width, height, canvasWidth, canvasHeight) {
      const ratio = window.devicePixelRatio || 1;
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
      Object.assign(canvas.style, {
        left: kRingRoom + x / ratio + "px", top: kRingRoom + y / ratio + "px", width: width / ratio + "px",
        height: height / ratio + "px",
      });
      paintAll();
    },
    status(waiting, virtualMs) {
      status.waiting = waiting !== 0;
      status.virtualMs = virtualMs;
      status.changedAtMs = performance.now();
      if (status.waiting) showScreenWords();
      if (status.waiting) status.waits++;
    },
    ended(exitStatus) {
      showScreenWords();
      page.host = 0;
      status.waiting = false;
      status.ended = true;
      status.exitStatus = exitStatus;
      again.hidden = false;
    },
    keyWait() { return new Promise(resolve => { keyWaiter = resolve; }); },
    // Resolves 1 when the page was hidden meanwhile: the program then goes on
    // from the moment it is seen again.
    async sleep(ms) {
      if (ms > 0) await new Promise(resolve => setTimeout(resolve, ms)); else await yieldOnce();
      if (!document.hidden) return 0;
      await whenVisible();
      return 1;
    },
    startAgain() { return new Promise(resolve => { startWaiter = resolve; }); },
    resultsHeader(line) {
      resultsHeaderLine ??= line;
      showResultsButtons();
    },
    result(line) {
      const entry = { id: newId(), line, pupil: pupilName(), at: Date.now(), own: true, kept: false, downloaded: false };
      entries.push(entry);
      keepResults();
      showResultsButtons();
      // The session keeps the outcome before it tells the line: the report can be made.
      status.reportResults++;
      reportButton.hidden = false;
      setTimeout(showPrintedReport, 0);
      page.onResult?.(entry);
    },
    // A learning platform's adapter (scorm.js, in the platform's package alone) hears of each new result here,
    // after the page has kept it: the entry (id, line, pupil, at).
    onResult: null,
    // The page's list of results for the adapter, oldest first: each its id, line, pupil and time.
    listedResults: () => entries.map(({ id, line, pupil, at }) => ({ id, line, pupil, at })),
    // The room's temperature of its field for the adapter, °C; null when it is not a number from 0 to 100.
    temperature: () => temperatureSetting(),
    // The results the platform keeps for its pupil ({ id, line, pupil, at } each), brought back on a return
    // visit: from now on the page's list, with the results made since the page was loaded. The platform keeps
    // them, so neither the browser's storage (which on a shared computer holds other pupils' results) nor a
    // question before leaving is needed for them.
    restoreResults(kept) {
      const own = entries.filter(entry => entry.own);
      const ids = new Set(own.map(entry => entry.id));
      const restored = kept.filter(entry => !ids.has(entry.id))
        .map(({ id, line, pupil, at }) => ({ id, line, pupil, at, own: false, kept: true, downloaded: true }));
      entries.splice(0, entries.length, ...[...restored, ...own].sort(byTime));
      showResultsButtons();
      showStorageAlert(entries.some(entry => !entry.kept));
    },
  };

  function startAgain() {
    if (!startWaiter) return;
    const resume = startWaiter;
    startWaiter = null;
    const focused = document.activeElement === again;
    again.hidden = true;
    if (focused) canvas.focus();
    resume();
  }

  // Fullscreen takes the picture's stage, and with it the strip of keys when the strip is shown (fingers need its
  // digits): then the whole of main, the strip below the picture or beside it as the screen turns.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    const target = document.body.classList.contains("keys-shown") ? stage.parentElement : stage;
    if (target.requestFullscreen) target.requestFullscreen().catch(() => {});
  }

  function twoDigits(n) { return String(n).padStart(2, "0"); }

  function save(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The header and every line so far, as the desktop program's results log holds them with --pupil: in the
  // standard form, or for a spreadsheet in Russian settings, made by the program's own rules (st_excel). Both
  // forms take the same name: the pupil's and the day's.
  function downloadResults(excel) {
    const csv = status.results.join("");
    const bytes = excel ? withText(csv, at => Module._st_excel(page.session, at)) : csv;
    save(new Blob([bytes], { type: "text/csv;charset=utf-8" }), resultsFileName(pupilName(), new Date()));
    for (const entry of entries) {
      entry.downloaded = true;
      // Not marked in the storage: after a reload the page asks again before it is left, nothing worse.
      store(kDownloadedPrefix + entry.id, "1");
    }
  }

  const pupilName = () => pupilField.value.trim();

  // The downloads and the next pupil once there is a result and the program has sent the header.
  function showResultsButtons() {
    resultsButton.hidden = otherFormButton.hidden = newPupilButton.hidden = !(hasRecords() && resultsHeaderLine !== null);
  }

  // The main download gives the form a spreadsheet in the browser's language opens by a double click: the one
  // with ";" and decimal commas in Russian, the standard one with points elsewhere; the other button the other.
  const excelFirst = (navigator.language ?? "").toLowerCase().startsWith("ru");
  const kExcelForm = "для Excel и LibreOffice (русские настройки)";
  const kPointForm = "CSV с точкой";
  const kExcelTitle = "Таблица CSV для Excel или LibreOffice Calc с русскими настройками: «;» между полями, десятичные запятые";
  const kPointTitle = "Таблица CSV с точкой в числах и запятыми между полями: для программ с английскими настройками";
  function nameResultButtons() {
    resultsButton.textContent = excelFirst ? `Скачать результаты ${kExcelForm}` : `Скачать результаты — ${kPointForm}`;
    resultsButton.title = excelFirst ? kExcelTitle : kPointTitle;
    otherFormButton.textContent = excelFirst ? kPointForm : kExcelForm;
    otherFormButton.title = excelFirst ? kPointTitle : kExcelTitle;
  }

  // A pupil's name as part of a file name that every system takes: letters (with their marks) and digits of any
  // script, blanks as "_" and hyphens, nothing else (no character any system forbids, no dot, no control
  // character), at most 60 characters.
  const kLongestNamePart = 60;
  function fileNamePart(name) {
    const part = name.normalize("NFC").replace(/\s+/gu, "_").replace(/[^\p{L}\p{M}\p{N}_-]/gu, "")
      .replace(/_{2,}/g, "_").replace(/^[_-]+/, "");
    return [...part].slice(0, kLongestNamePart).join("").replace(/[_-]+$/, "");
  }

  // "результаты-Иванова_Мария-2027-01-04.csv" on that local day; without a name "результаты-2027-01-04.csv".
  function resultsFileName(pupil, day) {
    const date = `${day.getFullYear()}-${twoDigits(day.getMonth() + 1)}-${twoDigits(day.getDate())}`;
    const part = fileNamePart(pupil);
    return part ? `результаты-${part}-${date}.csv` : `результаты-${date}.csv`;
  }

  // The storage refused a result: the pupil is told at once, and the download holds it still.
  const kUnkeptWarning = "Браузер не смог сохранить результат: его хранилище заполнено или недоступно. " +
    "Результат есть только на этой странице — скачайте результаты сейчас, иначе после перезагрузки или " +
    "закрытия страницы он пропадёт.";
  function showStorageAlert(shown) {
    if (shown === !storageAlert.hidden) return;
    storageAlert.textContent = shown ? kUnkeptWarning : "";
    storageAlert.hidden = !shown;
  }

  // The pupil field changed: the results made under it take the name, as the report does.
  function renameOwnResults() {
    const pupil = pupilName();
    for (const entry of entries)
      if (entry.own && entry.pupil !== pupil) {
        entry.pupil = pupil;
        entry.kept = false;
      }
    keepResults();
  }

  // A result another tab ended for its next pupil (that tab listed it after a reload): one brought back here goes
  // from this list too; one made here is this page's pupil's, who has not ended it, and is kept again.
  function forgetEndedElsewhere(event) {
    if (!event.key?.startsWith(kResultPrefix) || event.newValue !== null) return;
    const at = entries.findIndex(entry => entry.id === event.key.slice(kResultPrefix.length));
    if (at < 0) return;
    if (entries[at].own) entries[at].kept = false;
    else entries.splice(at, 1);
    showResultsButtons();
    keepResults();
  }

  // "Новый ученик": the list of this pupil ends (asked first while it was never downloaded), so that the next
  // one starts clean: no results, an empty name, a report of the next pupil's results alone.
  const kNotDownloadedQuestion = "Результаты этого ученика ещё не скачаны: они пропадут со страницы и из " +
    "браузера. Всё равно начать с новым учеником?";
  const noReportYet = [...printedReport.childNodes].map(node => node.cloneNode(true));
  function newPupil() {
    if (!status.resultsDownloaded && !window.confirm(kNotDownloadedQuestion)) return;
    for (const entry of entries) forget(entry);
    entries.length = 0;
    pupilField.value = "";
    if (page.session) Module._st_new_pupil(page.session);
    status.reportResults = 0;
    reportButton.hidden = true;
    printedReport.replaceChildren(...noReportYet.map(node => node.cloneNode(true)));
    showResultsButtons();
    keepResults();
    pupilField.focus();
  }

  // A text the program makes from `text` (UTF-8, ended by a zero): `make` gets it in the program's memory and
  // gives back where its answer is, which stays there until the next one. The answer's bytes.
  function withText(text, make) {
    const bytes = encoder.encode(text.replaceAll("\0", "") + "\0");
    const at = Module._malloc(bytes.length);
    try {
      Module.HEAPU8.set(bytes, at);
      const answer = make(at);
      const memory = Module.HEAPU8;
      let end = answer;
      while (memory[end] !== 0) ++end;
      return memory.slice(answer, end);
    } finally {
      Module._free(at);
    }
  }

  // The room's temperature of its field, °C: a number from 0 to 100 (a comma for the point too); null when not.
  const kLowestTemperature = 0, kHighestTemperature = 100;
  function temperatureSetting() {
    const value = temperatureField.value.trim().replace(",", ".");
    const temperature = /^-?(\d+\.?\d*|\.\d+)$/.test(value) ? Number(value) : NaN;
    const fits = temperature >= kLowestTemperature && temperature <= kHighestTemperature;
    temperatureField.setAttribute("aria-invalid", String(!fits));
    reportNote.textContent = fits ? "" : "Температура — число от 0 до 100 °C.";
    return fits ? temperature : null;
  }

  // The lab report of the session as its HTML page, with the fields as they are now; null when the
  // temperature is not one.
  function reportPage() {
    const temperature = temperatureSetting();
    if (temperature === null) return null;
    const html = withText(pupilField.value.trim(), at => Module._st_report(page.session, at, temperature));
    return html.length > 0 ? new TextDecoder().decode(html) : null;
  }

  // The report in a tab of its own, from a blob: URL that lives until the next one; where the browser blocks
  // the tab, the file is downloaded instead.
  let reportAddress = null;
  function openReport() {
    const html = reportPage();
    if (html === null) {
      showMore(true);
      temperatureField.focus();
      return;
    }
    const blob = new Blob([html], { type: "text/html;charset=utf-8" });
    if (reportAddress) URL.revokeObjectURL(reportAddress);
    reportAddress = URL.createObjectURL(blob);
    if (!window.open(reportAddress, "_blank")) save(blob, "surface-tension-report.html");
  }

  // What a printout shows: the report's body and its style sheet (which the page's policy allows by its hash),
  // made anew at each result and as the fields change; the line that there is none yet until the first.
  function showPrintedReport() {
    if (status.reportResults === 0) return;
    const html = reportPage();
    if (html === null) return;
    const made = new DOMParser().parseFromString(html, "text/html");
    const style = made.querySelector("style");
    const report = made.querySelector(".st-report");
    if (!style || !report) return;
    if (!document.getElementById("report-style"))
      document.head.append(Object.assign(document.createElement("style"), { id: "report-style", textContent: style.textContent }));
    printedReport.replaceChildren(document.adoptNode(report));
  }

  // Leaving with results never downloaded: the browser asks first.
  function askBeforeLeaving(event) {
    if (!hasRecords() || status.resultsDownloaded) return;
    event.preventDefault();
    event.returnValue = "";
  }

  // Where each line of the stretched picture samples the source: its two
  // neighbours and the weight of the second, at pixel centres (the window's way).
  function samplesFor(from, to) {
    const samples = [];
    const step = from / to;
    for (let i = 0; i < to; ++i) {
      const at = Math.min(Math.max((i + 0.5) * step - 0.5, 0), from - 1);
      const first = Math.floor(at);
      samples.push({ first, second: Math.min(first + 1, from - 1), weight: at - first });
    }
    return samples;
  }

  // The screen at 4:3, as it looks on the monitor and as the window saves it:
  // rows and columns doubled to 1280 x 700, then stretched smoothly to 1280 x 960.
  function screenshot() {
    const kFactor = 2, kWidth = 1280, kHeight = 960;
    putSent();
    const screen = frameContext.getImageData(0, 0, frame.width, frame.height).data;
    const from = { width: kFactor * frame.width, height: kFactor * frame.height };
    const at = (x, y, channel) =>
      screen[4 * (Math.floor(y / kFactor) * frame.width + Math.floor(x / kFactor)) + channel];
    const columns = samplesFor(from.width, kWidth);
    const rows = samplesFor(from.height, kHeight);
    const shot = document.createElement("canvas");
    shot.width = kWidth;
    shot.height = kHeight;
    const shotContext = shot.getContext("2d");
    const image = shotContext.createImageData(kWidth, kHeight);
    for (let y = 0; y < kHeight; ++y) {
      const r = rows[y];
      for (let x = 0; x < kWidth; ++x) {
        const c = columns[x];
        for (let channel = 0; channel < 3; ++channel) {
          const top = at(c.first, r.first, channel) * (1 - c.weight) + at(c.second, r.first, channel) * c.weight;
          const bottom = at(c.first, r.second, channel) * (1 - c.weight) + at(c.second, r.second, channel) * c.weight;
          image.data[4 * (y * kWidth + x) + channel] = Math.round(top * (1 - r.weight) + bottom * r.weight);
        }
        image.data[4 * (y * kWidth + x) + 3] = 255;
      }
    }
    shotContext.putImageData(image, 0, 0);
    const now = new Date();
    const name = "surface-tension-" + now.getFullYear() + twoDigits(now.getMonth() + 1) + twoDigits(now.getDate()) +
      "-" + twoDigits(now.getHours()) + twoDigits(now.getMinutes()) + twoDigits(now.getSeconds()) + ".png";
    shot.toBlob(blob => save(blob, name), "image/png");
  }

  // The key's names go to the program in a buffer of its own: ccall would
  // turn into a promise while the program sleeps.
  const kStringBytes = 128;
  let stringBuffer = 0;
  const encoder = new TextEncoder();
  function cString(text, slot) {
    const at = stringBuffer + slot * kStringBytes;
    const { written } = encoder.encodeInto(text, Module.HEAPU8.subarray(at, at + kStringBytes - 1));
    Module.HEAPU8[at + written] = 0;
    return at;
  }

  function wakeKeyWait() {
    if (!keyWaiter) return;
    const resume = keyWaiter;
    keyWaiter = null;
    resume();
  }

  // What each outcome of st_key means for the page.
  const kTyped = 1, kFullscreen = 2, kScreenshot = 3, kHelp = 4;
  // A key as the browser names it (event.key, event.code), from the keyboard or the strip of keys: typed into
  // the program, or the page's fullscreen or screenshot; 0: not the program's, the browser's.
  function typeKey(key, code, modifiers, repeat) {
    const outcome = Module._st_key(page.host, cString(key, 0), cString(code, 1), modifiers | (repeat ? 32 : 0));
    if (outcome === kHelp) showHelpWords();
    if (outcome === kTyped && status.ended && (key === " " || key === "Enter")) startAgain();
    if (outcome === kTyped) wakeKeyWait();
    if (repeat) return outcome;  // holding F11 or F12 does it once
    if (outcome === kFullscreen) toggleFullscreen();
    if (outcome === kScreenshot) screenshot();
    return outcome;
  }

  // The page's own keys: Tab and Shift+Tab move the focus between the picture and the buttons (the program has
  // no use for Tab), Enter and Space press the focused button, and a field takes every key typed into it. Every
  // other key is the program's.
  function pageKeeps(event) {
    // What is typed into a field is the field's.
    if (event.target instanceof HTMLInputElement) return true;
    if (event.key === "Tab") return !event.altKey && !event.ctrlKey && !event.metaKey;
    return (event.key === "Enter" || event.key === " ") && event.target instanceof HTMLButtonElement;
  }

  // A click by the pointer gives the focus back, so that the keyboard goes on to the program; one by the
  // keyboard (Enter or Space on the button, detail 0) leaves it on the button.
  function afterClick(event) {
    if (event.detail > 0) event.currentTarget.blur();
  }

  // Tab from the picture when nothing focusable follows it on the page (no strip of keys shown): to the page's
  // first button or field, not out of the page into the browser's own places.
  function tabbable() {
    return [...document.querySelectorAll("button, input, #screen")].filter(element => element.checkVisibility() &&
      !element.disabled && element.tabIndex >= 0);
  }
  canvas.addEventListener("keydown", event => {
    if (event.key !== "Tab" || event.shiftKey || event.altKey || event.ctrlKey || event.metaKey) return;
    const order = tabbable();
    if (order.at(-1) !== canvas || order.length < 2) return;
    event.preventDefault();
    order[0].focus();
  });

  window.addEventListener("keydown", event => {
    if (!ready || pageKeeps(event)) return;
    const modifiers = (event.altKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.metaKey ? 4 : 0) |
      (event.getModifierState("AltGraph") ? 8 : 0) | (event.isComposing ? 16 : 0);
    if (typeKey(event.key, event.code, modifiers, event.repeat) !== 0) event.preventDefault();
  });

  // A point of the page on the picture, in the picture's pixels (x 0 to 640, y 0 to 350, fractions kept), with
  // the size a picture pixel is shown at in CSS pixels: the canvas's box is the 4:3 area. A pinch-zoom leaves
  // the box's CSS size as it is and moves the point with it, so the point maps the same when zoomed.
  function picturePointAt(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return null;
    return { x: (clientX - box.left) * 640 / box.width, y: (clientY - box.top) * 350 / box.height,
             pixelWidth: box.width / 640, pixelHeight: box.height / 350 };
  }

  // A tap or a click on the picture: the program types the keys it stands for at its next wait for a key, a tap
  // beside a place reaching for the nearest one as a fingertip would.
  canvas.addEventListener("pointerdown", event => {
    if (!ready || !event.isPrimary || event.button !== 0) return;
    event.preventDefault();  // no focus change, no emulated mouse
    const at = picturePointAt(event.clientX, event.clientY);
    if (at && Module._st_point(page.host, at.x, at.y, at.pixelWidth, at.pixelHeight) === 1) wakeKeyWait();
  });

  // The strip's keys, named as in a key script, as the browser names them (key, code).
  const kStripKeys = {
    "{Space}": [" ", "Space"], "{Enter}": ["Enter", "Enter"], "{Up}": ["ArrowUp", "ArrowUp"],
    "{Down}": ["ArrowDown", "ArrowDown"], "{Left}": ["ArrowLeft", "ArrowLeft"], "{Right}": ["ArrowRight", "ArrowRight"],
    "{Backspace}": ["Backspace", "Backspace"], "{Delete}": ["Delete", "Delete"], ".": [".", "Period"],
    "Y": ["Y", "KeyY"], "N": ["N", "KeyN"], "{F1}": ["F1", "F1"],
  };
  for (let digit = 0; digit <= 9; ++digit) kStripKeys[String(digit)] = [String(digit), `Digit${digit}`];

  // A key of the strip types as the keyboard does; the focus stays where it was, so the keyboard goes on.
  // Each button hears its own taps: the strip around them is no target, so a tap on the picture's lowest
  // row next to it stays the picture's.
  for (const button of document.querySelectorAll("#keys button[data-key]")) {
    const [key, code] = kStripKeys[button.dataset.key];
    button.addEventListener("pointerdown", event => event.preventDefault());
    button.addEventListener("click", event => {
      afterClick(event);
      if (ready) typeKey(key, code, 0, false);
    });
  }

  // The strip is shown where the main pointer is coarse, until the header's button says otherwise.
  const keysToggle = document.getElementById("keys-toggle");
  const coarse = window.matchMedia("(pointer: coarse)");
  let keysChosen = null;
  function showKeys() {
    const shown = keysChosen ?? coarse.matches;
    document.body.classList.toggle("keys-shown", shown);
    keysToggle.setAttribute("aria-pressed", String(shown));
  }
  coarse.addEventListener("change", showKeys);
  keysToggle.addEventListener("click", event => {
    afterClick(event);
    keysChosen = !document.body.classList.contains("keys-shown");
    showKeys();
  });
  showKeys();

  // The header's panel on a small screen: its button opens and closes it.
  const moreToggle = document.getElementById("more-toggle");
  function showMore(open) {
    document.body.classList.toggle("more-open", open);
    moreToggle.setAttribute("aria-expanded", String(open));
  }
  moreToggle.addEventListener("click", event => {
    afterClick(event);
    showMore(!document.body.classList.contains("more-open"));
  });

  const paletteButton = document.getElementById("palette");
  function showPalette() {
    paletteButton.setAttribute("aria-pressed", String(page.projector));
    document.body.classList.toggle("projector", page.projector);
  }
  paletteButton.addEventListener("click", event => {
    afterClick(event);
    page.projector = !page.projector;
    showPalette();
    keepPaletteInAddress(page.projector);
    if (ready) Module._st_palette(page.shown, page.projector ? 1 : 0);
  });
  showPalette();

  document.getElementById("fullscreen").addEventListener("click", event => { afterClick(event); toggleFullscreen(); });
  document.getElementById("shot").addEventListener("click", event => { afterClick(event); screenshot(); });
  resultsButton.addEventListener("click", event => { afterClick(event); downloadResults(excelFirst); });
  otherFormButton.addEventListener("click", event => { afterClick(event); downloadResults(!excelFirst); });
  newPupilButton.addEventListener("click", event => { afterClick(event); newPupil(); });
  nameResultButtons();
  // A reload goes on with the list it brings back: the name of its newest result in the field.
  if (hasRecords() && pupilField.value === "") pupilField.value = entries.at(-1).pupil;
  keepResults();
  reportButton.addEventListener("click", event => { afterClick(event); openReport(); });
  pupilField.addEventListener("input", renameOwnResults);
  for (const field of [pupilField, temperatureField]) field.addEventListener("input", showPrintedReport);
  window.addEventListener("storage", forgetEndedElsewhere);
  window.addEventListener("beforeprint", showPrintedReport);
  window.addEventListener("beforeunload", askBeforeLeaving);
  again.addEventListener("click", startAgain);
  window.addEventListener("resize", layout);
  // The stage changes with the header's lines and the strip too.
  new ResizeObserver(layout).observe(stage);
  document.addEventListener("fullscreenchange", layout);

  // Served over plain http from a host other than this computer, the page has no secure context: browsers
  // give it no service worker and no install. It says so once in this browser, in the help line.
  const kSecureNoteKey = "surface-tension-secure-note-shown";
  function noteWhenNotSecure() {
    if (window.isSecureContext || !document.querySelector('link[rel="manifest"]')) return;
    try {
      if (localStorage.getItem(kSecureNoteKey) !== null) return;
      localStorage.setItem(kSecureNoteKey, "1");
    } catch {
      // No storage: said at every visit.
    }
    document.getElementById("secure-note").hidden = false;
  }
  noteWhenNotSecure();

  // Served, the page keeps its files for use offline (sw.js); the single
  // file, which has no manifest, runs from disk and needs none of it.
  if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch(error => console.warn(`no use offline: ${error.message}`));
    });
  }

  window.Module = {
    stPage: page,
    onRuntimeInitialized() {
      stringBuffer = Module._malloc(2 * kStringBytes);
      ready = true;
      layout();
      // The keyboard starts on the picture; Tab goes on to the buttons. The page stays at its top: on a small
      // screen the header with the report's fields may push the picture below the fold.
      if (document.activeElement === document.body) canvas.focus({ preventScroll: true });
    },
    print: text => console.log(text),
    printErr: text => console.error(text),
  };
})();
