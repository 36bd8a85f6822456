"""A real desktop for the program: its own X server (Xvfb), the openbox window manager, and,
for what a screen reader sees, the accessibility bus (AT-SPI) of the session's D-Bus.

The program is driven as a user drives it, with the pointer and the keyboard (xdotool), and is
read the way the desktop reads it: window properties (xprop), geometry (xdotool) and AT-SPI."""
import json
import os
import random
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message, flush=True)


def wait_for(probe, timeout=30.0, interval=0.05):
    """Polls probe() until it returns something true; returns the last value (falsy on timeout)."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # an accessible object that went away while it was read: try again
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(interval)


def stop_processes(processes):
    """Ends the processes, the last started first; one that does not end in 5 s is killed."""
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def free_display():
    """A display number that no X server holds, neither by its lock file nor by its socket: a
    server of another file system (a container's) shows only its abstract socket, which clients
    try first."""
    for number in random.sample(range(100, 1000), 900):
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
            try:
                probe.connect(f"\0/tmp/.X11-unix/X{number}")
            except OSError:
                return number
    fail("no free X display number")


def run_in_own_bus():
    """Runs this script again inside its own D-Bus session, whose accessibility bus keeps its
    socket in a runtime directory of its own (so that sessions can run side by side). Returns
    true in that inner run; the outer run exits with the inner one's status."""
    if os.environ.get("TERMARIO_DESKTOP_BUS") == "1":
        return True
    if not shutil.which("dbus-run-session"):
        fail("dbus-run-session is not installed (scripts/setup.sh installs dbus-daemon)")
    runtime = tempfile.mkdtemp(prefix="termario-desktop-")
    env = dict(os.environ, TERMARIO_DESKTOP_BUS="1", XDG_RUNTIME_DIR=runtime, HOME=runtime, NO_AT_BRIDGE="0")
    try:
        status = subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env).returncode
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(status)


class Desktop:
    """Xvfb with openbox, or a bare X server when openbox_config is None. Use as a context
    manager; the processes end with it."""

    def __init__(self, openbox_config, width=1280, height=1024):
        self.size = (width, height)
        self.processes = []
        self.env = dict(os.environ)
        self.openbox_config = openbox_config
        self.config_path = None

    def __enter__(self):
        for tool in ("Xvfb", "xdotool", "xprop") + (("openbox",) if self.openbox_config is not None else ()):
            if not shutil.which(tool):
                fail(f"{tool} is not installed (scripts/setup.sh installs it)")
        # Another session may take the same number at the same moment: then another try.
        for attempt in range(3):
            read_fd, write_fd = os.pipe()
            # -noreset: without a window manager, no client stays connected between two
            # programs, and a server that resets then may refuse the next one's connection.
            xvfb = subprocess.Popen(["Xvfb", f":{free_display()}", "-displayfd", str(write_fd), "-screen", "0",
                                     f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-noreset"],
                                    pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            os.close(write_fd)
            self.processes.append(xvfb)
            with os.fdopen(read_fd, "rb") as pipe:
                number = pipe.readline().strip()
            if number:
                break
            error = xvfb.stderr.read().decode(errors="replace") if xvfb.poll() is not None else ""
        else:
            print(f"SKIP: the X server (Xvfb) cannot start here: {error.strip()}", flush=True)
            sys.exit(SKIP)
        self.env["DISPLAY"] = ":" + number.decode()
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.env.pop("QT_SCALE_FACTOR", None)
        if self.openbox_config is not None:
            self.start_openbox()
        self.xdotool("mousemove", "--sync", "0", "0")
        return self

    def start_openbox(self):
        fd, self.config_path = tempfile.mkstemp(prefix="termario-openbox-", suffix=".xml")
        with os.fdopen(fd, "w") as f:
            f.write(self.openbox_config)
        # openbox now and then ends at once when many sessions start together: try again.
        for attempt in range(3):
            openbox = subprocess.Popen(["openbox", "--sm-disable", "--config-file", self.config_path],
                                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            self.processes.append(openbox)
            if not wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.xprop_root("_NET_SUPPORTING_WM_CHECK")
                            or openbox.poll() is not None):
                fail("openbox did not start in time")
            if openbox.poll() is None:
                break
            error = openbox.stderr.read().strip()
            print(f"openbox ended at start ({openbox.returncode}): {error}", flush=True)
            self.processes.remove(openbox)
            time.sleep(0.5)
        else:
            fail("openbox could not start")

    def __exit__(self, *exc):
        stop_processes(self.processes)
        if self.config_path:
            os.remove(self.config_path)
        return False

    def run(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True).stdout

    def xprop_root(self, name):
        return self.run("xprop", "-root", name)

    def xdotool(self, *args):
        return self.run("xdotool", *args)

    def start(self, command, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        process = subprocess.Popen(command if isinstance(command, list) else [command], env=env)
        self.processes.append(process)
        return process


class Window:
    """The program's top-level window as the X server and the window manager see it."""

    def __init__(self, desktop, process, timeout=20.0):
        self.desktop = desktop
        self.process = process
        ids = wait_for(lambda: desktop.xdotool("search", "--onlyvisible", "--pid", str(process.pid)).split(),
                       timeout)
        if not ids:
            fail("the program's window did not appear")
        self.id = ids[0]
        # The window is placed once the window manager has framed it.
        if desktop.openbox_config is not None:
            wait_for(lambda: "_NET_FRAME_EXTENTS" in desktop.run("xprop", "-id", self.id, "_NET_FRAME_EXTENTS")
                     and "not found" not in desktop.run("xprop", "-id", self.id, "_NET_FRAME_EXTENTS"))

    def prop(self, name):
        """The property's value as xprop prints it after '=' (or '' when unset)."""
        out = self.desktop.run("xprop", "-id", self.id, name)
        return out.split("=", 1)[1].strip() if "=" in out else ""

    def title(self):
        value = self.prop("_NET_WM_NAME")
        return value[1:-1] if value.startswith('"') else value

    def states(self):
        return [s.strip() for s in self.prop("_NET_WM_STATE").split(",") if s.strip()]

    def wm_state(self):
        out = self.desktop.run("xprop", "-id", self.id, "WM_STATE")
        for line in out.splitlines():
            if "window state:" in line:
                return line.split(":", 1)[1].strip()
        return ""

    def geometry(self):
        """(x, y, width, height) of the window's client area on the screen."""
        out = self.desktop.xdotool("getwindowgeometry", "--shell", self.id)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        try:
            return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        except KeyError:
            return None

    def active(self):
        return self.desktop.xdotool("getactivewindow").strip() == self.id

    def click(self, x, y, button=1):
        self.desktop.xdotool("mousemove", "--window", self.id, str(x), str(y), "click", str(button))

    def press_at(self, x, y):
        self.desktop.xdotool("mousemove", "--window", self.id, str(x), str(y), "mousedown", "1")

    def move_to(self, x, y):
        self.desktop.xdotool("mousemove", "--window", self.id, str(x), str(y))

    def release(self):
        self.desktop.xdotool("mouseup", "1")

    def key(self, *keys):
        self.desktop.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", "30", text)


OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <!-- New windows go under the pointer, which the session parks in the top-left corner: a
       window that does not place itself opens there, not centred by the window manager. -->
  <placement><policy>UnderMouse</policy><center>no</center></placement>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
</openbox_config>
"""


class Accessible:
    """The program as a screen reader sees it, through AT-SPI."""

    def __init__(self, app_name="termario", timeout=20.0):
        import pyatspi  # from python3-pyatspi
        self.pyatspi = pyatspi
        self.app = wait_for(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                          if a is not None and a.name == app_name), None), timeout)
        if self.app is None:
            fail("the program does not show on the accessibility bus")

    def all(self, root=None):
        stack = [root or self.app]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            yield node
            try:
                stack.extend(reversed([node.getChildAtIndex(i) for i in range(node.childCount)]))
            except Exception:
                pass

    def find(self, name=None, role=None, showing=None, root=None):
        for node in self.all(root):
            try:
                if name is not None and node.name != name:
                    continue
                if role is not None and node.getRoleName() != role:
                    continue
                if showing is not None and self.showing(node) != showing:
                    continue
                return node
            except Exception:
                continue
        return None

    def wait(self, name, role=None, showing=True, timeout=15.0):
        node = wait_for(lambda: self.find(name, role, showing), timeout, 0.2)
        if node is None:
            fail(f"no {'shown ' if showing else ''}{role or 'object'} named {name!r}")
        return node

    def showing(self, node):
        return node.getState().contains(self.pyatspi.STATE_SHOWING)

    def state(self, node, state):
        return node.getState().contains(state)

    def extents(self, node):
        e = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    def centre(self, node):
        x, y, w, h = self.extents(node)
        return (x + w // 2, y + h // 2)

    def text(self, node):
        t = node.queryText()
        return t.getText(0, t.characterCount)


class DropTarget:
    """Another program that takes dropped text (tests/desktop/qt_drop_target.cpp,
    gtk_drop_target.py), its window at the given place. It reports on its output when a drag
    offering text comes over it, and the text of each drop."""

    def __init__(self, desktop, command, geometry, hint="", timeout=20.0):
        self.name = os.path.basename(command[-1])
        self.desktop, self.command, self.place, self.hint = desktop, command, geometry, hint
        self.start(timeout)

    def start(self, timeout=20.0):
        desktop, command, geometry, hint = self.desktop, self.command, self.place, self.hint
        # The targets need neither the accessibility bus nor the desktop's settings.
        env = dict(desktop.env, NO_AT_BRIDGE="1", GTK_A11Y="none", GSETTINGS_BACKEND="memory",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="0", QT_ACCESSIBILITY="0")
        self.process = subprocess.Popen(command + [str(v) for v in geometry], env=env,
                                        stdout=subprocess.PIPE, bufsize=0)
        desktop.processes.append(self.process)
        self.pending = b""  # read, not yet a whole line
        if self.line(timeout) != "ready":
            fail(f"the drop target {self.name} did not start{hint}")
        self.window = Window(desktop, self.process, timeout)

    def nudge(self):
        """Moves the window 5 pixels aside and back to its place: a window that a window manager
        has just mapped may take no drag before it has been moved."""
        x, y = self.place[0], self.place[1]
        for place in ((x + 5, y), (x, y)):
            self.desktop.xdotool("windowmove", self.window.id, str(place[0]), str(place[1]))
            wait_for(lambda: (self.geometry() or (None, None))[:2] == place, 2)

    def line(self, timeout):
        """The next line of the output, or None when none comes in time. Read from the pipe
        itself: a buffered reader could hold a line that select() no longer sees."""
        end = time.monotonic() + timeout
        while b"\n" not in self.pending:
            ready, _, _ = select.select([self.process.stdout], [], [], max(0.0, end - time.monotonic()))
            chunk = os.read(self.process.stdout.fileno(), 4096) if ready else b""
            if not chunk:
                return None
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode().strip()

    def geometry(self):
        return self.window.geometry()

    def centre(self):
        x, y, w, h = self.geometry()
        return (x + w // 2, y + h // 2)

    def drag_over(self, timeout):
        """Whether the target reported, within the time, a drag offering text over it."""
        return self.line(timeout) == "over"

    def received(self, timeout=5.0):
        """The text of the next drop; None when none came in time, or the drop carried none."""
        end = time.monotonic() + timeout
        while True:
            line = self.line(max(0.0, end - time.monotonic()))
            if line is None:
                return None
            if line.startswith("{"):
                return json.loads(line)["text"]


def drag_to(desktop, start, target, pause, step_pause, timeout, last_moves=()):
    """Press, then on to the target in 20 steps; small moves there until the target reports the
    drag over it (each move waits up to `pause` for its answer), then the last moves (offsets
    from the target's centre, `pause` after each; a pause alone when there are none), and
    release. Returns whether the drag came over the target."""
    end = target.centre()
    desktop.xdotool("mousemove", str(start[0]), str(start[1]), "mousedown", "1")
    time.sleep(pause)
    for step in range(1, 21):
        desktop.xdotool("mousemove", str(start[0] + (end[0] - start[0]) * step // 20),
                        str(start[1] + (end[1] - start[1]) * step // 20))
        time.sleep(step_pause)
    deadline = time.monotonic() + timeout
    over = False
    dx = 0
    while not over and time.monotonic() < deadline:
        dx = (dx + 1) % 8
        desktop.xdotool("mousemove", str(end[0] + dx), str(end[1]))
        over = target.drag_over(pause)
    for mx, my in last_moves:
        desktop.xdotool("mousemove", str(end[0] + mx), str(end[1] + my))
        time.sleep(pause)
    if not last_moves:
        time.sleep(pause)
    desktop.xdotool("mouseup", "1")
    return over


# The desktop's opener of web addresses, in the program's path in place of the real one: it notes
# each address it is asked to open, one a line, in the file beside it.
FAKE_XDG_OPEN = """#!/bin/sh
printf '%s\\n' "$1" >> "$(dirname "$0")/opened"
"""


class Session:
    """Xvfb + openbox (or no window manager) + the program, with AT-SPI: what each check
    starts from. The program opens web addresses through a stand-in that notes them
    (opened())."""

    def __init__(self, program, extra_env=None, window_manager=True):
        self.program = program
        self.extra_env = extra_env or {}
        self.window_manager = window_manager

    def __enter__(self):
        self.opener_dir = tempfile.mkdtemp(prefix="termario-opener-")
        opener = os.path.join(self.opener_dir, "xdg-open")
        with open(opener, "w") as f:
            f.write(FAKE_XDG_OPEN)
        os.chmod(opener, 0o755)
        self.desktop = Desktop(OPENBOX_CONFIG if self.window_manager else None).__enter__()
        self.started = time.monotonic()
        env = dict(self.extra_env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   PATH=self.opener_dir + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"))
        self.process = self.desktop.start(self.program, env)
        self.window = Window(self.desktop, self.process)
        self.a11y = Accessible()
        return self

    def __exit__(self, *exc):
        self.desktop.__exit__(*exc)
        shutil.rmtree(self.opener_dir, ignore_errors=True)
        return False

    def opened(self):
        """The web addresses the program asked the desktop to open, in order."""
        try:
            with open(os.path.join(self.opener_dir, "opened")) as f:
                return f.read().split()
        except FileNotFoundError:
            return []

    # Pointer and keyboard, at screen coordinates.
    def click_at(self, x, y):
        self.desktop.xdotool("mousemove", str(x), str(y), "click", "1")

    def click(self, node):
        self.click_at(*self.a11y.centre(node))

    def close_about_panel(self):
        """The about panel opens at the first activation; a click on the window puts it away.
        The click goes to the rights notice, which does nothing else, so that it changes
        nothing should the panel have closed by itself meanwhile (after 10 s)."""
        panel = self.a11y.wait(self.about_name, showing=None)
        notice = wait_for(lambda: next((n for n in self.a11y.all() if n.getRoleName() == "label"
                                        and n.description in ("Droits", "Diritti")), None), 10)
        if notice is None:
            fail("the rights notice is not on the accessibility bus")
        wait_for(lambda: self.a11y.showing(panel), 10, 0.1)
        self.click(notice)
        check(wait_for(lambda: not self.a11y.showing(panel), 5), "a click on the window puts the about panel away")

    about_name = "A propos"
