// The key sessions of the browser tests: the fuzzer's seed sessions, read
// from their C++ table, and the command line's key notation as Playwright keys.
import { readFileSync } from "node:fs";

// {"name", "script" "more script", kWaits or kEnds, "shows"} in fuzz/seed_sessions.h.
export function seedSessions(headerPath) {
  const header = readFileSync(headerPath, "utf8");
  const entry = /\{"([a-z-]+)",\s*((?:"[^"\\]*"\s*)+),\s*(kWaits|kEnds),/g;
  const sessions = [];
  for (const match of header.matchAll(entry)) {
    const script = [...match[2].matchAll(/"([^"\\]*)"/g)].map(part => part[1]).join("");
    sessions.push({ name: match[1], script, exitStatus: match[3] === "kEnds" ? 0 : 3 });
  }
  const declared = Number(/std::array<SeedSession, (\d+)>/.exec(header)?.[1]);
  if (sessions.length === 0 || sessions.length !== declared)
    throw new Error(`${sessions.length} of ${declared} seed sessions read from ${headerPath}`);
  return sessions;
}

const kNamedKeys = {
  Enter: "Enter", Return: "Enter", Space: " ", Escape: "Escape", Del: "Delete", Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight",
  Backspace: "Backspace", Delete: "Delete", Esc: "Escape", Tab: "Tab", Insert: "Insert", Home: "Home",
  End: "End", PgUp: "PageUp", PgDn: "PageDown",
};
for (let n = 1; n <= 10; ++n) kNamedKeys[`F${n}`] = `F${n}`;

// Each character is a key; named keys in braces; {{ and }} are braces.
export function playwrightKeys(script) {
  const keys = [];
  const characters = [...script];
  for (let i = 0; i < characters.length; ++i) {
    const c = characters[i];
    if ((c === "{" || c === "}") && characters[i + 1] === c) {
      keys.push(c);
      ++i;
    } else if (c === "{") {
      const close = characters.indexOf("}", i);
      const name = characters.slice(i + 1, close).join("");
      if (!(name in kNamedKeys)) throw new Error(`unknown key {${name}}`);
      keys.push(kNamedKeys[name]);
      i = close;
    } else {
      keys.push(c);
    }
  }
  return keys;
}
