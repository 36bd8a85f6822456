#!/usr/bin/python3
"""Termario side by side with two dictionary programs that users pick instead (GoldenDict and
QStarDict, from Debian, with Debian's French-Italian FreeDict dictionary).

Everything runs on an X server of its own (Xvfb) with the openbox window manager. Each trial
starts every program in turn (trials interleaved between programs, the order rotating from one
trial to the next) and measures, for each:

- start: from the moment the process is started to the first paint of its window;
- memory: RSS and PSS of the program (and any process it started) once it is idle after start;
- enter: a word is typed into the search box, the screen is let settle, then Return is
  pressed: time from the key to the last repaint;
- letter: the search box is emptied and let settle, then one letter is pressed, which relists a
  letter group (Termario) or the word list (GoldenDict): time from the key to the last repaint.

Repaints are what the X server's DAMAGE extension reports for the root window (every drawing on
the screen); "the last repaint" is the last damage before a quiet period (--quiet-ms). The
blinking text cursor is not counted: neither damage no larger than a cursor nor what the screen
repaints while idle just before the key (--idle-ms). Keys go through the XTest extension from this connection, so the key's time and
the damage times come from one clock.

Needs the packages of bench/side_by_side_packages.sh (it installs nothing itself). Raw samples
and medians go to a JSON file (--out); --termario runs another build of the program against the
same peers, --report prints the table of a results file again."""
import argparse
import gzip
import hashlib
import json
import os
import platform
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

try:
    from Xlib import X, XK
    from Xlib import display as xdisplay
    from Xlib.ext import damage, xtest
except ImportError:
    # Debian's python3-xlib is for Debian's Python: run again with it when another one started us.
    if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("python3-xlib is missing: run bench/side_by_side_packages.sh")

WORDS = ["aiguille", "quai", "écluse"]
# Start letters other than the one Termario lists at start ("a"), so each press relists.
LETTERS = ["c", "q", "e"]
# What a first letter relists where it is not a letter group.
LETTER_NOTES = {"QStarDict": "no letter group: its word list shows similar words, after its own typing delay"}
FREEDICT = "/usr/share/dictd/freedict-fra-ita"
CURSOR = (12, 40)  # width, height: damage no larger than this is a text cursor's blink
TABFILE = "/usr/lib/stardict-tools/tabfile"
DICTD_BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>UnderMouse</policy><center>no</center></placement>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
  <applications><application class="*"><decor>no</decor></application></applications>
</openbox_config>
"""

# GoldenDict as it comes, but with only the FreeDict French-Italian dictionary and nothing that
# goes to the network, watches the desktop or works in the background: no Wikipedia article (on
# by default), no check for new releases, no scan popup, no tray icon, no global hotkeys, no
# full-text index (built in the background at every start until it is complete).
GOLDENDICT_CONFIG = """<config>
 <paths><path recursive="0">{dicts}</path></paths>
 <mediawikis/>
 <websites/>
 <dictservers/>
 <programs/>
 <preferences>
  <enableTrayIcon>0</enableTrayIcon>
  <closeToTray>0</closeToTray>
  <enableMainWindowHotkey>0</enableMainWindowHotkey>
  <enableClipboardHotkey>0</enableClipboardHotkey>
  <enableScanPopup>0</enableScanPopup>
  <checkForNewReleases>0</checkForNewReleases>
  <fullTextSearch><enabled>0</enabled></fullTextSearch>
 </preferences>
</config>
"""


def log(message):
    print(message, file=sys.stderr, flush=True)


class Screen:
    """Xvfb + openbox, and one client connection that watches the damage of the whole screen
    and sends keys."""

    def __init__(self, width=1280, height=1024, dump=False):
        self.size = (width, height)
        self.dump = dump
        self.processes = []
        self.tmp = tempfile.mkdtemp(prefix="side-by-side-")

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                                 f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp"],
                                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.processes.append(xvfb)
        with os.fdopen(read_fd, "rb") as pipe:
            number = pipe.readline().strip().decode()
        if not number:
            sys.exit("Xvfb did not start")
        self.name = ":" + number
        self.env = dict(os.environ, DISPLAY=self.name)
        for key in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(key, None)
        config = os.path.join(self.tmp, "openbox.xml")
        with open(config, "w") as f:
            f.write(OPENBOX_CONFIG)
        self.processes.append(subprocess.Popen(["openbox", "--sm-disable", "--config-file", config], env=self.env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.display = xdisplay.Display(self.name)
        if not self.display.has_extension("DAMAGE") or not self.display.has_extension("XTEST"):
            sys.exit("the X server lacks DAMAGE or XTEST")
        self.display.damage_query_version()
        self.root = self.display.screen().root
        self.root.damage_create(damage.DamageReportRawRectangles)
        deadline = time.monotonic() + 10
        wm_check = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        while self.root.get_full_property(wm_check, X.AnyPropertyType) is None:
            if time.monotonic() > deadline:
                sys.exit("openbox did not start")
            time.sleep(0.05)
        self.run("xdotool", "mousemove", "--sync", "0", "0")
        self.quiet(0.5, 5)
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            end(process)
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def run(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True).stdout

    def events(self, timeout, mask=()):
        """(time, rectangle) of the damage that arrives within timeout seconds. Left out: the
        rectangles in mask (what the screen repaints when idle) and any rectangle no larger than
        a text cursor, which blinks wherever a key has moved it."""
        seen = []
        if self.display.pending_events() == 0:
            ready, _, _ = select.select([self.display.fileno()], [], [], max(timeout, 0))
            if not ready:
                return seen
        now = time.monotonic()
        for _ in range(self.display.pending_events()):
            event = self.display.next_event()
            if event.type != self.display.extension_event.DamageNotify:
                continue
            area = (event.area.x, event.area.y, event.area.width, event.area.height)
            if self.dump:
                log(f"  {now:.3f} damage {area[0]},{area[1]} {area[2]}x{area[3]}{' (idle)' if area in mask else ''}")
            if area not in mask and not (area[2] <= CURSOR[0] and area[3] <= CURSOR[1]):
                seen.append((now, area))
        return seen

    def idle_mask(self, quiet, seconds, timeout):
        """The rectangles the screen repaints while nothing happens (a text cursor's blink, or
        a whole search box that repaints to blink), learnt over `seconds` of quiet. A repaint
        taller than a text line in that time is not idleness (a timer of the program's, say):
        the wait begins again after it, so it never enters the mask."""
        start = time.monotonic()
        while True:
            self.quiet(quiet, timeout)
            mask = set()
            end_time = time.monotonic() + seconds
            busy = False
            while time.monotonic() < end_time and not busy:
                for _, area in self.events(end_time - time.monotonic()):
                    if area[3] > CURSOR[1]:
                        busy = True
                    mask.add(area)
            if not busy:
                return mask
            if time.monotonic() - start > timeout:
                raise TimeoutError("the screen did not become idle")

    def quiet(self, quiet, timeout, mask=()):
        """Waits until no damage (outside mask) came for `quiet` seconds; returns the time of the
        last damage seen (None when there was none), or raises after `timeout` seconds."""
        start = time.monotonic()
        last = None
        while True:
            since = last if last is not None else start
            remaining = since + quiet - time.monotonic()
            if remaining <= 0:
                return last
            if time.monotonic() - start > timeout:
                raise TimeoutError("the screen did not settle")
            seen = self.events(remaining, mask)
            if seen:
                last = seen[-1][0]

    def first_damage(self, since, timeout, process):
        """The time of the first damage after `since`."""
        while True:
            if time.monotonic() - since > timeout:
                raise TimeoutError("nothing was painted")
            if process.poll() is not None:
                raise RuntimeError(f"the program ended at start ({process.returncode})")
            seen = self.events(0.05)
            if seen:
                return seen[0][0]

    def keycode(self, key):
        return self.display.keysym_to_keycode(XK.string_to_keysym(key))

    def press(self, key):
        """Presses and releases one key through XTest; returns the time of the press."""
        code = self.keycode(key)
        self.display.sync()
        t = time.monotonic()
        if self.dump:
            log(f"  {t:.3f} key {key}")
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.flush()
        return t

    def measure_key(self, key, quiet, timeout, idle):
        """Key to last repaint, in ms (None when nothing was repainted). What the screen
        repaints during `idle` seconds before the key is not counted after it."""
        mask = self.idle_mask(quiet, idle, timeout)
        t = self.press(key)
        last = self.quiet(quiet, timeout, mask)
        return None if last is None else (last - t) * 1000.0

    def xdotool_keys(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "40", text)


def end(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def tree(pid):
    """The process and every process it started."""
    pids = [pid]
    for p in pids:
        try:
            with open(f"/proc/{p}/task/{p}/children") as f:
                pids.extend(int(c) for c in f.read().split())
        except OSError:
            pass
    return pids


def memory_kib(pid):
    """RSS and PSS (KiB) of the process and its children, from smaps_rollup."""
    rss = pss = 0
    for p in tree(pid):
        try:
            with open(f"/proc/{p}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Rss:"):
                        rss += int(line.split()[1])
                    elif line.startswith("Pss:"):
                        pss += int(line.split()[1])
        except OSError:
            pass
    return rss, pss


def dictd_to_tab(base, tab):
    """Writes every entry of a dictd dictionary (base.index, base.dict.dz) as one line of a
    StarDict tab file: headword, a tab, the article with its line breaks as \\n."""

    def number(text):
        value = 0
        for c in text:
            value = value * 64 + DICTD_BASE64.index(c)
        return value

    with gzip.open(base + ".dict.dz") as f:
        data = f.read()
    with open(base + ".index", encoding="utf-8") as index, open(tab, "w", encoding="utf-8") as out:
        for line in index:
            word, offset, size = line.rstrip("\n").split("\t")[:3]
            if word.startswith("00-database") or word.startswith("00database"):
                continue  # the dictionary's own description, not an entry
            article = data[number(offset):number(offset) + number(size)].decode("utf-8").strip()
            out.write(word + "\t" + article.replace("\\", "\\\\").replace("\n", "\\n") + "\n")


class Program:
    """A program under test: how to start it, bring its search box back and empty it."""
    name = ""
    settle = 1.0  # idle time after start before the memory is read and keys are sent

    def __init__(self, screen, home):
        self.screen = screen
        self.home = home
        os.makedirs(home, exist_ok=True)

    def command(self):
        raise NotImplementedError

    def environment(self):
        env = dict(self.screen.env, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        return env

    def start(self):
        return subprocess.Popen(self.command(), env=self.environment(), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def focus_search(self):
        """Puts the keyboard focus in the search box (the window has it at start)."""

    def clear_search(self):
        self.focus_search()
        self.screen.xdotool_keys("ctrl+a", "BackSpace")

    def available(self):
        return True


class Termario(Program):
    name = "Termario"
    settle = 11.0  # the about panel shows for 10 s at the first activation and disables the window

    def __init__(self, screen, home, binary):
        super().__init__(screen, home)
        self.binary = binary

    def command(self):
        return [self.binary]

    def environment(self):
        return dict(super().environment(), QT_QPA_PLATFORM="xcb")

    def available(self):
        return os.access(self.binary, os.X_OK)


class GoldenDict(Program):
    name = "GoldenDict"

    def __init__(self, screen, home):
        super().__init__(screen, home)
        dicts = os.path.join(home, "dicts")
        os.makedirs(dicts, exist_ok=True)
        for suffix in (".index", ".dict.dz"):
            target = os.path.join(dicts, os.path.basename(FREEDICT) + suffix)
            if not os.path.exists(target):
                os.symlink(FREEDICT + suffix, target)
        config_dir = os.path.join(home, ".config", "goldendict")
        os.makedirs(config_dir, exist_ok=True)
        with open(os.path.join(config_dir, "config"), "w") as f:
            f.write(GOLDENDICT_CONFIG.format(dicts=dicts))

    def command(self):
        return ["goldendict"]

    def focus_search(self):
        # Return moves the focus to the article; the search line comes back with Ctrl+L.
        self.screen.xdotool_keys("ctrl+l")

    def available(self):
        return shutil.which("goldendict") is not None and os.path.exists(FREEDICT + ".index")


class QStarDict(Program):
    name = "QStarDict"

    def __init__(self, screen, home):
        super().__init__(screen, home)
        # QStarDict reads StarDict dictionaries only and Debian ships FreeDict in the dictd
        # format: the entries are written out as a tab file and stardict-tools' tabfile builds
        # the StarDict files from it (its dictd2dic mangles this dictionary's index).
        dic = os.path.join(home, ".stardict", "dic")
        os.makedirs(dic, exist_ok=True)
        if self.available() and not any(n.endswith(".ifo") for n in os.listdir(dic)):
            tab = os.path.join(dic, os.path.basename(FREEDICT) + ".txt")
            dictd_to_tab(FREEDICT, tab)
            subprocess.run([TABFILE, tab], cwd=dic, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            os.remove(tab)
        # As it comes, but without the popup that translates whatever text gets selected on the
        # screen (it would answer the harness's own select-all in the search box).
        config = os.path.join(home, ".config", "qstardict")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "qstardict.conf"), "w") as f:
            f.write("[PopupWindow]\nscan=false\n")

    def command(self):
        return ["qstardict"]

    def available(self):
        return (shutil.which("qstardict") is not None and os.path.exists(FREEDICT + ".index")
                and os.access(TABFILE, os.X_OK))


def trial(screen, program, samples, args, shots=None):
    """One start of the program: start, memory, the words, the letters; then it is closed.
    With shots (a folder), the screen is saved after each step."""

    def shot(step):
        if shots:
            os.makedirs(shots, exist_ok=True)
            screen.run("import", "-window", "root", os.path.join(shots, f"{program.name}-{step}.png"))

    screen.quiet(args.quiet, 30)
    t0 = time.monotonic()
    if screen.dump:
        log(f"  {t0:.3f} start {program.name}")
    process = program.start()
    try:
        first = screen.first_damage(t0, 60, process)
        samples["start_ms"].append((first - t0) * 1000.0)
        screen.quiet(args.quiet, 60)
        rest = program.settle - (time.monotonic() - t0)
        if rest > 0:
            time.sleep(rest)
        screen.quiet(args.quiet, 60)
        rss, pss = memory_kib(process.pid)
        samples["rss_kib"].append(rss)
        samples["pss_kib"].append(pss)
        shot("0-started")
        for word in WORDS:
            program.clear_search()
            screen.type(word)
            shot(f"1-typed-{word}")
            samples["enter_ms"].append(screen.measure_key("Return", args.quiet, 60, args.idle))
            shot(f"2-enter-{word}")
        for letter in LETTERS:
            program.clear_search()
            samples["letter_ms"].append(screen.measure_key(letter, args.quiet, 60, args.idle))
            shot(f"3-letter-{letter}")
    finally:
        end(process)


def loadavg():
    with open("/proc/loadavg") as f:
        return [float(v) for v in f.read().split()[:3]]


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def summary(samples):
    return {
        "start_ms": median(samples["start_ms"]),
        "rss_mib": median(samples["rss_kib"]) / 1024 if samples["rss_kib"] else None,
        "pss_mib": median(samples["pss_kib"]) / 1024 if samples["pss_kib"] else None,
        "enter_ms": median(samples["enter_ms"]),
        "letter_ms": median(samples["letter_ms"]),
        "letter_repaints": sum(1 for v in samples["letter_ms"] if v is not None),
        "letter_presses": len(samples["letter_ms"]),
    }


def table(results):
    names = [n for n in ("Termario", "GoldenDict", "QStarDict") if n in results["programs"]]
    s = {n: results["programs"][n]["median"] for n in names}

    def cell(value, unit, fmt="{:.0f}"):
        return "—" if value is None else (fmt.format(value) + " " + unit)

    def letter(n):
        if s[n]["letter_repaints"] * 2 < s[n]["letter_presses"]:
            return "— (no relist)"
        return cell(s[n]["letter_ms"], "ms") + (" *" if n in LETTER_NOTES else "")

    rows = [
        "| | " + " | ".join(names) + " |",
        "|---|" + "---|" * len(names),
        "| start to first paint, median | " + " | ".join(cell(s[n]["start_ms"], "ms") for n in names) + " |",
        "| memory after start (RSS / PSS), median | "
        + " | ".join("—" if s[n]["rss_mib"] is None else f"{s[n]['rss_mib']:.0f} / {s[n]['pss_mib']:.0f} MB"
                     for n in names) + " |",
        "| Enter on a word (" + ", ".join(f'"{w}"' for w in WORDS) + "): last repaint, median | "
        + " | ".join(cell(s[n]["enter_ms"], "ms") for n in names) + " |",
        "| first letter (" + ", ".join(f'"{c}"' for c in LETTERS) + "): last repaint, median | "
        + " | ".join(letter(n) for n in names) + " |",
    ]
    load = results["load"]
    rows.append("")
    rows.extend(f"* {n}: {LETTER_NOTES[n]}" for n in names if n in LETTER_NOTES)
    rows.append(f"{results['trials']} trials interleaved; load average {load['before'][0]:.1f} before, "
                f"{load['after'][0]:.1f} after, {results['cpus']} CPUs; quiet period {results['quiet_ms']:.0f} ms")
    return "\n".join(rows)


def versions():
    out = {}
    for package in ("goldendict", "qstardict", "dict-freedict-fra-ita", "stardict-tools", "xvfb", "openbox"):
        out[package] = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True,
                                      text=True).stdout or None
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--termario", default=os.path.join(here, "..", "build", "app", "termario"),
                        help="the Termario binary (default: build/app/termario)")
    parser.add_argument("--trials", type=int, default=15)
    parser.add_argument("--quiet-ms", type=float, default=400.0,
                        help="no damage for this long ends a repaint (default 400)")
    parser.add_argument("--idle-ms", type=float, default=1100.0,
                        help="time watched before each key for idle repaints (default 1100)")
    parser.add_argument("--shots", metavar="DIR", help="save screenshots of the warm-up start, to check what is measured")
    parser.add_argument("--programs", default="Termario,GoldenDict,QStarDict")
    parser.add_argument("--out", help="write raw samples and medians to this JSON file")
    parser.add_argument("--report", metavar="FILE", help="print the table of a results file and exit")
    parser.add_argument("--dump", action="store_true", help="print every damage rectangle (to stderr)")
    args = parser.parse_args()
    if args.report:
        with open(args.report) as f:
            print(table(json.load(f)))
        return
    args.quiet = args.quiet_ms / 1000.0
    args.idle = args.idle_ms / 1000.0
    for tool in ("Xvfb", "openbox", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run bench/side_by_side_packages.sh")
    wanted = args.programs.split(",")
    results = {"trials": args.trials, "quiet_ms": args.quiet_ms, "words": WORDS, "letters": LETTERS,
               "cpus": os.cpu_count(), "machine": platform.platform(), "versions": versions(),
               "termario": os.path.abspath(args.termario), "termario_sha256": sha256(args.termario),
               "harness_source": subprocess.run(["git", "-C", here, "describe", "--always", "--dirty"],
                                                 capture_output=True, text=True).stdout.strip(),
               "date": time.strftime("%Y-%m-%d %H:%M:%S %z"),
               "load": {"before": loadavg(), "during": []}, "programs": {}}
    with Screen(dump=args.dump) as screen:
        homes = tempfile.mkdtemp(prefix="side-by-side-homes-")
        try:
            candidates = {
                "Termario": lambda: Termario(screen, os.path.join(homes, "termario"), os.path.abspath(args.termario)),
                "GoldenDict": lambda: GoldenDict(screen, os.path.join(homes, "goldendict")),
                "QStarDict": lambda: QStarDict(screen, os.path.join(homes, "qstardict")),
            }
            programs = []
            for name in wanted:
                program = candidates[name]()
                if program.available():
                    programs.append(program)
                else:
                    log(f"{name}: not available, left out (bench/side_by_side_packages.sh installs the peers)")
            if not programs:
                sys.exit("no program to measure")
            samples = {p.name: {k: [] for k in ("start_ms", "rss_kib", "pss_kib", "enter_ms", "letter_ms")}
                       for p in programs}
            # One start each that is not counted: GoldenDict indexes its dictionary on its first
            # start, and every program's files get into the page cache.
            for program in programs:
                log(f"warm-up: {program.name}")
                trial(screen, program, {k: [] for k in samples[program.name]}, args, args.shots)
            for n in range(args.trials):
                order = programs[n % len(programs):] + programs[:n % len(programs)]
                for program in order:
                    trial(screen, program, samples[program.name], args)
                    results["load"]["during"].append(loadavg()[0])
                    s = samples[program.name]
                    log(f"trial {n + 1}/{args.trials} {program.name}: start {s['start_ms'][-1]:.0f} ms, "
                        f"PSS {s['pss_kib'][-1] / 1024:.0f} MB, enter {fmt_list(s['enter_ms'][-3:])}, "
                        f"letter {fmt_list(s['letter_ms'][-3:])}")
        finally:
            shutil.rmtree(homes, ignore_errors=True)
    results["load"]["after"] = loadavg()
    for program in programs:
        results["programs"][program.name] = {"samples": samples[program.name],
                                             "median": summary(samples[program.name])}
    if args.out:
        with open(args.out, "w") as f:
            json.dump(results, f, indent=1, ensure_ascii=False)
    print(table(results))


def sha256(path):
    try:
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    except OSError:
        return None


def fmt_list(values):
    return "/".join("—" if v is None else f"{v:.0f}" for v in values) + " ms"


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *a: sys.exit(1))
    main()
