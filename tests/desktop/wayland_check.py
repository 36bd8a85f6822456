#!/usr/bin/env python3
"""The program on a Wayland desktop with no X server: weston's headless backend.

    wayland_check.py <path to termario>

The program prefers X (through XWayland) where there is one; here there is none, so it must come
up on Wayland by itself (with no platform named) and show its window there, whole, with the
title of its interface. Read back from weston's scene graph (weston-debug). Exits 77 when weston
cannot run here."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from termario_desktop import SKIP, check, fail, stop_processes, wait_for

TITLE_FR = "Termaro Rudaviduvu (italien-français)"


def main(program):
    for tool in ("weston", "weston-debug"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed (scripts/setup.sh installs weston)")
    runtime = tempfile.mkdtemp(prefix="termario-wayland-")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
    env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="termario-wayland")
    processes = []
    try:
        weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=termario-wayland",
                                   "--idle-time=0", "--debug", "--no-config"],
                                  env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        processes.append(weston)
        socket = os.path.join(runtime, "termario-wayland")
        if not wait_for(lambda: os.path.exists(socket) or weston.poll() is not None, 20) or weston.poll() is not None:
            print("SKIP: weston's headless backend cannot start here: "
                  + (weston.stderr.read().strip()[-500:] if weston.poll() is not None else "no socket"), flush=True)
            sys.exit(SKIP)
        app = subprocess.Popen([program], env=env)
        processes.append(app)

        def toplevel():
            graph = subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True, text=True,
                                   timeout=10).stdout
            found = re.search(r"role xdg_toplevel, PID %d, .*top-level window '(.*)' of ([^,]*),.*\n"
                              r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)" % app.pid, graph)
            return found.groups() if found else None

        window = wait_for(toplevel, 30, 0.3)
        if window is None:
            fail(f"the program's window did not appear on Wayland (program {'running' if app.poll() is None else 'ended'})")
        title, app_id, x1, y1, x2, y2 = window
        check(True, "with no X server the program comes up on Wayland")
        check(app_id == "org.example.termario", f"the desktop knows it by its desktop entry: {app_id}")
        check((int(x2) - int(x1), int(y2) - int(y1)) == (517, 435), f"the window is whole: {window[2:]}")
        check(title == TITLE_FR, f"the window's title is the French title alone: {title!r}")
    finally:
        stop_processes(processes)
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} <termario>")
    main(sys.argv[1])
