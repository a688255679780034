#!/usr/bin/env python3
"""The table of bench/run-all.sh: reads what the bench scripts printed in its
folder of results and writes every figure beside its peer or its limit as
markdown (medians, with the range and the number of values).

    bench/run_all_table.py RESULTS_FOLDER [--write BENCHMARKS.md]

prints it, and with --write also puts it between the page's lines
<!-- run-all: begin --> and <!-- run-all: end -->.

The folder holds, for round R, window-now-R.txt and window-before-R.txt
(bench/window_figures.sh), web-R.txt (bench/web_bench.mjs); once, shots.txt
(bench/shots_figures.sh), st_bench.json (Google Benchmark's JSON),
gif.txt ("gif NAME: BYTES"), timings.txt (bench/window_timings.sh) and
about.txt ("name: value": the date, the machine, the rounds).

Each figure is found by the start of its line and the pattern of its value
below (FIGURES): a script that changes a line's wording changes one entry.
A figure whose line is missing is shown as not measured.
"""
import json
import re
import statistics
import sys
from pathlib import Path

NUMBER = r"(-?[0-9]+(?:\.[0-9]+)?)"

# name: (file kind, pattern with one group of values), or a list of them, the
# first that finds any value taken. The file kinds are the prefixes of the
# results' files; every round's file of that kind is read.
FIGURES = {
    "first_picture_runs": ("window-now", r"^software: exec -> complete title picture at --speed max:.*\(runs: ([0-9. ]+)\)"),
    "menu_rss_kb": ("window-now", r"^software: peak RSS at the menu:.*\(" + NUMBER + r" kB\)"),
    "menu_threads": ("window-now", r"^software: peak RSS at the menu:.*, " + NUMBER + r" threads?"),
    "idle_cpu_percent": ("window-now", r"^software: idle at the menu:.*\(" + NUMBER + r" % of a core\)"),
    "key_to_screen_ms": ("window-now", r"^software: Down at the menu.*key -> finished screen " + NUMBER + " ms"),
    "headless_shot_interval_ms": ("window-now", r"^software: Down at the menu.*headless " + NUMBER + " ms"),
    # bench/window_figures.sh BUILD BEFORE_BUILD takes the two in turns itself; else a run of it on each build.
    "wipe_cpu_percent": [("window-now", r"^software: sponge wipe at speed 1, .*this build [0-9.]+ % of a core \(runs: ([0-9. ]+)\)"),
                         ("window-now", r"^software: sponge wipe at speed 1:.*\(" + NUMBER + r" % of a core\)")],
    "wipe_cpu_percent_before": [("window-now", r"^software: sponge wipe at speed 1, .*the build before [0-9.]+ % \(runs: ([0-9. ]+)\)"),
                                ("window-before", r"^software: sponge wipe at speed 1:.*\(" + NUMBER + r" % of a core\)")],
    "gl_first_picture_runs": ("window-now", r"^emulated-opengl: exec -> complete title picture.*\(runs: ([0-9. ]+)\)"),
    "gl_menu_rss_kb": ("window-now", r"^emulated-opengl: peak RSS at the menu:.*\(" + NUMBER + r" kB\)"),
    "gl_menu_threads": ("window-now", r"^emulated-opengl: peak RSS at the menu:.*, " + NUMBER + r" threads?"),
    "gl_key_to_screen_ms": ("window-now", r"^emulated-opengl: Down at the menu.*key -> finished screen " + NUMBER + " ms"),
    "gl_wipe_cpu_percent": ("window-now", r"^emulated-opengl: sponge wipe at speed 1:.*\(" + NUMBER + r" % of a core\)"),
    "busy_loop_cpu_percent": ("window-now", r"^busy-polling SDL loop.*\(" + NUMBER + r" % of a core\)"),
    "wakeups": ("window-now", r"^idle at the menu, 10 s: window " + NUMBER + " wake-ups"),
    "wakeup_threads": ("window-now", r"^idle at the menu, 10 s: window .*\(" + NUMBER + " threads?\)"),
    "wakeups_peer": ("window-now", r"^idle at the menu, 10 s: .*SDL_WaitEvent loop " + NUMBER + " wake-ups"),
    "start_cpu_ms": ("window-now", r"^headless start -> first key wait, without SDL: " + NUMBER + " ms CPU"),
    "start_rss_mb": ("window-now", r"^headless start -> first key wait, without SDL:.*peak RSS " + NUMBER + " MB"),
    "start_cpu_ms_sdl": ("window-now", r"^headless start -> first key wait, the same code with SDL: " + NUMBER + " ms CPU"),
    "start_rss_mb_sdl": ("window-now", r"^headless start -> first key wait, the same code with SDL:.*peak RSS " + NUMBER + " MB"),
    "tour_cpu_ms": ("window-now", r"^headless tour, without SDL: " + NUMBER + " ms CPU"),
    "tour_rss_mb": ("window-now", r"^headless tour, without SDL:.*peak RSS " + NUMBER + " MB"),
    "tour_cpu_ms_sdl": ("window-now", r"^headless tour, the same code with SDL: " + NUMBER + " ms CPU"),
    "tour_rss_mb_sdl": ("window-now", r"^headless tour, the same code with SDL:.*peak RSS " + NUMBER + " MB"),
    "shots_count": ("shots", r"^shots: " + NUMBER),
    "shots_pairs": ("shots", r"^shots: .*pairs: " + NUMBER),
    "shots_cpu_s": ("shots", r"^the tour with --shots: " + NUMBER + " s"),
    "shots_peer_s": ("shots", r"^the peer, .*: " + NUMBER + " s"),
    "shots_peer_reading_s": ("shots", r"^the peer reading the pictures only: " + NUMBER + " s"),
    "shots_ratio": ("shots", r"^ratio, pair by pair: median " + NUMBER),
    "shots_ratio_low": ("shots", r"^ratio, pair by pair: .*from " + NUMBER),
    "shots_ratio_high": ("shots", r"^ratio, pair by pair: .*to " + NUMBER),
    "web_transfer_kb": ("web", r"^served in all, gzipped: " + NUMBER + " KB"),
    "web_single_kb": ("web", r"^single/surface-tension\.html: .*gzipped " + NUMBER + " KB"),
    "first_frame_ms": ("web", r"^first frame after the start of loading: median " + NUMBER + " ms"),
    "web_wipe_pace": ("web", r"^title wipe at speed 1: .*\(" + NUMBER + r"\)"),
    "web_idle_cpu_s": ("web", r"^idle at the menu: " + NUMBER + " CPU-s"),
    # The page during the wipe beside the floor page (bench/floor_page*), all of Chromium's CPU-s.
    "page_wipe": [("web", r"^title wipe at speed 1, all of Chromium's processes.*: page " + NUMBER + " CPU-s"),
                  ("web", r"^(?:the )?page during the wipe[^:]*: " + NUMBER)],
    "floor_page_wipe": [("web", r"^title wipe at speed 1, all of Chromium's processes.*floor page " + NUMBER + " CPU-s"),
                        ("web", r"^(?:the )?floor page during the wipe[^:]*: " + NUMBER)],
    "page_wipe_before": ("web", r"^before \(.*\): " + NUMBER + " CPU-s"),
    # bench/gif_figures.sh where the tree has it, else run-all's own sizes.
    "gif_now": [("gif-figures", r"^the tour's GIF at scale 1: " + NUMBER + " bytes"),
                ("gif", r"^gif now scale 1: " + NUMBER)],
    "gif_before": [("gif-figures", r"^the tour's GIF at scale 1: .*the peer's " + NUMBER + " bytes"),
                   ("gif", r"^gif before scale 1: " + NUMBER)],
    "gif_now_4": [("gif-figures", r"^the tour's GIF at scale 4, 4:3: " + NUMBER + " bytes"),
                  ("gif", r"^gif now scale 4 aspect: " + NUMBER)],
    "gif_before_4": [("gif-figures", r"^the tour's GIF at scale 4, 4:3: .*the peer's " + NUMBER + " bytes"),
                     ("gif", r"^gif before scale 4 aspect: " + NUMBER)],
}


def read_rounds(folder, kind):
    """The text of each round's file of this kind, in round order."""
    files = sorted(folder.glob(kind + "-*.txt"), key=lambda p: int(p.stem.rsplit("-", 1)[1]))
    if not files and (folder / (kind + ".txt")).exists():
        files = [folder / (kind + ".txt")]
    return [f.read_text(errors="replace") for f in files]


def values_by_round(folder, name):
    """For each round, the list of the figure's values in it (several for a run list)."""
    ways = FIGURES[name] if isinstance(FIGURES[name], list) else [FIGURES[name]]
    for kind, pattern in ways:
        rounds = []
        for text in read_rounds(folder, kind):
            found = []
            for line in text.splitlines():
                match = re.search(pattern, line.strip())
                if match:
                    found += [float(v) for v in match.group(1).split()]
            rounds.append(found)
        if flat(rounds):
            return rounds
    return []


def flat(rounds):
    return [v for r in rounds for v in r]


def pairwise(figure_rounds, peer_rounds):
    """Figure ÷ peer, round by round (each round's values in order)."""
    ratios = []
    for figure, peer in zip(figure_rounds, peer_rounds):
        for a, b in zip(figure, peer):
            if b > 0:
                ratios.append(a / b)
    return ratios


def number(value, digits):
    return f"{value:.{digits}f}"


def summary(values, unit="", digits=1):
    """'median unit (low–high, n)', or 'not measured'."""
    if not values:
        return "not measured"
    m = statistics.median(values)
    text = number(m, digits) + (" " + unit if unit else "")
    if len(values) > 1:
        text += f" ({number(min(values), digits)}–{number(max(values), digits)}, {len(values)})"
    return text


def counts(values):
    """The distinct whole numbers among the values, '2' or '1/2'."""
    return "/".join(str(int(v)) for v in sorted(set(values))) or "?"


def median_or_none(values):
    return statistics.median(values) if values else None


def of_limit(values, limit, digits=2):
    m = median_or_none(values)
    return "—" if m is None else number(m / limit, digits)


def ratio_summary(ratios, digits=2):
    if not ratios:
        return "—"
    text = number(statistics.median(ratios), digits)
    if len(ratios) > 1:
        text += f" ({number(min(ratios), digits)}–{number(max(ratios), digits)})"
    return text


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def st_bench(folder):
    """Google Benchmark's repetitions: {name: [time in ms of each repetition]}."""
    path = folder / "st_bench.json"
    if not path.exists():
        return {}
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    times = {}
    for run in json.loads(path.read_text()).get("benchmarks", []):
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        name = run["run_name"] if "run_name" in run else run["name"]
        times.setdefault(name, []).append(run["real_time"] * scale[run["time_unit"]])
    return times


def about(folder):
    facts = {}
    path = folder / "about.txt"
    if path.exists():
        for line in path.read_text().splitlines():
            key, _, value = line.partition(": ")
            facts[key] = value
    return facts


def pairs_table(folder, facts):
    v = lambda name: values_by_round(folder, name)
    rows = []
    wake, wake_peer = v("wakeups"), v("wakeups_peer")
    threads = flat(v("wakeup_threads"))
    if flat(wake) and flat(wake_peer) and max(flat(wake_peer)) == 0 and max(flat(wake)) == 0:
        wake_ratio = "equal (0 and 0)"
    else:
        wake_ratio = ratio_summary(pairwise(wake, wake_peer))
    rows.append(["the window waiting at the menu, 10 s, once the first-run hint has gone: wake-ups (voluntary "
                 f"context switches, every thread; {counts(threads)} threads)",
                 summary(flat(wake), digits=0), "an `SDL_WaitEvent` loop in a window of the same size, at the same time",
                 summary(flat(wake_peer), digits=0), wake_ratio, "no more than the peer", "—"])
    wipe, wipe_before = v("wipe_cpu_percent"), v("wipe_cpu_percent_before")
    before = facts.get("before", "")
    rows.append(["the window during the sponge's wipe at speed 1, 5 s: CPU", summary(flat(wipe), "% of a core"),
                 f"the build before (`{before}`), the same wipe" if before else "the build before (none given: `--before`)",
                 summary(flat(wipe_before), "%"), ratio_summary(pairwise(wipe, wipe_before)),
                 "< 5 % of a core", of_limit(flat(wipe), 5)])
    shots, peer, reading = flat(v("shots_cpu_s")), flat(v("shots_peer_s")), flat(v("shots_peer_reading_s"))
    ratio, low, high = flat(v("shots_ratio")), flat(v("shots_ratio_low")), flat(v("shots_ratio_high"))
    pairs = flat(v("shots_pairs"))
    count = summary(flat(v("shots_count")), digits=0)
    ratio_text = "—" if not ratio else f"{ratio[0]:.2f} ({low[0]:.2f}–{high[0]:.2f})"
    writing = ("—" if not (shots and peer and reading) or peer[0] <= reading[0]
               else f"{shots[0] / (peer[0] - reading[0]):.2f} of the peer's writing alone")
    rows.append([f"`--shots` of the whole tour ({count} shots), headless: CPU, median of "
                 f"{summary(pairs, digits=0)} pairs",
                 summary(shots, "s", 3), "`st_png_peer`: the same pictures read and written as RGB PNGs with libpng's "
                 f"defaults (its reading alone: {summary(reading, 's', 3)})", summary(peer, "s", 3),
                 ratio_text + " pair by pair", "< 0.6 of the peer's writing", writing])
    times = st_bench(folder)
    # The bytes the tour stores where the display counts them, else the bytes it changes.
    peer_name = next((name for name in ("BM_MemsetOfTheTourStoredBytes", "BM_MemsetOfTheTourChangedBytes")
                      if name in times), "BM_MemsetOfTheTourStoredBytes")
    tour, memset = times.get("BM_WholeTourInProcess", []), times.get(peer_name, [])
    tour_ratios = [a / b for a, b in zip(tour, memset) if b > 0]
    rows.append(["the whole tour in process (`BM_WholeTourInProcess`)", summary(tour, "ms", 3),
                 f"a `memset` of the bytes it stores (`{peer_name}`)", summary(memset, "ms", 4),
                 ratio_summary(tour_ratios, 0), "< 12 × the peer", of_limit(tour_ratios, 12)])
    page, floor, page_before = v("page_wipe"), v("floor_page_wipe"), v("page_wipe_before")
    page_ratios = pairwise(page, floor)
    rows.append(["the page during the title's wipe at speed 1, all of Chromium's processes", summary(flat(page), "CPU-s", 2),
                 "the floor page: a whole picture put at the page's frame rate", summary(flat(floor), "CPU-s", 2),
                 ratio_summary(page_ratios), "< 1.2 × the peer", of_limit(page_ratios, 1.2)])
    if flat(page_before):
        before_ratios = pairwise(page_before, floor)
        rows.append([f"the same, the build before (`{before}`)", summary(flat(page_before), "CPU-s", 2),
                     "the floor page, as above", summary(flat(floor), "CPU-s", 2), ratio_summary(before_ratios),
                     "—", "—"])
    gif_rows = [("the whole tour's GIF, scale 1", "gif_now", "gif_before"),
                ("the same at `--record-scale 4 --aspect`", "gif_now_4", "gif_before_4")]
    for label, now_name, before_name in gif_rows:
        now, then = flat(v(now_name)), flat(v(before_name))
        gif_ratios = [a / b for a, b in zip(now, then) if b > 0]
        rows.append([label, summary([b / 1024 for b in now], "KB"), "the build before's, the same tour",
                     summary([b / 1024 for b in then], "KB"), ratio_summary(gif_ratios, 3), "< 0.85 × the peer",
                     of_limit(gif_ratios, 0.85)])
    return table(["figure", "measured", "peer", "peer measured", "ratio (range)", "limit", "÷ limit"], rows)


def limits_table(folder):
    v = lambda name: flat(values_by_round(folder, name))
    times = st_bench(folder)
    rss = [kb / 1024 for kb in v("menu_rss_kb")]
    rows = [
        ["the window: peak RSS at the menu (`VmHWM`)", summary(rss, "MiB"), "< 40 MB", of_limit(rss, 40)],
        ["the window: exec → complete title picture at `--speed max`", summary(v("first_picture_runs"), "ms"),
         "< 100 ms", of_limit(v("first_picture_runs"), 100)],
        ["the window: Down at the menu → finished screen (19 keys, less the headless run's "
         f"{summary(v('headless_shot_interval_ms'), 'ms')} shot to shot)", summary(v("key_to_screen_ms"), "ms", 2),
         "< 10 ms", of_limit(v("key_to_screen_ms"), 10)],
        ["the window waiting at the menu, 10 s: CPU", summary(v("idle_cpu_percent"), "% of a core", 2),
         "< 1 % of a core", of_limit(v("idle_cpu_percent"), 1)],
        ["headless start → first key wait: CPU (200 runs a round)", summary(v("start_cpu_ms"), "ms", 2), "< 3 ms",
         of_limit(v("start_cpu_ms"), 3)],
        ["headless start → first key wait: peak RSS", summary(v("start_rss_mb"), "MB"), "< 6 MB",
         of_limit(v("start_rss_mb"), 6)],
        ["the whole tour headless: CPU (200 runs a round)", summary(v("tour_cpu_ms"), "ms", 2), "< 50 ms",
         of_limit(v("tour_cpu_ms"), 50)],
        ["the page's transfer (`build-web/`, node's zlib level 9)", summary(v("web_transfer_kb"), "KB"), "< 300 KB",
         of_limit(v("web_transfer_kb"), 300)],
        ["`single/surface-tension.html`, the same", summary(v("web_single_kb"), "KB"), "< 300 KB",
         of_limit(v("web_single_kb"), 300)],
        ["the page's first frame after the start of loading (median of 7 loads a round)",
         summary(v("first_frame_ms"), "ms"), "< 100 ms", of_limit(v("first_frame_ms"), 100)],
        ["the page: the title's wipe at speed 1, real ÷ virtual time (3 a round)",
         summary(v("web_wipe_pace"), digits=4), "1 ± 0.05", "—"],
        ["the page idle at the menu, all of Chromium's processes, 10 s (after 2 s to settle)",
         summary(v("web_idle_cpu_s"), "CPU-s", 2), "< 1 CPU-s", of_limit(v("web_idle_cpu_s"), 1)],
    ]
    gif = [b / 1024 for b in v("gif_now")]
    gif4 = [b / 1024 for b in v("gif_now_4")]
    rows.append(["the whole tour's GIF, scale 1", summary(gif, "KB"), "< 2 MB", of_limit(gif, 2048)])
    rows.append(["the same at `--record-scale 4 --aspect`", summary(gif4, "KB"), "< 2 MB", of_limit(gif4, 2048)])
    if "BM_WholeTourCommand" in times:
        rows.append(["the whole tour as a command (`BM_WholeTourCommand`, wall)",
                     summary(times["BM_WholeTourCommand"], "ms", 2), "—", "—"])
    return table(["figure", "measured", "limit", "÷ limit"], rows)


def peers_of_the_past_table(folder):
    """The window against emulated OpenGL, and the headless command against the same code with SDL."""
    v = lambda name: flat(values_by_round(folder, name))
    def pair(label, a, b, unit, digits=1):
        ratio = "—" if not a or not b else number(statistics.median(a) / statistics.median(b), 2)
        return [label, summary(a, unit, digits), summary(b, unit, digits), ratio]
    rss = [kb / 1024 for kb in v("menu_rss_kb")]
    gl_rss = [kb / 1024 for kb in v("gl_menu_rss_kb")]
    rows = [
        pair(f"the window: peak RSS at the menu ({counts(v('menu_threads'))} and "
             f"{counts(v('gl_menu_threads'))} threads)", rss, gl_rss, "MiB"),
        pair("the window: exec → complete title picture", v("first_picture_runs"), v("gl_first_picture_runs"), "ms"),
        pair("the window: Down → finished screen", v("key_to_screen_ms"), v("gl_key_to_screen_ms"), "ms", 2),
        pair("the window: the sponge's wipe at speed 1, CPU", v("wipe_cpu_percent"), v("gl_wipe_cpu_percent"),
             "% of a core"),
    ]
    headless = table(["figure", "software (as the program paints)", "emulated OpenGL (`SDL_RENDER_DRIVER=opengl`)",
                      "ratio of medians"], rows)
    rows = [
        pair("start → first key wait: CPU", v("start_cpu_ms"), v("start_cpu_ms_sdl"), "ms", 2),
        pair("start → first key wait: peak RSS", v("start_rss_mb"), v("start_rss_mb_sdl"), "MB"),
        pair("the whole tour: CPU", v("tour_cpu_ms"), v("tour_cpu_ms_sdl"), "ms", 2),
        pair("the whole tour: peak RSS", v("tour_rss_mb"), v("tour_rss_mb_sdl"), "MB"),
    ]
    sdl = table(["headless run", "`surface-tension` (no SDL)", "`surface-tension-window --headless` (links SDL)",
                 "ratio of medians"], rows)
    busy = summary(v("busy_loop_cpu_percent"), "% of a core")
    return headless, sdl, busy


def timings_table(folder):
    path = folder / "timings.txt"
    if not path.exists():
        return "Not measured in this run (`--quick` leaves `bench/window_timings.sh` out)."
    rows = []
    paces = []
    for line in path.read_text().splitlines():
        match = re.match(r"^(.*): median " + NUMBER + r" ms \(runs: ([0-9. ]+)\); limit " + NUMBER + " ms", line)
        if match:
            runs = [float(r) for r in match.group(3).split()]
            limit = float(match.group(4))
            rows.append([match.group(1), summary(runs, "ms", 0), f"{limit:.0f} ms", number(float(match.group(2)) / limit, 3)])
        match = re.match(r"^title at speed 1, run \d+: " + NUMBER + " ms real for " + NUMBER + " ms virtual", line)
        if match:
            paces.append(float(match.group(1)) / float(match.group(2)))
    rows.append(["the title at speed 1, shot 1 → shot 2, real ÷ virtual time", summary(paces, digits=4),
                 "never under 1", "—"])
    return table(["figure", "measured", "limit", "÷ limit"], rows)


def page_files_table(folder):
    """The size of each file the page serves, as bench/web_bench.mjs lists them (its first round)."""
    rounds = read_rounds(folder, "web")
    rows = []
    for line in (rounds[0] if rounds else "").splitlines():
        match = re.match(r"^([\w./-]+): " + NUMBER + " KB, gzipped " + NUMBER + " KB$", line.strip())
        if match:
            rows.append([f"`{match.group(1)}`", match.group(2) + " KB", match.group(3) + " KB"])
    return table(["file", "size", "gzipped (node's zlib, level 9)"], rows) if rows else ""


def operations_table(folder):
    times = st_bench(folder)
    rows = []
    for name, values in times.items():
        if name.startswith("BM_WholeTour") or name.startswith("BM_MemsetOfTheTour"):
            continue
        m = statistics.median(values)
        unit, scale = ("ns", 1e6) if m < 1e-3 else ("µs", 1e3) if m < 1 else ("ms", 1)
        rows.append([f"`{name}`", summary([x * scale for x in values], unit, 1 if unit == "ns" else 3)])
    return table(["benchmark (bench/display_ops_bench.cpp)", "real time a call"], rows) if rows else ""


def write_between_markers(page, table_text):
    """Replaces what BENCHMARKS.md holds between its two marker lines."""
    begin, end = "<!-- run-all: begin -->", "<!-- run-all: end -->"
    text = page.read_text()
    if begin not in text or end not in text or text.index(begin) > text.index(end):
        sys.exit(f"run_all_table.py: {page} has no {begin} ... {end} to replace")
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    page.write_text(f"{head}{begin}\n{table_text}\n{end}{tail}")


def main():
    if len(sys.argv) not in (2, 4) or (len(sys.argv) == 4 and sys.argv[2] != "--write"):
        sys.exit("Usage: bench/run_all_table.py RESULTS_FOLDER [--write BENCHMARKS.md]")
    folder = Path(sys.argv[1])
    text = table_of(folder)
    print(text)
    missing = [name for name in FIGURES if not flat(values_by_round(folder, name))]
    if missing:
        print("run_all_table.py: no line in the results for " + ", ".join(missing), file=sys.stderr)
    if len(sys.argv) == 4:
        write_between_markers(Path(sys.argv[3]), text)


def table_of(folder):
    facts = about(folder)
    out = [f"Measured by `bench/run-all.sh{facts.get('arguments', '')}` on {facts.get('date', '?')}, "
           f"{facts.get('machine', '?')}; figures on cores {facts.get('cores', '0,1')}"
           + (f" (the page's, Chromium's processes, on cores {facts['page cores']})" if "page cores" in facts else "")
           + ", "
           f"{facts.get('rounds', '?')} round(s) (figure, peer, figure, peer …); each cell is the median "
           "(lowest–highest, number of values). Absolute times are this machine's on this day; the ratios are the "
           "claims.", "", "### Each figure beside its peer", "", pairs_table(folder, facts), "",
           "### Each figure beside its limit", "", limits_table(folder), ""]
    gl, sdl, busy = peers_of_the_past_table(folder)
    out += ["### The window as it paints beside emulated OpenGL (the first round)", "", gl, "",
            f"The busy-polling SDL loop (`st_sdl_busy_loop 1152 864`), the peer of the idle wait's CPU: {busy}.", "",
            "### The headless command beside the same code linked with SDL", "", sdl, "",
            "### The window's real times (`bench/window_timings.sh`, one run of its own repetitions)", "",
            timings_table(folder), ""]
    files = page_files_table(folder)
    if files:
        out += ["### The page's files", "", files, ""]
    operations = operations_table(folder)
    if operations:
        out += ["### One call of each drawing operation family (Google Benchmark, its repetitions interleaved)", "",
                operations, ""]
    if "took" in facts:
        out += [f"The measuring took {facts['took']} (the builds before it are not counted)."]
    return "\n".join(out).rstrip()


if __name__ == "__main__":
    main()
