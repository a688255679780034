// The page inside a learning platform (a SCORM 1.2 package, which alone loads this file after page.js): it
// finds the platform's API object in the windows around the page, and then takes the pupil's name from the
// platform, gives it each result (completion, the mark, the trial and the analysis, the session's results for a
// return visit), commits after each and finishes when the page is left. Without a platform it does nothing and
// says nothing.
"use strict";
(() => {
  // How far up the frames, and then up from the window that opened the page, the API is looked for.
  const kFurthestLevel = 5;
  // The platform keeps at most this many characters of the results for a return visit.
  const kSuspendLength = 4096;
  const kSuspendVersion = 1;
  // Whether the platform is given the mark: the package's maker writes "none" here for a package without it.
  const kMarked = "@SCORE@" !== "none";
  const kLowestScore = 0, kHighestScore = 100;

  // The API of `start` or of one of its parents, nearest first; null when none (a window of another origin
  // is not looked into).
  function apiAbove(start) {
    let view = start;
    for (let level = 0; view && level <= kFurthestLevel; ++level) {
      try {
        if (view.API && typeof view.API.LMSInitialize === "function") return view.API;
      } catch {
        return null;
      }
      if (view.parent === view) return null;
      view = view.parent;
    }
    return null;
  }

  // The page's own window and its frames' parents first, then the window that opened it and its parents. The
  // page that stands alone, opened by nobody, looks at its own window alone.
  function findApi() {
    const framed = apiAbove(window);
    if (framed) return framed;
    let opener = null;
    try {
      opener = window.opener;
    } catch {
      return null;
    }
    return opener && opener !== window ? apiAbove(opener) : null;
  }

  const api = findApi();
  const page = window.Module?.stPage;
  if (!api || !page) return;

  const isTrue = answer => answer === true || answer === "true";
  const get = element => {
    try {
      return String(api.LMSGetValue(element) ?? "");
    } catch {
      return "";
    }
  };
  // A value the platform refuses (too long, not of its type) is left out: the rest still goes.
  const set = (element, value) => {
    try {
      return isTrue(api.LMSSetValue(element, String(value)));
    } catch {
      return false;
    }
  };
  const commit = () => {
    try {
      api.LMSCommit("");
    } catch {
      // The platform's own failure: the next result commits again.
    }
  };

  let running = false;
  try {
    running = isTrue(api.LMSInitialize(""));
  } catch {
    running = false;
  }
  if (!running) return;
  const startedAt = Date.now();
  if (get("cmi.core.lesson_status") === "not attempted") set("cmi.core.lesson_status", "incomplete");

  // The pupil's name as the platform knows it goes into the name field (not the name of the browser's last
  // results, which on a shared computer is another pupil's); the pupil may still change it.
  const pupilField = document.getElementById("pupil");
  if (pupilField) {
    pupilField.value = get("cmi.core.student_name").trim();
    pupilField.dispatchEvent(new Event("input"));
  }

  // The session's results as the platform keeps them: {"v":1,"results":[[id, line, pupil, at], ...]}, oldest
  // first; what is not of this form is ignored.
  function keptResults(text) {
    try {
      const kept = JSON.parse(text);
      if (kept?.v !== kSuspendVersion || !Array.isArray(kept.results)) return [];
      return kept.results
        .filter(item => Array.isArray(item) && item.length === 4 && typeof item[0] === "string" &&
                        typeof item[1] === "string" && item[1].endsWith("\r\n") && typeof item[2] === "string" &&
                        Number.isFinite(item[3]))
        .map(([id, line, pupil, at]) => ({ id, line, pupil, at }));
    } catch {
      return [];
    }
  }
  // The platform's list is the pupil's, an empty one at the first visit too.
  page.restoreResults(keptResults(get("cmi.suspend_data")));

  // The page's list of results, the newest that fit the platform's characters; the oldest go first.
  function suspendText() {
    const items = page.listedResults().map(entry => [entry.id, entry.line, entry.pupil, entry.at]);
    for (let first = 0; first <= items.length; ++first) {
      const text = JSON.stringify({ v: kSuspendVersion, results: items.slice(first) });
      if (text.length <= kSuspendLength) return text;
    }
    return JSON.stringify({ v: kSuspendVersion, results: [] });
  }

  // The newest outcome as the program's analysis gives it (st_lesson), at the temperature of the field, or at
  // the room's 20 °C while the field holds no temperature; null when the program has none.
  const kRoomTemperature = 20;
  function lessonRecord() {
    const temperature = page.temperature() ?? kRoomTemperature;
    const at = Module._st_lesson(page.session, temperature, kMarked ? 1 : 0);
    const memory = Module.HEAPU8;
    let end = at;
    while (memory[end] !== 0) ++end;
    const text = new TextDecoder().decode(memory.subarray(at, end));
    return text ? JSON.parse(text) : null;
  }

  const twoDigits = n => String(n).padStart(2, "0");
  const clockTime = when => `${twoDigits(when.getHours())}:${twoDigits(when.getMinutes())}:${twoDigits(when.getSeconds())}`;
  function timeSpan(ms) {
    const seconds = Math.floor(ms / 1000);
    return `${String(Math.floor(seconds / 3600)).padStart(4, "0")}:${twoDigits(Math.floor(seconds / 60) % 60)}:` +
      twoDigits(seconds % 60);
  }

  // The trial as the platform's next interaction: a numeric answer (σ as the screen prints it, mN/m), judged
  // against the table value; SCORM 1.2 has no description for it, so the analysis in words goes into the
  // comments.
  function recordTrial(record, entry) {
    const count = Number.parseInt(get("cmi.interactions._count"), 10);
    const n = Number.isInteger(count) && count >= 0 ? count : 0;
    const at = `cmi.interactions.${n}`;
    set(`${at}.id`, `result-${n + 1}`);
    set(`${at}.type`, "numeric");
    set(`${at}.time`, clockTime(new Date(entry.at)));
    if (record.computed) set(`${at}.student_response`, record.response);
    set(`${at}.correct_responses.0.pattern`, record.tableValue);
    set(`${at}.result`, record.judgement);
    set("cmi.comments", record.summary);
  }

  // The platform's mark is the best of the pupil's results: a slip after a good result takes nothing away.
  function giveMark(score) {
    const given = Number.parseFloat(get("cmi.core.score.raw"));
    set("cmi.core.score.min", kLowestScore);
    set("cmi.core.score.max", kHighestScore);
    set("cmi.core.score.raw", Number.isFinite(given) ? Math.max(given, score) : score);
  }

  page.onResult = entry => {
    if (!running) return;
    set("cmi.core.lesson_status", "completed");
    const record = lessonRecord();
    if (record) {
      recordTrial(record, entry);
      if (kMarked) giveMark(record.score);
    }
    set("cmi.suspend_data", suspendText());
    commit();
  };

  // Leaving: the platform keeps what was done for a return visit, then the session ends.
  function finish() {
    if (!running) return;
    running = false;
    set("cmi.core.session_time", timeSpan(Date.now() - startedAt));
    set("cmi.core.exit", "suspend");
    set("cmi.suspend_data", suspendText());
    commit();
    try {
      api.LMSFinish("");
    } catch {
      // Gone already: nothing more to tell.
    }
  }
  // Not at beforeunload: the page may still ask the pupil to stay.
  window.addEventListener("pagehide", finish);
})();
