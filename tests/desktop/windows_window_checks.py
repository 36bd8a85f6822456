#!/usr/bin/env python3
"""The Windows program's window as Windows handles it, and Windows programs at the other end of
its copies and drags, under Wine on a real X server (Xvfb and openbox):

    windows_window_checks.py <build-windows>

The program runs from the zip (scripts/windows/build.sh makes it). It is driven by real input
(xdotool) and read through our own Win32 programs, cross-built beside the tests
(tests/desktop/win_*.cpp): win_probe reads what Windows knows of a window (styles, an edit
control's text, UI Automation), win_drop_target and win_drag_source stand at the other end of
drags, as a Windows program's OLE drag and drop does. Exits 0 when the checks hold, 1 when one
does not, 77 when no X server can start here."""
import json
import os
import shutil
import subprocess
import sys
import time
import zipfile

from termario_desktop import OPENBOX_CONFIG, Desktop, DropTarget, check, drag_to, fail, wait_for
from windows_checks import (INTERFACE_FRENCH, INTERFACE_ITALIAN, RIGHTS_NOTICE, SEARCH_BOX,
                            TABS_FROM_SEARCH_BOX_TO_LIST, TITLE_FR, TITLE_IT, ProgramWindow, Wine, one_package)

# Window styles (WinUser.h).
WS_POPUP, WS_CAPTION, WS_BORDER, WS_DLGFRAME = 0x80000000, 0x00C00000, 0x00800000, 0x00400000
WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00080000, 0x00040000, 0x00020000, 0x00010000
WS_EX_TOPMOST = 0x00000008
DROPEFFECT_COPY = 1
FRAME_STYLES = {"WS_CAPTION": WS_CAPTION, "WS_BORDER": WS_BORDER, "WS_DLGFRAME": WS_DLGFRAME,
                "WS_THICKFRAME": WS_THICKFRAME, "WS_MAXIMIZEBOX": WS_MAXIMIZEBOX}

# Points of the window's fixed layout, from its top-left corner, at 100 %: the first row's two
# columns, and the always-on-top box.
FIRST_ROW_TERM = (68, 40)
FIRST_ROW_TRANSLATION = (308, 40)
ON_TOP = (360, 374)
CAPTION_BAR_HEIGHT = 24
DROPPED_TEXT = "  nœud ferroviaire  "

# UI Automation's control type of a window (UIAutomationClient.h).
UIA_WINDOW = 50032


def hex_text(text):
    return text.encode("utf-8").hex()


class Probe:
    """win_probe.exe: what Windows knows of the windows on the desktop."""

    def __init__(self, wine, helpers):
        self.wine = wine
        self.exe = os.path.join(helpers, "win_probe.exe")

    def lines(self, *args, timeout=60):
        result = subprocess.run(["wine", self.exe, *args], env=self.wine.env, capture_output=True, text=True,
                                timeout=timeout)
        return [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]

    def windows(self):
        return self.lines("windows")

    def window(self, title_start=None, handle=None):
        return next((w for w in self.windows() if (handle is None or w["handle"] == handle)
                     and (title_start is None or w["title"].startswith(title_start))), None)

    def edit_text(self, window_class):
        found = self.lines("text", window_class)
        return found[0].get("text") if found else None


class Win32Program(DropTarget):
    """One of our Win32 programs under Wine, its window at the given place; it reports on its
    output (see its source). Its window is found through the probe, by its title."""

    def __init__(self, wine, probe, exe, title, geometry, *args):
        self.wine, self.probe, self.exe, self.title, self.args = wine, probe, exe, title, args
        super().__init__(wine.desktop, [exe], geometry)

    def start(self, timeout=60.0):
        self.process = subprocess.Popen(["wine", self.exe, *[str(v) for v in self.place], *self.args],
                                        env=self.wine.env, stdout=subprocess.PIPE, bufsize=0)
        self.desktop.processes.append(self.process)
        self.pending = b""
        if self.line(timeout) != "ready":
            fail(f"{os.path.basename(self.exe)} did not start")
        if not wait_for(lambda: self.probe.window(self.title), 20, 0.2):
            fail(f"the window of {os.path.basename(self.exe)} did not appear")

    def geometry(self):
        left, top, right, bottom = self.probe.window(self.title)["client"]
        return left, top, right - left, bottom - top

    def report(self, timeout=10.0):
        line = self.line(timeout)
        return json.loads(line) if line and line.startswith("{") else None


class Program:
    """The program under Wine: its window as the X server and as Windows see it."""

    def __init__(self, wine, probe, exe):
        self.wine, self.probe = wine, probe
        self.process = wine.start(exe)
        self.window = ProgramWindow(wine.desktop)
        check(wait_for(lambda: self.window.title() == TITLE_FR, 10), f"the program starts: {self.window.title()!r}")
        self.native = wait_for(lambda: probe.window(TITLE_FR), 20, 0.2)
        if not self.native:
            fail("Windows does not list the program's window")

    def read(self):
        self.native = self.probe.window(handle=self.native["handle"]) or self.native
        return self.native

    def at(self, point):
        """A point of the window's layout on the screen."""
        left, top = self.read()["window"][:2]
        return left + point[0], top + point[1]

    def other_windows(self):
        """The program's other shown top-level windows (its pop-up menus), and Windows' own
        menus (class #32768), whoever shows them."""
        return [w for w in self.probe.windows()
                if w["handle"] != self.native["handle"]
                and (w["process"] == self.native["process"] or w["class"] == "#32768")]

    def copied(self, expected, timeout=5):
        """The clipboard, once it holds the expected text or the time is up."""
        wait_for(lambda: self.window.clipboard() == expected, timeout)
        return self.window.clipboard()


def styles(program):
    """Frameless with a system menu and a minimize box, which bring back no frame or caption, on
    Windows as on the X server; the always-on-top box keeps them."""
    def frame_styles(style):
        return [name for name, bit in FRAME_STYLES.items() if style & bit == bit]

    native = program.read()
    style = native["style"]
    check(style & WS_POPUP and style & WS_SYSMENU and style & WS_MINIMIZEBOX,
          f"the window has WS_POPUP, WS_SYSMENU and WS_MINIMIZEBOX: style {style:#010x}")
    check(not frame_styles(style), f"and nothing of a frame, a caption or maximizing: {frame_styles(style)}")
    check(native["window"] == native["client"],
          f"the window is all client area, no frame around it: window {native['window']}, client {native['client']}")
    desktop = program.wine.desktop
    extents = desktop.run("xprop", "-id", program.window.id, "_NET_FRAME_EXTENTS")
    check("= 0, 0, 0, 0" in extents or "not found" in extents, f"the window manager draws no frame: {extents.strip()}")
    x_size = program.window.desktop.xdotool("getwindowgeometry", "--shell", program.window.id)
    values = dict(line.split("=", 1) for line in x_size.split() if "=" in line)
    left, top, right, bottom = native["window"]
    check((int(values["WIDTH"]), int(values["HEIGHT"])) == (right - left, bottom - top),
          f"the X window is the Windows window's size: {values['WIDTH']}x{values['HEIGHT']}")

    for on_top in (True, False):
        program.window.click(ON_TOP)
        ex = wait_for(lambda: (program.read()["exstyle"] & WS_EX_TOPMOST != 0) == on_top and program.read(), 5)
        check(ex, f"always on top {'on' if on_top else 'off'}: WS_EX_TOPMOST follows")
        style = program.read()["style"]
        check(style & WS_SYSMENU and style & WS_MINIMIZEBOX and not frame_styles(style),
              f"and the styles stay: {style:#010x}")


def system_menu(program):
    """Alt+Space opens our system menu, not Windows' own: its roll-up item rolls the window up,
    and down again."""
    left, top, right, bottom = program.read()["window"]
    height = bottom - top
    program.window.click(RIGHTS_NOTICE)  # the window active, the focus on no control
    time.sleep(0.5)
    for rolled_up in (True, False):
        program.window.key("alt+space")
        menus = wait_for(program.other_windows, 10, 0.2)
        if not menus:
            program.window.picture(os.path.join(program.wine.prefix, "..", "no-system-menu.png"))
        check(menus and all(w["class"] != "#32768" for w in menus),
              f"Alt+Space opens our menu, not Windows' (#32768): {[w['class'] for w in menus or []]}")
        program.window.key("Down", "Down", "Return")  # about, minimize, roll-up
        want = CAPTION_BAR_HEIGHT if rolled_up else height
        got = wait_for(lambda: program.read()["window"][3] - program.read()["window"][1] == want, 5)
        now = program.read()["window"]
        check(got, f"its roll-up item rolls the window {'up' if rolled_up else 'down'}: {now[3] - now[1]} high")
        check(now[:2] == [left, top], f"in place: {now[:2]}")


def list_menu_keys(program):
    """Shift+F10 and the menu key open the list's menu at the selected row: its items copy."""
    window = program.window
    window.click(SEARCH_BOX)
    window.key("ctrl+a")
    window.type("gare")
    time.sleep(1.5)
    window.key(*["Tab"] * TABS_FROM_SEARCH_BOX_TO_LIST, "ctrl+c")
    copied = program.copied("gare ")
    check(copied == "gare ", f"type-ahead selected gare (f), whose term Ctrl+C copies: {copied!r}")
    for keys, downs, expected in (("shift+F10", 2, "stazione "), ("Menu", 1, "gare ")):
        window.key(keys)
        menus = wait_for(program.other_windows, 5, 0.2)
        check(menus, f"{keys} on the list opens a menu: {[w['class'] for w in menus or []]}")
        window.key(*["Down"] * downs, "Return")
        copied = program.copied(expected)
        check(copied == expected, f"{keys}, then item {downs} of the list's menu copies {copied!r}")
        check(wait_for(lambda: not program.other_windows(), 5), "and the menu closes")


def paste_into_notepad(program, expected):
    """The list's copy pasted into Wine's Notepad arrives as it was copied, read back from
    Notepad's document."""
    window = program.window
    window.click(SEARCH_BOX)
    window.key(*["Tab"] * TABS_FROM_SEARCH_BOX_TO_LIST, "Home", "ctrl+c")
    copied = program.copied(expected)
    check(copied == expected, f"Ctrl+C on the list copies {copied!r}")
    wine = program.wine
    notepad = subprocess.Popen(["wine", "notepad"], env=wine.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wine.desktop.processes.append(notepad)
    if not wait_for(lambda: program.probe.window("Untitled - Notepad"), 30, 0.3):
        fail("Notepad did not start")
    ids = wine.desktop.xdotool("search", "--onlyvisible", "--name", "Notepad").split()
    if ids:
        wine.desktop.xdotool("windowactivate", "--sync", ids[0])
    time.sleep(0.5)
    wine.desktop.xdotool("key", "--clearmodifiers", "ctrl+v")
    pasted = wait_for(lambda: program.probe.edit_text("Notepad"), 10, 0.3)
    check(pasted == expected, f"pasted into Notepad, it reads {pasted!r}")
    notepad.terminate()
    notepad.wait(10)
    window.click(RIGHTS_NOTICE)  # back to the program


def drag_out(program, target):
    """Terms dragged from the list onto a Win32 drop target arrive as Unicode text, as the row
    shows them (cut before the bracket, the blank before it kept), offered for copying only."""
    window = program.window
    window.click(SEARCH_BOX)
    window.key("ctrl+a")
    window.type("accessibilit")
    window.key("Return")
    time.sleep(2)
    for point, expected in ((FIRST_ROW_TERM, "accessibilité "), (FIRST_ROW_TRANSLATION, "accessibilità ")):
        received = None
        for attempt in range(3):
            over = drag_to(program.wine.desktop, program.at(point), target, pause=0.3, step_pause=0.05, timeout=10)
            received = target.report() if over else None
            if received:
                break
            print("no drag came over the drop target: again", flush=True)
        check(received and received["text"] == expected,
              f"the drop target received {received and received['text']!r}, expected {expected!r}")
        check(received["offered"] == DROPEFFECT_COPY, f"offered for copying only: effects {received['offered']}")


def drag_in(program, source):
    """Text dragged from a Win32 drag source onto the search box fills it, blanks kept, and
    searches it at once."""
    dropped = DROPPED_TEXT
    desktop = program.wine.desktop
    result = None
    for attempt in range(3):
        start = source.centre()
        end = program.at(SEARCH_BOX)
        desktop.xdotool("mousemove", str(start[0]), str(start[1]), "mousedown", "1")
        if source.line(10) != "dragging":
            fail("the drag source did not start its drag")
        for step in range(1, 21):
            desktop.xdotool("mousemove", str(start[0] + (end[0] - start[0]) * step // 20),
                            str(start[1] + (end[1] - start[1]) * step // 20))
            time.sleep(0.05)
        for dx in range(8):
            desktop.xdotool("mousemove", str(end[0] + dx), str(end[1]))
            time.sleep(0.15)
        desktop.xdotool("mouseup", "1")
        result = source.report()
        if result and result["dropped"]:
            break
        print(f"the drag did not land ({result}): again", flush=True)
    check(result and result["dropped"] and result["effect"] == DROPEFFECT_COPY,
          f"the search box took the drop, for copying: {result}")
    window = program.window
    window.click(RIGHTS_NOTICE)  # back to the program, which the drag source's press left
    window.click(SEARCH_BOX)
    window.key("ctrl+a", "ctrl+c")
    copied = program.copied(dropped)
    check(copied == dropped, f"the search box holds the dropped text: {copied!r}")
    # The pointer last stood over the translations: the copy takes the translation.
    window.key(*["Tab"] * TABS_FROM_SEARCH_BOX_TO_LIST, "Home", "ctrl+c")
    copied = program.copied("nodo ferroviario ")
    check(copied == "nodo ferroviario ", f"and the full search listed nœud ferroviaire (m) first: {copied!r}")


def ui_automation(program):
    """What a screen reader reads through UI Automation. Wine 8.0's answers for the window's own
    element, which carries the title in the interface's language; a step from it to any child
    (UiaNavigate) never returns, the call stuck inside the program's process, so the controls'
    names are read through AT-SPI on Linux only (desktop_checks.py accessibility). The probe
    walks the whole tree where UI Automation can (win_probe.exe uia HANDLE 9)."""
    for title, point in ((TITLE_FR, None), (TITLE_IT, INTERFACE_ITALIAN)):
        if point:
            program.window.click(point)
            check(wait_for(lambda: program.window.title() == title, 5), f"the interface switched: {title!r}")
        elements = program.probe.lines("uia", str(program.native["handle"]), "0", timeout=60)
        check(elements == [{"depth": 0, "name": title, "type": UIA_WINDOW}],
              f"UI Automation reads the window as a window named {title!r}: {elements}")
    program.window.click(INTERFACE_FRENCH)
    check(wait_for(lambda: program.window.title() == TITLE_FR, 5), "and back in French")


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    for tool in ("wine", "wineboot", "xclip"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed (scripts/windows/packages.sh installs it)")
    build = os.path.abspath(sys.argv[1])
    helpers = os.path.join(build, "tests")
    work = os.path.join(build, "windows-checks", "window")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with zipfile.ZipFile(one_package(build, "termario-*-win64.zip")) as z:
        z.extractall(os.path.join(work, "unpacked"))
    exe = os.path.join(work, "unpacked", os.listdir(os.path.join(work, "unpacked"))[0], "termario.exe")

    started = time.monotonic()
    with Desktop(OPENBOX_CONFIG) as desktop:
        wine = Wine(work, desktop)
        probe = Probe(wine, helpers)
        program = Program(wine, probe, exe)
        time.sleep(1)
        program.window.click(RIGHTS_NOTICE)  # puts away the about panel that opened at start
        time.sleep(0.5)
        styles(program)
        system_menu(program)
        list_menu_keys(program)
        # The helpers above the window, which the screen's middle holds.
        target = Win32Program(wine, probe, os.path.join(helpers, "win_drop_target.exe"), "Win32 drop target",
                              (40, 40, 360, 160))
        drag_out(program, target)
        # The pointer last stood over the translation, whose term the copy takes.
        paste_into_notepad(program, "accessibilità ")
        source = Win32Program(wine, probe, os.path.join(helpers, "win_drag_source.exe"), "Win32 drag source",
                              (880, 40, 360, 160), hex_text(DROPPED_TEXT))
        drag_in(program, source)
        ui_automation(program)
        program.window.key("alt+F4")
        check(wait_for(lambda: program.process.poll() is not None, 15), "Alt+F4 closes the program")
        wine.stop()
    print(f"the window checks took {time.monotonic() - started:.0f} s", flush=True)


if __name__ == "__main__":
    main()
