#!/usr/bin/env python3
"""Measures Tarvix on this machine and prints the performance section of the README.

    tools/report.sh            # set up, build, measure, print the section
    tools/report.sh --write    # ... and put it into README.md between its report markers

What it measures, against the targets in brackets:
  - the headless simulation of the house with the monster chasing, frames per second (5,000), from the
    HouseFrameWithChase benchmark;
  - whole headless games by the bot: wall time against game time and peak memory (80 MB);
  - the windowed house at 1280x720 under Xvfb at each quality level while the player is carried through a
    dozen rooms: frames per second (60 at quality 2), work per frame and peak memory (250 MB);
  - process start to the first menu frame (300 ms) and the menu's loading screen to the first frame of the
    playable house (500 ms), both windowed.
The windowed figures come from the "FRAMES: ..." lines that development runs (--dev) log.
"""

import argparse
import datetime
import json
import os
import platform
import re
import resource
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BEGIN = "<!-- performance report: begin -->"
END = "<!-- performance report: end -->"

# Rooms the windowed tour stands in (layout names), each looked around in four quarter turns.
TOUR = ["StairHall", "Kitchen", "NorthHall", "SofaRoom", "DiningRoom", "Landing", "Bedroom", "AltarHall",
        "ReadingRoom", "Loft", "MachineRoom", "Cell"]
QUALITIES = [(0, "low"), (1, "medium"), (2, "ultra")]


def fail(message):
    print("report: " + message, file=sys.stderr)
    sys.exit(1)


def run(args, env=None, timeout=600):
    """Runs a child in the source folder; returns (exit code, stdout, stderr)."""
    started = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, cwd=ROOT)
    try:
        out, err = started.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        started.kill()
        fail("%s took over %d s" % (" ".join(args), timeout))
    return started.returncode, out.decode("utf-8", "replace"), err.decode("utf-8", "replace")


def run_measured(args, env=None, timeout=600):
    """As run(), plus the child's peak resident memory in MB. A fresh wrapper process waits for it, so the
    kernel's maximum over the wrapper's children is this child's alone."""
    wrapper = ("import os,resource,subprocess,sys\n"
               "p=subprocess.run(sys.argv[1:])\n"
               "sys.stderr.write('\\nREPORT-MAXRSS %d\\n' % resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n"
               "sys.exit(p.returncode)\n")
    code, out, err = run([sys.executable, "-c", wrapper] + args, env=env, timeout=timeout)
    match = re.search(r"REPORT-MAXRSS (\d+)", err)
    return code, out, err, (int(match.group(1)) / 1024.0 if match else float("nan"))


def read_trace(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def logs(events, prefix):
    return [(e, e["text"][len(prefix):]) for e in events if e.get("ev") == "log" and e.get("text", "").startswith(prefix)]


class Xvfb:
    """A private X server for the windowed runs; its display number is chosen by the server itself."""

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24",
                                        "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            fail("Xvfb did not start (is the xvfb package installed?)")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()


def data_dir(work, name, graphics=None):
    path = os.path.join(work, name)
    os.makedirs(path, exist_ok=True)
    if graphics is not None:
        with open(os.path.join(path, "prefs.json"), "w", encoding="utf-8") as f:
            json.dump({"pref_graphics": graphics}, f)
    return path


def write_script(work, name, lines):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


def tour_script(work):
    with open(os.path.join(ROOT, "content", "house", "layout.json"), encoding="utf-8") as f:
        rooms = {r["name"]: r for r in json.load(f)["rooms"]}
    lines = ["until Main 60"]
    for name in TOUR:
        room = rooms[name]
        x0, z0, x1, z1 = room["rect"]
        lines.append("teleport %.2f %.2f %.2f 0 5" % ((x0 + x1) / 2, room["floorY"] + 1.0, (z0 + z1) / 2))
        for _ in range(4):
            lines += ["wait 0.6", "mouse move 450 0"]
    lines += ["wait 0.5", "quit"]
    return write_script(work, "tour.txt", lines)


def bench_chase(build):
    binary = os.path.join(build, "bench", "tarvix_bench")
    code, out, err = run([binary, "--benchmark_filter=^BM_HouseFrameWithChase(/|$)", "--benchmark_format=json",
                          "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"])
    if code != 0:
        fail("the chase benchmark failed: " + err.strip()[-300:])
    rows = json.loads(out)["benchmarks"]
    median = next(r for r in rows if r.get("aggregate_name") == "median")
    micro = median["real_time"] if median["time_unit"] == "us" else median["real_time"] / 1000.0
    return 1e6 / micro, micro, median.get("chasing", float("nan"))


def headless_game(build, work, mode, bot=""):
    trace = os.path.join(work, "auto%d.jsonl" % mode)
    env = dict(os.environ, TARVIX_BOT=bot)
    begin = datetime.datetime.now()
    code, _, err, peak = run_measured([os.path.join(build, "tarvix"), "--autoplay", "--headless", "--mode", str(mode),
                                       "--data-dir", data_dir(work, "auto%d" % mode), "--trace", trace], env=env)
    wall = (datetime.datetime.now() - begin).total_seconds()
    if code != 0:
        fail("the headless game in mode %d exited %d: %s" % (mode, code, err.strip()[-300:]))
    end = read_trace(trace)[-1]
    return {"wall": wall, "game": end["t"], "frames": end["frames"], "milestones": len(end["milestones"]),
            "peak": peak}


def windowed_tour(build, work, display, quality):
    trace = os.path.join(work, "tour%d.jsonl" % quality)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    code, _, err, peak = run_measured([os.path.join(build, "tarvix"), "--dev", "--scene", "1", "--mode", "1",
                                       "--size", "1280x720", "--data-dir", data_dir(work, "tour%d" % quality, quality),
                                       "--script", tour_script(work), "--trace", trace], env=env)
    if code != 0:
        fail("the windowed tour at quality %d exited %d: %s" % (quality, code, err.strip()[-300:]))
    events = read_trace(trace)
    main = next((e["rt"] for e in events if e.get("ev") == "state" and e.get("value") == "Main"), None)
    if main is None:
        fail("the windowed tour at quality %d never reached free play" % quality)
    pattern = re.compile(r"(\d+) frames in ([\d.]+) s \(([\d.]+) fps\), work median ([\d.]+) ms, p99 ([\d.]+) ms, "
                         r"worst ([\d.]+) ms")
    windows = []
    for event, text in logs(events, "FRAMES: "):
        match = pattern.match(text)
        # A window counts when it lies wholly in free play.
        if match and event["rt"] - float(match.group(2)) >= main:
            windows.append([float(g) for g in match.groups()])
    if not windows:
        fail("the windowed tour at quality %d logged no frame timings in free play" % quality)
    renderer = next((t for _, t in logs(events, "RENDER: ")), "?")
    frames = sum(w[0] for w in windows)
    seconds = sum(w[1] for w in windows)
    return {"fps": frames / seconds, "median": statistics.median(w[3] for w in windows),
            "p99": max(w[4] for w in windows), "worst": max(w[5] for w in windows), "peak": peak,
            "seconds": seconds, "renderer": renderer}


def seconds_from(err, what):
    match = re.search(r"FRAMES: " + what, err)
    return float(match.group(1)) if match else None


def start_to_menu(build, work, display, runs=5):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    folder = data_dir(work, "menu")
    times = []
    for _ in range(runs):
        code, _, err = run([os.path.join(build, "tarvix"), "--dev", "--frames", "5", "--data-dir", folder], env=env)
        value = seconds_from(err, r"first frame shown ([\d.]+) s after the process started")
        if code != 0 or value is None:
            fail("the menu run exited %d without its first-frame time: %s" % (code, err.strip()[-300:]))
        times.append(value)
    return times


def menu_to_house(build, work, display):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", TARVIX_ADS_FAIL="load")
    folder = data_dir(work, "house")
    script = write_script(work, "menu.txt", ["until Menu 5", "wait 0.5", "click StartButton", "wait 1",
                                             "click TrainingButton", "until Main 30", "wait 0.5", "quit"])
    times = []
    for _ in range(3):  # the first bakes the navigation mesh, the others load it from the cache
        code, _, err = run([os.path.join(build, "tarvix"), "--dev", "--data-dir", folder, "--script", script], env=env)
        value = seconds_from(err, r"scene 1 shown ([\d.]+) s after its load began")
        if code != 0 or value is None:
            fail("the menu-to-house run exited %d without its load time: %s" % (code, err.strip()[-300:]))
        times.append(value)
    return times


def cpu_name():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def section(r):
    ok = lambda good: "yes" if good else "**no**"
    lines = [BEGIN, "## Performance", "",
             "Measured by `tools/report.sh` on %s: %s, %d cores, %s, renderer %s. Windowed runs draw at "
             "1280x720 into Xvfb; with no GPU the picture is drawn by Mesa's software renderer on the CPU's "
             "cores, so a machine with a graphics card has far more room. On this shared virtual machine the windowed "
             "figures vary by up to a fifth from run to run." %
             (r["date"], r["cpu"], r["cores"], r["os"], r["renderer"]), "",
             "| what | measured | target | met |", "|---|---|---|---|"]
    fps, micro, chasing = r["chase"]
    lines.append("| headless house, monster chasing | %s frames/s (%.0f µs a frame, chasing %.0f%% of frames) "
                 "| 5,000 frames/s | %s |" % (format(round(fps), ","), micro, chasing * 100, ok(fps >= 5000)))
    for mode, name in ((0, "training"), (1, "normal")):
        g = r["games"][mode]
        lines.append("| headless whole game by the bot, %s | %.0f s of game in %.1f s (%s frames, %d milestones) "
                     "| | |" % (name, g["game"], g["wall"], format(g["frames"], ","), g["milestones"]))
    for quality, name in QUALITIES:
        t = r["tours"][quality]
        target = "60 fps" if quality == 2 else ""
        met = ok(t["fps"] >= 59.0) if quality == 2 else ""
        lines.append("| windowed house, quality %d (%s) | %.1f fps; work a frame median %.1f ms, p99 %.1f ms | %s | %s |"
                     % (quality, name, t["fps"], t["median"], t["p99"], target, met))
    menu = statistics.median(r["menu"])
    lines.append("| process start to the first menu frame | %.0f ms (median of %d; %.0f–%.0f) | 300 ms | %s |" %
                 (menu * 1000, len(r["menu"]), min(r["menu"]) * 1000, max(r["menu"]) * 1000, ok(menu <= 0.3)))
    first, cached = r["house"][0], statistics.median(r["house"][1:])
    lines.append("| menu to the playable house | %.0f ms (%.0f ms the first time, baking the navigation mesh) "
                 "| 500 ms | %s |" % (cached * 1000, first * 1000, ok(cached <= 0.5)))
    headless_peak = max(g["peak"] for g in r["games"].values())
    windowed_peak = max(t["peak"] for t in r["tours"].values())
    lines.append("| peak memory headless (whole games) | %.0f MB | 80 MB | %s |" % (headless_peak, ok(headless_peak <= 80)))
    lines.append("| peak memory windowed (house at each quality) | %.0f MB (%s) | 250 MB | %s |" %
                 (windowed_peak, ", ".join("%.0f" % r["tours"][q]["peak"] for q, _ in QUALITIES),
                  ok(windowed_peak <= 250)))
    lines += ["", "The windowed tour stands the player in %d rooms in turn (%s) and turns him round in each; its "
              "frame figures cover only free play (%.0f s at each quality). Memory is the peak resident set "
              "of the process." % (len(TOUR), ", ".join(TOUR), min(t["seconds"] for t in r["tours"].values())),
              END]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder to measure")
    parser.add_argument("--write", action="store_true", help="put the section into README.md")
    args = parser.parse_args()
    for binary in ("tarvix", os.path.join("bench", "tarvix_bench")):
        if not os.access(os.path.join(args.build, binary), os.X_OK):
            fail("%s is missing in %s: build first (tools/build.sh)" % (binary, args.build))
    r = {"date": datetime.date.today().isoformat(), "cpu": cpu_name(), "cores": os.cpu_count() or 0,
         "os": platform.platform(terse=True)}
    with tempfile.TemporaryDirectory(prefix="tarvix-report-") as work:
        print("report: headless games ...", file=sys.stderr)
        r["games"] = {0: headless_game(args.build, work, 0), 1: headless_game(args.build, work, 1)}
        print("report: chase benchmark ...", file=sys.stderr)
        r["chase"] = bench_chase(args.build)
        with Xvfb() as x:
            print("report: start-up and loading ...", file=sys.stderr)
            r["menu"] = start_to_menu(args.build, work, x.display)
            r["house"] = menu_to_house(args.build, work, x.display)
            r["tours"] = {}
            for quality, name in QUALITIES:
                print("report: windowed house at %s ..." % name, file=sys.stderr)
                r["tours"][quality] = windowed_tour(args.build, work, x.display, quality)
        r["renderer"] = r["tours"][2]["renderer"]
    text = section(r)
    print(text, end="")
    if args.write:
        path = os.path.join(ROOT, "README.md")
        with open(path, encoding="utf-8") as f:
            readme = f.read()
        if BEGIN in readme and END in readme:
            head, rest = readme.split(BEGIN, 1)
            readme = head + text.rstrip("\n") + rest.split(END, 1)[1]
        else:
            readme = readme.rstrip("\n") + "\n\n" + text
        with open(path, "w", encoding="utf-8") as f:
            f.write(readme)
        print("report: README.md updated", file=sys.stderr)


if __name__ == "__main__":
    main()
