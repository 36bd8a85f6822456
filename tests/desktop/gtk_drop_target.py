#!/usr/bin/env python3
"""A GTK 3 program that takes dropped text: another program at the far end of a drag.

    gtk_drop_target.py X Y WIDTH HEIGHT

Its window stands at (X, Y) with the given size. It opens 5 pixels to the right and moves to its
place once mapped (a GTK window mapped under a window manager may take no drag until it has been
moved once); it prints the line "ready" when it stands there. Then, for each drag offering
text, the line "over" when it first moves over the window, and one JSON line per drop:
{"text": the text received, null when none came}. Needs python3-gi and gir1.2-gtk-3.0."""
import json
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def report(line):
    print(line, flush=True)


def main():
    x, y, width, height = (int(v) for v in sys.argv[1:5])
    window = Gtk.Window(title="GTK drop target")
    window.set_decorated(False)
    window.set_default_size(width, height)
    window.move(x, y)
    area = Gtk.EventBox()
    area.add(Gtk.Label(label="GTK drop target"))
    area.drag_dest_set(Gtk.DestDefaults.ALL, [], Gdk.DragAction.COPY)
    area.drag_dest_add_text_targets()
    area.connect("drag-data-received",
                 lambda _w, _c, _x, _y, data, _info, _t: report(json.dumps({"text": data.get_text()})))
    # One "over" for each drag: it leaves the window before it drops, or goes away.
    over = {"reported": False}

    def motion(_widget, context, _x, _y, _time):
        if not over["reported"] and area.drag_dest_find_target(context, None) is not None:
            over["reported"] = True
            report("over")
        return False

    area.connect("drag-motion", motion)
    area.connect("drag-leave", lambda *_: over.update(reported=False))
    window.add(area)
    # Mapped 5 pixels off its place, then moved there: the move is what makes the window take
    # drags. "ready" once it stands in place (or after 2 s, should the window system not say so).
    placed = {"moved": False, "ready": False}

    def ready():
        if not placed["ready"]:
            placed["ready"] = True
            report("ready")
        return False

    def mapped(*_):
        placed["moved"] = True
        window.move(x, y)
        GLib.timeout_add(2000, ready)
        return False

    def configured(*_):
        if placed["moved"] and tuple(window.get_position()) == (x, y):
            GLib.idle_add(ready)
        return False

    window.connect("map-event", mapped)
    window.connect("configure-event", configured)
    window.connect("destroy", Gtk.main_quit)
    window.move(x + 5, y)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
