#!/usr/bin/env python3
"""The Windows build's packages, and the real program from them, under Wine on a real X server
(Xvfb and openbox, as the Linux desktop checks run).

    windows_checks.py portable <build-windows>    the zip: complete, and the program from it
    windows_checks.py installer <build-windows>   the installer: install, the program running
                                                  while it installs or uninstalls, uninstall
    windows_checks.py signing <build-windows>     the packages signed with a throwaway certificate

Each check makes its Wine prefix afresh: a Windows with nothing of ours on it. No screen reader
bridge reaches into Wine, so the program is driven by the pointer at the window's fixed layout
and by the keyboard (xdotool), and read through the X server: the window's title, the
clipboard (xclip) and its pixels (ImageMagick); the installer's messages by a Win32 program of
ours (win_window_texts). The executables' resources are read with pefile, their signatures
with osslsigncode. Each check runs with a home folder of its own,
which it finds empty at the end: Wine writes no menu entries or icons there. Exits 0 when the
check holds, 1 when it does not, 77 when no X server can start here. TERMARIO_README_PICTURE
names a file for the picture of the window that the portable check takes."""
import glob
import hashlib
import http.server
import os
import shutil
import subprocess
import sys
import threading
import time
import xml.etree.ElementTree as ElementTree
import zipfile

import pefile  # from python3-pefile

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

# Windows 10 and 11 in an application manifest's compatibility section
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
# The installer's and the uninstaller's exit code when the program runs (RunningCopy.nsh)
EXIT_PROGRAM_RUNNING = 32
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Termario"
# What the installer tells a user whose Termario is open, in the installer's languages
RUNNING_INSTALL_FR = "Termario est ouvert. Fermez-le, puis réessayez\u00a0: il ne peut pas être remplacé"
RUNNING_UNINSTALL_IT = "Termario è aperto. Chiudilo, poi riprova: non può essere disinstallato"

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
        # winemenubuilder would copy every Start menu entry and its icons into the home folder
        self.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEPATH="",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        started = time.monotonic()
        subprocess.run(["wineboot", "-i"], env=self.env, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=self.env)
        print(f"Wine prefix made in {time.monotonic() - started:.1f} s", flush=True)

    def user_dir(self):
        users = [d for d in glob.glob(os.path.join(self.prefix, "drive_c", "users", "*")) if not d.endswith("Public")]
        return users[0]

    def start(self, exe, *args, language=None):
        """Starts a program; language (fr_FR, it_IT) is the Windows user's language for it."""
        env = dict(self.env, LC_ALL=f"{language}.UTF-8") if language else self.env
        process = subprocess.Popen(["wine", exe, *args], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.desktop.processes.append(process)
        return process

    def run(self, *args):
        return subprocess.run(["wine", *args], env=self.env, capture_output=True, text=True, errors="replace")

    def runs(self, program):
        """Whether a process of this prefix runs the named program."""
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    if program.encode() not in f.read():
                        continue
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if f"WINEPREFIX={self.prefix}".encode() in f.read().split(b"\0"):
                        return True
            except OSError:
                continue
        return False

    def windows_path(self, path):
        """The name Windows gives a file of the prefix's drive C:."""
        return "C:\\" + os.path.relpath(path, os.path.join(self.prefix, "drive_c")).replace("/", "\\")

    def registry_value(self, key, name):
        """A value of the registry as reg prints it (REG_DWORD as 0x...), or None."""
        for line in self.run("reg", "query", key, "/v", name).stdout.splitlines():
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[0] == name:
                return parts[2].strip()
        return None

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


def folder_state(folder):
    """Each file under the folder with a digest of its content."""
    state = {}
    for name in files_under(folder):
        with open(os.path.join(folder, name), "rb") as f:
            state[name] = hashlib.sha256(f.read()).hexdigest()
    return state


def resources(path, type_id):
    """The data of the executable's resources of one type (24: manifest, 16: version)."""
    pe = pefile.PE(path)
    found = []
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != type_id:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found.append(pe.get_data(data.OffsetToData, data.Size))
    return found


def version_strings(path):
    """The version information's strings, and its fixed file version as a.b.c.d."""
    pe = pefile.PE(path)
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    fixed = pe.VS_FIXEDFILEINFO[0] if getattr(pe, "VS_FIXEDFILEINFO", None) else None
    if fixed:
        ms, ls = fixed.FileVersionMS, fixed.FileVersionLS
        strings["(fixed)"] = f"{ms >> 16}.{ms & 0xffff}.{ls >> 16}.{ls & 0xffff}"
    return strings


def supported_os(path):
    """The Windows versions (their GUIDs) the executable's manifest declares."""
    ids = []
    for data in resources(path, 24):
        root = ElementTree.fromstring(data)
        ids += [e.get("Id") for e in root.iter("{urn:schemas-microsoft-com:compatibility.v1}supportedOS")]
    return ids


def visible_windows(desktop):
    return set(desktop.xdotool("search", "--onlyvisible", "--name", ".").split())


def wait_new_window(desktop, known, timeout=30.0):
    """A window shown after the set known was taken, or None."""
    new = wait_for(lambda: visible_windows(desktop) - known, timeout, 0.1)
    return sorted(new)[0] if new else None


def dialog_texts(wine, build):
    """What the dialogs on the screen say, read by a Win32 program of ours (win_window_texts)."""
    helper = os.path.join(build, "tests", "win_window_texts.exe")
    return wine.run(helper).stdout


def question_on_leaving_page(desktop, wine, build, command, language):
    """Starts the installer or the uninstaller with its pages in the language, and leaves its
    first page with Enter, where it finds the program running. Returns its process, its window,
    the message that appears and what the dialogs on the screen then say."""
    known = visible_windows(desktop)
    process = wine.start(*command, language=language)
    page = wait_new_window(desktop, known)
    check(page is not None, f"{os.path.basename(command[0])} shows its first page")
    desktop.xdotool("windowactivate", "--sync", page)
    desktop.xdotool("key", "--clearmodifiers", "Return")
    box = wait_new_window(desktop, known | {page})
    check(box is not None, "leaving the page, a message appears")
    return process, page, box, dialog_texts(wine, build)


def line_with(text, part):
    """The line of the text that holds part, or the whole text when none does."""
    return next((line for line in text.splitlines() if part in line), text)


def close_program(desktop, window, process):
    """Closes the program as a user does (Alt+F4 in its window)."""
    desktop.xdotool("windowactivate", "--sync", window.id)
    window.key("alt+F4")
    check(wait_for(lambda: process.poll() is not None, 15), "the user closes the program (Alt+F4)")


def portable(build, work):
    archive = one_package(build, "termario-*-win64.zip")
    with zipfile.ZipFile(archive) as z:
        z.extractall(os.path.join(work, "unpacked"))
    top = glob.glob(os.path.join(work, "unpacked", "*"))
    check(len(top) == 1, f"the zip unpacks into one folder: {[os.path.basename(t) for t in top]}")
    contents = [f.replace(os.sep, "/") for f in files_under(top[0])]
    check(contents == PORTABLE_FILES, f"the zip holds the program and what it needs, no more: {contents}")
    exe = os.path.join(top[0], "termario.exe")
    declared = supported_os(exe)
    check(declared == [WINDOWS_10_AND_11], f"the program's manifest declares Windows 10 and 11: {declared}")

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
    info = version_strings(setup)
    check(info.get("(fixed)") == f"{version}.0" and info.get("ProductVersion") == version
          and info.get("ProductName") == "Termario" and info.get("CompanyName") == "Termario SARL"
          and "Termario" in info.get("LegalCopyright", ""),
          f"the installer carries its version information: {info}")
    with Desktop(OPENBOX_CONFIG) as desktop:
        wine = Wine(work, desktop)
        user = wine.user_dir()
        folder = os.path.join(user, "AppData", "Local", "Programs", "Termario")
        uninstaller = os.path.join(folder, "Uninstall.exe")
        shortcut = os.path.join(user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                                "Termario.lnk")
        result = wine.run(setup, "/S")
        check(result.returncode == 0, f"the installer runs silently, as the user: exit code {result.returncode}")
        check(os.path.isfile(os.path.join(folder, "termario.exe")), "the program is in the user's own programs folder")
        check(os.path.isfile(shortcut), "the Start menu has its entry")
        shown = wine.registry_value(UNINSTALL_KEY, "DisplayVersion")
        check(shown == version and "Uninstall.exe" in (wine.registry_value(UNINSTALL_KEY, "UninstallString") or ""),
              f"the installed programs list it with its uninstaller, version {version} as the .deb: {shown}")
        size = sum(os.path.getsize(os.path.join(folder, f)) for f in files_under(folder)) // 1024
        estimated = int(wine.registry_value(UNINSTALL_KEY, "EstimatedSize") or "-1", 0)
        check(abs(estimated - size) <= len(files_under(folder)),
              f"and with its size: EstimatedSize {estimated} KiB, the folder {size} KiB")

        process = wine.start(os.path.join(folder, "termario.exe"))
        window = ProgramWindow(desktop)
        check(wait_for(lambda: window.title() == TITLE_FR, 10), f"the installed program starts: {window.title()!r}")
        installed = folder_state(folder)

        def untouched(what):
            check(folder_state(folder) == installed and os.path.isfile(shortcut)
                  and wine.registry_value(UNINSTALL_KEY, "DisplayVersion") == version and process.poll() is None,
                  f"{what}: every file, the Start menu entry and the installed programs entry as they were, "
                  "the program still running")

        # While it runs, silently: the installer and the uninstaller stop before they change anything.
        result = wine.run(setup, "/S")
        check(result.returncode == EXIT_PROGRAM_RUNNING,
              f"installing silently while the program runs stops with exit code {result.returncode}")
        untouched("after the silent install")
        result = wine.run(uninstaller, "/S", "_?=" + wine.windows_path(folder))
        check(result.returncode == EXIT_PROGRAM_RUNNING,
              f"uninstalling silently (in place) while it runs stops with exit code {result.returncode}")
        untouched("after the silent uninstall")
        # The usual way, as the installed programs list runs it: the uninstaller runs on from a
        # copy of itself (Un.exe in a temporary folder) and returns at once; the copy stops as well.
        wine.run(uninstaller, "/S")
        seen = wait_for(lambda: wine.runs("\\Un.exe"), 10)
        check(wait_for(lambda: not wine.runs("\\Un.exe"), 60),
              f"the uninstaller's copy ({'seen' if seen else 'not seen'} running) ends by itself")
        untouched("after the usual silent uninstall")

        # In French, with the installer's pages: the user is asked to close the program, does,
        # and retries; the installer goes on to its end and starts the new program.
        install, page, box, said = question_on_leaving_page(desktop, wine, build, [setup], "fr_FR")
        check(desktop.xdotool("getwindowname", page).strip() == "Installation de Termario",
              "the installer opens in French")
        check(RUNNING_INSTALL_FR in said, "leaving the folder page, it asks in French to close the program: "
              f"{line_with(said, RUNNING_INSTALL_FR)!r}")
        untouched("while the question waits")
        close_program(desktop, window, process)
        uninstaller_written = os.path.getmtime(uninstaller)
        desktop.xdotool("windowactivate", "--sync", box)
        desktop.xdotool("key", "--clearmodifiers", "Return")  # Recommencer
        check(wait_for(lambda: os.path.getmtime(uninstaller) != uninstaller_written, 60),
              "once it is closed, Retry installs (the uninstaller is written again)")
        # the last page, Finish, starts the program
        time.sleep(3)
        for attempt in range(3):
            desktop.xdotool("windowactivate", "--sync", page)
            desktop.xdotool("key", "--clearmodifiers", "Return")
            if wait_for(lambda: install.poll() is not None, 10):
                break
        check(install.returncode == 0, f"the installer ends normally: exit code {install.returncode}")
        window = ProgramWindow(desktop)
        check(wait_for(lambda: window.title() == TITLE_FR, 10), "and the last page starts the new program")
        installed = folder_state(folder)

        # In Italian, with the uninstaller's pages: asked to close the program, the user cancels.
        uninstall, page, box, said = question_on_leaving_page(
            desktop, wine, build, [uninstaller, "_?=" + wine.windows_path(folder)], "it_IT")
        check(desktop.xdotool("getwindowname", page).strip() == "Disinstallazione di Termario",
              "the uninstaller opens in Italian")
        check(RUNNING_UNINSTALL_IT in said,
              f"leaving the confirmation page, it asks in Italian to close the program: "
              f"{line_with(said, RUNNING_UNINSTALL_IT)!r}")
        desktop.xdotool("windowactivate", "--sync", box)
        desktop.xdotool("key", "--clearmodifiers", "Escape")  # Annulla
        check(wait_for(lambda: uninstall.poll() is not None, 15) and uninstall.returncode == EXIT_PROGRAM_RUNNING,
              f"Cancel ends the uninstaller with exit code {uninstall.returncode}")
        check(folder_state(folder) == installed and os.path.isfile(shortcut)
              and wine.registry_value(UNINSTALL_KEY, "DisplayVersion") == version,
              "having removed nothing")

        desktop.xdotool("windowactivate", "--sync", window.id)
        window.key("Escape", "alt+F4")
        check(wait_for(lambda: not window.title(), 15), "the program closes")
        wine.run(uninstaller, "/S")
        # (the uninstaller runs on from a copy of itself and returns at once)
        check(wait_for(lambda: not os.path.exists(folder), 30), "the silent uninstall removes the program's folder")
        check(not os.path.exists(shortcut), "and the Start menu entry")
        check("Termario" not in wine.run("reg", "query", UNINSTALL_KEY).stdout, "and its entry in the installed programs")
        wine.stop()


TSA_CONFIG = """[ tsa ]
default_tsa = throwaway
[ throwaway ]
serial = {work}/tsa-serial
signer_cert = {work}/tsa-cert.pem
signer_key = {work}/tsa-key.pem
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
"""


def throwaway_certificate(work, name, usage, password=None):
    """A self-signed certificate for one use (codeSigning, timeStamping), its key in PEM files;
    with a password, also both in a PKCS#12 file. Returns the certificate's and the PKCS#12
    file's paths."""
    key, cert, p12 = (os.path.join(work, f"{name}-{n}") for n in ("key.pem", "cert.pem", "cert.p12"))
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", f"/CN=Termario throwaway {name}",
                    "-addext", "keyUsage=critical,digitalSignature", "-addext", f"extendedKeyUsage=critical,{usage}"],
                   check=True, capture_output=True)
    if password is not None:
        subprocess.run(["openssl", "pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12,
                        "-passout", "env:THROWAWAY_PASSWORD"], check=True, capture_output=True,
                       env=dict(os.environ, THROWAWAY_PASSWORD=password))
    return cert, p12


class TimeStampServer:
    """An RFC 3161 time-stamp server on this machine's loopback, answering with openssl ts and a
    throwaway certificate; counts the requests it answers."""

    def __init__(self, work):
        self.cert, _ = throwaway_certificate(work, "tsa", "timeStamping")
        config = os.path.join(work, "tsa.cnf")
        with open(config, "w") as f:
            f.write(TSA_CONFIG.format(work=work))
        with open(os.path.join(work, "tsa-serial"), "w") as f:
            f.write("01\n")
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query = os.path.join(work, "tsa-query.tsq")
                reply = os.path.join(work, "tsa-reply.tsr")
                with open(query, "wb") as f:
                    f.write(self.rfile.read(int(self.headers["Content-Length"])))
                made = subprocess.run(["openssl", "ts", "-reply", "-config", config, "-queryfile", query,
                                       "-out", reply], capture_output=True)
                if made.returncode != 0:
                    self.send_error(500)
                    return
                with open(reply, "rb") as f:
                    body = f.read()
                server.answered += 1
                self.send_response(200)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.answered = 0
        self.httpd = http.server.HTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def signing(build, work):
    """The packages made again with a throwaway certificate, as the README's signing settings give
    it; every program, library, installer and uninstaller verified with osslsigncode."""
    password = "throwaway-" + hashlib.sha256(os.urandom(16)).hexdigest()[:12]
    cert, p12 = throwaway_certificate(work, "signer", "codeSigning", password)
    tsa = TimeStampServer(work)

    def verify(path):
        """Whether the file carries a valid signature by the throwaway signer, time-stamped by the
        throwaway time-stamp server."""
        result = subprocess.run(["osslsigncode", "verify", "-CAfile", cert, "-TSA-CAfile", tsa.cert, "-in", path],
                                capture_output=True, text=True)
        return (result.returncode == 0 and "\nSignature verification: ok" in result.stdout
                and "\nTimestamp Server Signature verification: ok" in result.stdout)

    # A wrong password stops the signing, and says so without the password.
    sample = os.path.join(work, "sample.dll")
    with zipfile.ZipFile(one_package(build, "termario-*-win64.zip")) as z:
        with open(sample, "wb") as f:
            f.write(z.read(next(n for n in z.namelist() if n.endswith("libwinpthread-1.dll"))))
    sign = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "sign-windows.sh")
    wrong = subprocess.run([sign, sample], capture_output=True, text=True,
                           env=dict(os.environ, TERMARIO_SIGN_PKCS12=p12, TERMARIO_SIGN_PASSWORD=password + "x"))
    check(wrong.returncode != 0 and not verify(sample) and password not in wrong.stdout + wrong.stderr,
          f"a wrong password fails the signing, unsigned, the password never shown ({wrong.returncode})")
    if not os.environ.get("TERMARIO_SIGN_PKCS12"):
        check(not verify(one_package(build, "termario-*-win64.exe")),
              "the packages made without a certificate are unsigned")

    package = os.path.join(work, "package")
    env = dict(os.environ, TERMARIO_SIGN_PKCS12=p12, TERMARIO_SIGN_PASSWORD=password,
               TERMARIO_SIGN_TIMESTAMP_URL=tsa.url)
    status = subprocess.run([sign, "--status"], capture_output=True, text=True, env=env).stdout.strip()
    check(status.startswith("Packages signed with ") and tsa.url in status, f"the build says it signs: {status!r}")
    started = time.monotonic()
    made = subprocess.run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", package],
                          capture_output=True, text=True, env=env)
    check(made.returncode == 0, f"the signed packages are made ({time.monotonic() - started:.0f} s): "
          f"{made.stdout[-2000:]}{made.stderr[-2000:]}")
    check(password not in made.stdout + made.stderr, "the password appears nowhere in the packaging's output")
    check(tsa.answered >= 12, f"the time-stamp server answered {tsa.answered} requests")

    setup = glob.glob(os.path.join(package, "termario-*-win64.exe"))[0]
    check(verify(setup), "the installer is signed")
    unpacked = os.path.join(work, "unpacked")
    with zipfile.ZipFile(glob.glob(os.path.join(package, "termario-*-win64.zip"))[0]) as z:
        z.extractall(unpacked)
    binaries = [f for f in files_under(unpacked) if f.endswith((".exe", ".dll"))]
    unsigned = [f for f in binaries if not verify(os.path.join(unpacked, f))]
    check(len(binaries) == 9 and not unsigned, f"the zip's program and libraries are signed: {len(binaries)} "
          f"files, unsigned: {unsigned}")

    with Desktop(OPENBOX_CONFIG) as desktop:
        wine = Wine(work, desktop)
        result = wine.run(setup, "/S")
        check(result.returncode == 0, f"the signed installer installs: exit code {result.returncode}")
        folder = os.path.join(wine.user_dir(), "AppData", "Local", "Programs", "Termario")
        installed = [f for f in files_under(folder) if f.endswith((".exe", ".dll"))]
        unsigned = [f for f in installed if not verify(os.path.join(folder, f))]
        check("Uninstall.exe" in installed and not unsigned,
              f"what it installs is signed, its uninstaller too: {len(installed)} files, unsigned: {unsigned}")
        wine.stop()
    tsa.stop()


def main():
    checks = {"portable": portable, "installer": installer, "signing": signing}
    if len(sys.argv) != 3 or sys.argv[1] not in checks:
        fail(__doc__)
    for tool in ("wine", "wineboot", "xclip", "import", "compare", "osslsigncode", "openssl"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed (scripts/windows/packages.sh installs it)")
    build = os.path.abspath(sys.argv[2])
    work = os.path.join(build, "windows-checks", sys.argv[1])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # A home of the check's own, for Wine and the desktop: whatever they write outside the Wine
    # prefix lands there, and the check wants it to stay empty.
    home = os.path.join(work, "home")
    os.makedirs(home)
    os.environ["HOME"] = home
    for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"):
        os.environ.pop(name, None)
    os.environ["XDG_CACHE_HOME"] = os.path.join(work, "cache")  # (openbox's log)
    checks[sys.argv[1]](build, work)
    left = [os.path.relpath(os.path.join(d, n), home) for d, ds, fs in os.walk(home) for n in ds + fs]
    check(not left, f"nothing left in the home folder (Wine's menu entries and icons included): {left}")


if __name__ == "__main__":
    main()
