#!/usr/bin/env python3
"""The Windows build's packages, and the real program from them, under Wine on a real X server
(Xvfb and openbox, as the Linux desktop checks run).

    windows_checks.py portable <build-windows>    the zip: complete, and the program from it
    windows_checks.py installer <build-windows>   the installer: silent install, start, uninstall

Each check makes its Wine prefix afresh: a Windows with nothing of ours on it. No screen reader
bridge reaches into Wine, so the program is driven by the pointer at the window's fixed layout
and by the keyboard (xdotool), and read through the X server: the window's title, the
clipboard (xclip) and its pixels (ImageMagick). Exits 0 when the check holds, 1 when it does
not, 77 when no X server can start here. TERMARIO_README_PICTURE names a file for the picture
of the window that the portable check takes."""
import glob
import os
import shutil
import subprocess
import sys
import time
import zipfile

from termario_desktop import OPENBOX_CONFIG, Desktop, check, fail, wait_for

TITLE_FR = "Termaro Rudaviduvu (italien-français)"
TITLE_IT = "Termario Trasporti (francese-italiano)"

# Points of the window's fixed layout, from its top-left corner, at 100 %.
SEARCH_BOX = (115, 251)
INTERFACE_FRENCH = (360, 332)
INTERFACE_ITALIAN = (360, 353)
RIGHTS_NOTICE = (338, 420)
INFO_ICON = (501, 420)
TABS_FROM_SEARCH_BOX_TO_LIST = 3  # the search button, the display order, the list

# What the zip must hold for the program to run on a Windows with nothing else of ours.
PORTABLE_FILES = sorted([
    "termario.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "platforms/qwindows.dll",
    "styles/qwindowsvistastyle.dll", "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
])


def project_version(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.split("=", 1)[1].strip()
    fail("no project version in the build's cache")


def one_package(build, pattern):
    found = glob.glob(os.path.join(build, "package", pattern))
    if len(found) != 1:
        fail(f"expected one {pattern} in {build}/package (scripts/windows/build.sh makes it): {found}")
    return found[0]


class Wine:
    """A fresh Wine prefix in work/wine; its programs start on the desktop's X server."""

    def __init__(self, work, desktop):
        self.prefix = os.path.join(work, "wine")
        self.desktop = desktop
        self.env = {k: v for k, v in desktop.env.items() if not k.startswith("QT_")}
        self.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", WINEPATH="")
        started = time.monotonic()
        subprocess.run(["wineboot", "-i"], env=self.env, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=self.env)
        print(f"Wine prefix made in {time.monotonic() - started:.1f} s", flush=True)

    def user_dir(self):
        users = [d for d in glob.glob(os.path.join(self.prefix, "drive_c", "users", "*")) if not d.endswith("Public")]
        return users[0]

    def start(self, exe):
        process = subprocess.Popen(["wine", exe], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.desktop.processes.append(process)
        return process

    def run(self, *args):
        return subprocess.run(["wine", *args], env=self.env, capture_output=True, text=True, errors="replace")

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env)


class ProgramWindow:
    """The program's window as the X server sees it, found by its title."""

    def __init__(self, desktop, timeout=60.0):
        self.desktop = desktop
        started = time.monotonic()
        ids = wait_for(lambda: desktop.xdotool("search", "--onlyvisible", "--name", "^Term").split(), timeout, 0.02)
        if not ids:
            fail("the program's window did not appear")
        self.shown_after = time.monotonic() - started
        self.id = ids[0]

    def title(self):
        return self.desktop.xdotool("getwindowname", self.id).strip()

    def click(self, point):
        self.desktop.xdotool("mousemove", "--window", self.id, str(point[0]), str(point[1]), "click", "1")

    def key(self, *keys):
        self.desktop.xdotool("key", "--clearmodifiers", "--delay", "80", *keys)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", "60", text)

    def picture(self, path):
        # The pointer off the window first, so that nothing shows hovered. Not with --sync:
        # xdotool then waits 15 s for a pointer that is already in the corner (the desktop puts
        # it there), long enough for the about panel to close by itself before the picture.
        self.desktop.xdotool("mousemove", "0", "0")
        wait_for(lambda: self.desktop.xdotool("getmouselocation").startswith("x:0 y:0 "), 5)
        time.sleep(0.5)
        result = subprocess.run(["import", "-window", self.id, path], env=self.desktop.env, capture_output=True,
                                text=True)
        if result.returncode != 0:
            fail(f"import could not take the window's picture: {result.stderr.strip()}")

    def clipboard(self):
        return self.desktop.run("xclip", "-o", "-selection", "clipboard")


def differing_pixels(a, b):
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


def copy_from_list(window):
    """Tab from the search box to the list, where Ctrl+C copies the selected row's term; the
    clipboard is read back by another program (xclip)."""
    window.key(*["Tab"] * TABS_FROM_SEARCH_BOX_TO_LIST)
    window.key("ctrl+c")
    return wait_for(window.clipboard, 5)


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs)


def portable(build, work):
    archive = one_package(build, "termario-*-win64.zip")
    with zipfile.ZipFile(archive) as z:
        z.extractall(os.path.join(work, "unpacked"))
    top = glob.glob(os.path.join(work, "unpacked", "*"))
    check(len(top) == 1, f"the zip unpacks into one folder: {[os.path.basename(t) for t in top]}")
    contents = [f.replace(os.sep, "/") for f in files_under(top[0])]
    check(contents == PORTABLE_FILES, f"the zip holds the program and what it needs, no more: {contents}")
    exe = os.path.join(top[0], "termario.exe")

    with Desktop(OPENBOX_CONFIG) as desktop:
        wine = Wine(work, desktop)
        appdata = os.path.join(wine.user_dir(), "AppData")
        before = files_under(appdata)
        process = wine.start(exe)
        window = ProgramWindow(desktop)
        print(f"startup: the window shows {window.shown_after:.2f} s after the start", flush=True)
        check(wait_for(lambda: window.title() == TITLE_FR, 10), f"the French title at start: {window.title()!r}")

        # The about panel opens by itself at the first activation, for ten seconds; a click on
        # the window puts it away, and the info icon brings it back.
        at_start = os.path.join(work, "about-at-start.png")
        closed = os.path.join(work, "about-closed.png")
        opened = os.path.join(work, "about-open.png")
        time.sleep(1)
        window.picture(at_start)
        window.click(RIGHTS_NOTICE)
        time.sleep(1)
        window.picture(closed)
        changed = differing_pixels(at_start, closed)
        check(changed > 20000, f"the about panel opens by itself at start, a click puts it away ({changed} pixels)")
        window.click(INFO_ICON)
        time.sleep(1)
        window.picture(opened)
        changed = differing_pixels(closed, opened)
        check(changed > 20000, f"the info icon opens the about panel over the window ({changed} pixels)")
        window.click(RIGHTS_NOTICE)
        time.sleep(1)
        window.picture(closed)
        changed = differing_pixels(closed, opened)
        check(changed > 20000, f"and a click on the window puts it away ({changed} pixels)")

        # Type-ahead: the typed text selects the first term that starts with it.
        window.click(SEARCH_BOX)
        window.type("gare")
        time.sleep(1.5)
        copied = copy_from_list(window)
        check(copied == "gare ", f"type-ahead selected gare (f), whose term Ctrl+C copies, bracket left out: {copied!r}")
        if os.environ.get("TERMARIO_README_PICTURE"):
            window.picture(os.environ["TERMARIO_README_PICTURE"])
            print("wrote " + os.environ["TERMARIO_README_PICTURE"], flush=True)

        # A full search, and a copy of its first row.
        window.click(SEARCH_BOX)
        window.key("ctrl+a")
        window.type("ferroviaire")
        window.key("Return")
        time.sleep(2)
        window.key(*["Tab"] * TABS_FROM_SEARCH_BOX_TO_LIST)
        window.key("Home", "ctrl+c")
        copied = wait_for(window.clipboard, 5)
        check("ferroviaire" in copied, f"the full search lists terms with ferroviaire, the first copied: {copied!r}")

        # The interface language, both ways.
        window.click(INTERFACE_ITALIAN)
        check(wait_for(lambda: window.title() == TITLE_IT, 5), f"in Italian, the Italian title: {window.title()!r}")
        window.click(INTERFACE_FRENCH)
        check(wait_for(lambda: window.title() == TITLE_FR, 5), f"and back in French: {window.title()!r}")

        window.key("alt+F4")
        check(wait_for(lambda: process.poll() is not None, 15), "Alt+F4 closes the program")
        check(process.returncode == 0, f"which ends normally: {process.returncode}")
        wine.stop()
        after = files_under(appdata)
        check(after == before, f"nothing written to the user's application data: {sorted(set(after) ^ set(before))}")


def installer(build, work):
    setup = one_package(build, "termario-*-win64.exe")
    version = project_version(build)
    key = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Termario"
    with Desktop(OPENBOX_CONFIG) as desktop:
        wine = Wine(work, desktop)
        user = wine.user_dir()
        folder = os.path.join(user, "AppData", "Local", "Programs", "Termario")
        shortcut = os.path.join(user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                                "Termario.lnk")
        result = wine.run(setup, "/S")
        check(result.returncode == 0, f"the installer runs silently, as the user: exit code {result.returncode}")
        check(os.path.isfile(os.path.join(folder, "termario.exe")), "the program is in the user's own programs folder")
        check(os.path.isfile(shortcut), "the Start menu has its entry")
        entry = wine.run("reg", "query", key).stdout
        shown = [line.split()[-1] for line in entry.splitlines() if "DisplayVersion" in line]
        check(shown == [version] and "Uninstall.exe" in entry,
              f"the installed programs list it with its uninstaller, version {version} as the .deb: {shown}")

        process = wine.start(os.path.join(folder, "termario.exe"))
        window = ProgramWindow(desktop)
        check(wait_for(lambda: window.title() == TITLE_FR, 10), f"the installed program starts: {window.title()!r}")
        window.key("Escape", "alt+F4")
        check(wait_for(lambda: process.poll() is not None, 15), "and closes")

        wine.run(os.path.join(folder, "Uninstall.exe"), "/S")
        # (the uninstaller runs on from a copy of itself and returns at once)
        check(wait_for(lambda: not os.path.exists(folder), 30), "the silent uninstall removes the program's folder")
        check(not os.path.exists(shortcut), "and the Start menu entry")
        check("Termario" not in wine.run("reg", "query", key).stdout, "and its entry in the installed programs")
        wine.stop()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("portable", "installer"):
        fail(__doc__)
    for tool in ("wine", "wineboot", "xclip", "import", "compare"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed (scripts/windows/packages.sh installs it)")
    build = os.path.abspath(sys.argv[2])
    work = os.path.join(build, "windows-checks", sys.argv[1])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    {"portable": portable, "installer": installer}[sys.argv[1]](build, work)


if __name__ == "__main__":
    main()
