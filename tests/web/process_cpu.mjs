// The processor time of a process's descendants, read from Linux's /proc: the
// browser's processes under the test or the benchmark that started them.
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";

// User and system time of all the descendants of a process (Linux /proc).
export function cpuSecondsOfChildren(rootPid) {
  const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
  const processes = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      processes.push({ pid: Number(entry), ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // ended meanwhile
    }
  }
  const inTree = new Set([rootPid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const p of processes)
      if (!inTree.has(p.pid) && inTree.has(p.ppid)) {
        inTree.add(p.pid);
        grown = true;
      }
  }
  inTree.delete(rootPid);
  return processes.filter(p => inTree.has(p.pid)).reduce((sum, p) => sum + p.ticks, 0) / ticksPerSecond;
}
