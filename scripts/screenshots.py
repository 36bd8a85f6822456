#!/usr/bin/python3
"""Retakes the README's pictures of the real program on a real X server with a window manager
(Xvfb and openbox, as the desktop tests run it), read back from the X server with ImageMagick.

    scripts/screenshots.py [build/app/termario] [docs]

Writes window-fr.png, window-it.png, about-fr.png and window-fr-2x.png (at 200 %)."""
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))
from termario_desktop import Session, fail, run_in_own_bus, wait_for  # noqa: E402


def capture(session, path):
    """The window as the X server holds it, once the pointer is off it and drawing has settled."""
    width, height = session.desktop.size
    session.desktop.xdotool("mousemove", "--sync", str(width - 1), str(height - 1))
    time.sleep(0.5)
    result = subprocess.run(["import", "-window", session.window.id, path], env=session.desktop.env,
                            capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(path):
        fail(f"import could not write {path}: {result.stderr.strip()}")
    print("wrote " + path, flush=True)


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "app", "termario"))
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs"))
    with Session(program) as s:
        s.a11y.wait(s.about_name, showing=True)
        capture(s, os.path.join(out, "about-fr.png"))
        s.close_about_panel()
        capture(s, os.path.join(out, "window-fr.png"))
        s.click(s.a11y.wait("Italien", "radio button"))
        s.a11y.wait("Risultati", "tree")
        capture(s, os.path.join(out, "window-it.png"))
    with Session(program, {"QT_SCALE_FACTOR": "2"}) as s:
        s.close_about_panel()
        capture(s, os.path.join(out, "window-fr-2x.png"))


if __name__ == "__main__" and run_in_own_bus():
    main()
