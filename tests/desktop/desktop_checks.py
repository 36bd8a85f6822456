#!/usr/bin/env python3
"""What only a desktop shows, checked on the real program under Xvfb and openbox.

    desktop_checks.py <check> <path to termario>

Run inside a D-Bus session (dbus-run-session) for the accessibility bus. Exits 0 when the
check holds, 1 when it does not, 77 when no X server can start here. The drag-out checks start
the Qt drop target that TERMARIO_QT_DROP_TARGET names."""
import ctypes
import glob
import os
import re
import struct
import sys
import time

from termario_desktop import DropTarget, Session, check, drag_to, fail, run_in_own_bus, wait_for

TITLE_FR = "Termaro Rudaviduvu (italien-français)"
TITLE_IT = "Termario Trasporti (francese-italiano)"


def placement(s):
    x, y, w, h = s.window.geometry()
    area = [int(v) for v in s.desktop.xprop_root("_NET_WORKAREA").split("=", 1)[1].split(",")[:4]]
    want = (area[0] + (area[2] - w) // 2, area[1] + (area[3] - h) // 2)
    check(abs(x - want[0]) <= 1 and abs(y - want[1]) <= 1,
          f"the window stands centred on the screen's free area: at {(x, y)}, centre {want}")


def title(s):
    check(s.window.title() == TITLE_FR, f"the desktop shows the French title at start: {s.window.title()!r}")
    s.close_about_panel()
    s.click(s.a11y.wait("Italien", "radio button"))
    check(wait_for(lambda: s.window.title() == TITLE_IT, 5),
          f"after the click on Italien the desktop shows the Italian title alone: {s.window.title()!r}")
    s.click(s.a11y.wait("Francese", "radio button"))
    check(wait_for(lambda: s.window.title() == TITLE_FR, 5),
          f"and back in French, the French title alone: {s.window.title()!r}")


def on_top(s):
    s.close_about_panel()
    before = s.window.geometry()
    s.click(s.a11y.wait("Toujours visible", "check box"))
    check(wait_for(lambda: "_NET_WM_STATE_ABOVE" in s.window.states(), 5),
          f"a click on Toujours visible sets the above state: {s.window.states()}")
    check(wait_for(lambda: s.window.geometry() == before, 2), f"the window stays at {before}: {s.window.geometry()}")
    # Another window takes the focus; the option is cleared without the pointer (through
    # assistive technology): the window neither moves nor takes the focus back.
    other = s.desktop.start(["xmessage", "-geometry", "+0+0", "other window"])
    other_id = wait_for(lambda: s.desktop.xdotool("search", "--onlyvisible", "--class", "Xmessage").split(), 10)
    if not other_id:
        fail("the other window (xmessage) did not appear")
    s.desktop.xdotool("windowactivate", "--sync", other_id[0])
    check(wait_for(lambda: not s.window.active(), 5), "another window is active")
    box = s.a11y.wait("Toujours visible", "check box")
    action = box.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Toggle"))
    check(wait_for(lambda: "_NET_WM_STATE_ABOVE" not in s.window.states(), 5),
          f"clearing the option clears the above state: {s.window.states()}")
    time.sleep(0.5)
    check(s.window.geometry() == before, f"the window has not moved: {s.window.geometry()}")
    check(not s.window.active(), "the window has not taken the focus")
    check(s.window.wm_state() == "Normal", f"the window is still shown: {s.window.wm_state()}")


def minimize(s):
    s.close_about_panel()
    s.click(s.a11y.wait("Réduire", "push button"))
    check(wait_for(lambda: s.window.wm_state() == "Iconic", 5),
          f"the minimize button iconifies the window (WM_STATE {s.window.wm_state()})")
    check("_NET_WM_STATE_HIDDEN" in s.window.states(), f"and the desktop marks it hidden: {s.window.states()}")


def frameless(s):
    """The system menu and the minimize box that the window keeps for Windows bring back no frame
    here: no decoration is asked of the window manager, and openbox draws none."""
    hints = [int(v, 0) for v in s.window.prop("_MOTIF_WM_HINTS").split(",")]
    # flags, functions, decorations, input mode, status; flag 2: the decorations are given
    check(len(hints) == 5 and hints[0] & 2 and hints[2] == 0, f"no decoration asked for: _MOTIF_WM_HINTS {hints}")
    extents = s.window.prop("_NET_FRAME_EXTENTS")
    check(extents.replace(" ", "") == "0,0,0,0", f"openbox draws no frame: _NET_FRAME_EXTENTS {extents}")
    bar = s.a11y.extents(s.a11y.wait("Barre de titre"))
    x, y, w, h = s.window.geometry()
    check((bar[0], bar[1], bar[2]) == (x, y, w), f"the window's own caption bar is its top edge: {bar}, window {(x, y, w, h)}")


def list_menu_keys(s):
    """The menu key and Shift+F10 on the list open its menu, once: X11 sends the menu key as a
    request for the menu and then as a key press, which must not close or move it. The menu is a
    window of its own on the X server."""
    s.close_about_panel()
    s.click(s.a11y.wait("Texte à rechercher", "text"))
    s.window.key("Tab", "Tab", "Tab")  # the search button, the display order, the list
    tree = s.a11y.wait("Résultats", "tree")
    check(wait_for(lambda: s.a11y.state(tree, s.a11y.pyatspi.STATE_FOCUSED), 5), "the list has the focus")

    def popups():
        shown = s.desktop.xdotool("search", "--onlyvisible", "--pid", str(s.process.pid)).split()
        return [w for w in shown if w != s.window.id]

    for keys in ("Menu", "shift+F10"):
        s.window.key(keys)
        menus = wait_for(popups, 5)
        check(len(menus or []) == 1, f"{keys} opens one menu: windows {menus}")
        place = s.desktop.xdotool("getwindowgeometry", menus[0])
        time.sleep(0.5)
        check(popups() == menus and s.desktop.xdotool("getwindowgeometry", menus[0]) == place,
              f"and it stays where it opened: {place.split()}")
        s.window.key("Escape")
        check(wait_for(lambda: not popups(), 5), "Escape closes it")


def roll_up(s):
    s.close_about_panel()
    x, y, w, h = s.window.geometry()
    bar = s.a11y.wait("Barre de titre")
    bar_height = s.a11y.extents(bar)[3]
    s.click(s.a11y.wait("Enrouler", "push button"))
    check(wait_for(lambda: s.window.geometry() == (x, y, w, bar_height), 5),
          f"rolled up, only the caption bar stays, in place: {s.window.geometry()} (bar {bar_height})")
    s.click(s.a11y.wait("Dérouler", "push button"))
    check(wait_for(lambda: s.window.geometry() == (x, y, w, h), 5),
          f"rolled down, the whole window is back: {s.window.geometry()}")


def about_panel(s):
    # It cannot open before the program started, and is seen open soon after it did.
    panel = s.a11y.wait(s.about_name, showing=True)
    seen = time.monotonic()
    check(True, "the about panel shows at the first activation")
    check(wait_for(lambda: not s.a11y.showing(panel), 20, 0.1), "the about panel closes by itself")
    closed = time.monotonic()
    check(closed - s.started >= 10, f"not before 10 s ({closed - s.started:.1f} s after the start)")
    check(closed - seen <= 12, f"nor much later ({closed - seen:.1f} s after it was seen open)")


def startup_typing(s):
    """Launch and type: the about panel opens by itself at once (on an X server without a window
    manager too) with the focus on the maker's logo, yet the text typed goes to the search box
    whole and the maker's site does not open. Opened from the info icon, the panel's logo opens
    the site with Space."""
    a = s.a11y
    panel = a.wait(s.about_name, showing=None)
    check(wait_for(lambda: a.showing(panel), 10, 0.1), "the about panel shows at start without a click")
    search = a.wait("Texte à rechercher", "text", showing=None)
    s.window.type("gare de triage")
    check(wait_for(lambda: a.text(search) == "gare de triage", 5),
          f"the text typed at start is in the search box: {a.text(search)!r}")
    check(not a.showing(panel), "the first key put the panel away")
    time.sleep(1)
    check(s.opened() == [], f"nothing was opened: {s.opened()}")
    check(wait_for(lambda: a.state(search, a.pyatspi.STATE_FOCUSED), 5), "the search box has the focus")

    s.click(a.wait("A propos de...", "image"))
    check(wait_for(lambda: a.showing(panel), 5), "the info icon opens the panel")
    logo = a.wait("Site web de l'éditeur", "image", showing=None)
    check(wait_for(lambda: a.state(logo, a.pyatspi.STATE_FOCUSED), 5), "the maker's logo has the focus")
    s.window.key("space")
    check(wait_for(lambda: len(s.opened()) == 1, 10), f"Space on the logo opens the maker's site: {s.opened()}")
    check(a.showing(panel), "and the panel stays")


def startup_typing_bare(s):
    startup_typing(s)


def point_beside(extents, panel):
    """A point of the extents outside the panel's: the centre when it is free."""
    x, y, w, h = extents
    px, py, pw, ph = panel
    inside = lambda cx, cy: px <= cx < px + pw and py <= cy < py + ph  # noqa: E731
    if not inside(x + w // 2, y + h // 2):
        return (x + w // 2, y + h // 2)
    for cy in range(y + h // 2, y + h - 1):
        for cx in range(x + 2, x + w - 2, 2):
            if not inside(cx, cy):
                return (cx, cy)
    fail(f"the panel covers the whole of {extents}")


def about_clicks(s):
    """The open panel and clicks of each button at each place: only a left click closes it, and
    nothing else happens. Opened again from the info icon or the system menu's keys, it takes
    the keyboard focus on the maker's logo."""
    a = s.a11y
    s.close_about_panel()
    panel = a.wait(s.about_name, showing=None)
    info = a.wait("A propos de...", "image")
    logo = a.wait("Site web de l'éditeur", "image", showing=None)
    bar = a.extents(a.wait("Barre de titre"))
    wx, wy, _, _ = s.window.geometry()

    def open_panel(by_keys=False):
        if by_keys:
            s.window.key("F10")
            time.sleep(0.3)
            s.window.key("Return")
        else:
            s.click(info)
        how = "the system menu's keys" if by_keys else "the info icon"
        check(wait_for(lambda: a.showing(panel), 5), f"opened from {how}, the panel shows")
        check(wait_for(lambda: a.state(logo, a.pyatspi.STATE_FOCUSED), 5), "the maker's logo has the focus")

    places = [
        ("the window surface", lambda p: (wx + 3, bar[1] + bar[3] + 3)),
        ("the panel background", lambda p: (p[0] + 6, p[1] + p[3] - 6)),
        ("the panel's title", lambda p: a.centre(a.find(TITLE_FR, "label", True, root=panel))),
        ("the side picture", lambda p: a.centre(a.wait("Illustration", "image"))),
        ("the info icon", lambda p: a.centre(info)),
        ("a list row", lambda p: point_beside(a.extents(first_column(s)[1]), p)),
        ("the search box", lambda p: point_beside(a.extents(a.wait("Texte à rechercher", "text")), p)),
        ("the check box Respecter la casse", lambda p: point_beside(a.extents(a.wait("Respecter la casse", "check box")), p)),
        ("the option button Italien-Français", lambda p: point_beside(a.extents(a.wait("Italien-Français", "radio button")), p)),
        ("the check box Toujours visible", lambda p: point_beside(a.extents(a.wait("Toujours visible", "check box")), p)),
        ("the option button Italien", lambda p: point_beside(a.extents(a.wait("Italien", "radio button")), p)),
    ]
    open_panel(by_keys=True)
    for place, where in places:
        for button, name in ((2, "middle"), (3, "right"), (1, "left")):
            if not a.showing(panel):
                open_panel()
            x, y = where(a.extents(panel))
            s.desktop.xdotool("mousemove", str(x), str(y), "click", str(button))
            if button == 1:
                check(wait_for(lambda: not a.showing(panel), 3), f"a left click on {place} closes the panel")
            else:
                time.sleep(0.4)
                check(a.showing(panel), f"a {name} click on {place} leaves the panel open")
    # Nothing under the clicks did anything.
    for name, role in (("Respecter la casse", "check box"), ("Toujours visible", "check box"),
                       ("Italien-Français", "radio button"), ("Italien", "radio button")):
        check(not a.state(a.wait(name, role), a.pyatspi.STATE_CHECKED), f"{name!r} is unchanged")
    check(s.window.title() == TITLE_FR, "the interface is still French")
    check(a.text(a.wait("Texte à rechercher", "text")) == "", "the search box is still empty")


def cells(s):
    table = s.a11y.wait("Résultats", "tree")
    return table, [c for c in (table.getChildAtIndex(i) for i in range(table.childCount))
                   if c is not None and c.getRoleName() == "table cell"]


def first_column(s):
    # The first column's cells stand leftmost (the list's frame may put them a pixel or two in).
    table, all_cells = cells(s)
    if not all_cells:
        return []
    left = min(s.a11y.extents(c)[0] for c in all_cells)
    return [c for c in all_cells if s.a11y.extents(c)[0] == left]


def selected_and_top(s):
    column = first_column(s)
    selected = [c.name for c in column if s.a11y.state(c, s.a11y.pyatspi.STATE_SELECTED)]
    table_top = s.a11y.extents(s.a11y.wait("Résultats", "tree"))[1]
    top = [c.name for c in column if s.a11y.showing(c) and s.a11y.extents(c)[1] >= table_top]
    return selected, top[:1]


def hesitant_drag_to(s, start, end):
    """Press, a small move of 4 px, then a slow one (a pixel at a time, as a hesitant hand does,
    below the drag distance and over the next rows), then on to the end, and release there."""
    d = s.desktop
    x, y = start
    d.xdotool("mousemove", str(x), str(y), "mousedown", "1")
    time.sleep(0.2)
    d.xdotool("mousemove", str(x), str(y + 4))
    time.sleep(0.1)
    for dy in range(5, 17):
        d.xdotool("mousemove", str(x), str(y + dy))
        time.sleep(0.05)
    y += 16
    for step in range(1, 13):
        d.xdotool("mousemove", str(x + (end[0] - x) * step // 12), str(y + (end[1] - y) * step // 12))
        time.sleep(0.05)
    time.sleep(0.3)
    d.xdotool("mouseup", "1")


def hesitant_drag(s):
    s.close_about_panel()
    row = next((c for c in first_column(s) if c.name.startswith("abonnement mensuel (m) ")), None)
    if row is None:
        fail("the row of abonnement mensuel (m) is not listed")
    x, y = s.a11y.centre(row)
    search = s.a11y.wait("Texte à rechercher", "text")
    sx, sy = s.a11y.centre(search)
    hesitant_drag_to(s, (x, y), (sx, sy))
    # The term goes without its bracketed part, and keeps the blank before it.
    check(wait_for(lambda: s.a11y.text(search) == "abonnement mensuel ", 5),
          f"the pressed row's term is dropped: {s.a11y.text(search)!r}")


def refused_drag(s):
    s.close_about_panel()
    table = s.a11y.wait("Résultats", "tree")
    tx, ty, tw, th = s.a11y.extents(table)
    shown = [c for c in first_column(s) if s.a11y.showing(c) and s.a11y.extents(c)[1] + s.a11y.extents(c)[3] <= ty + th]
    last = shown[-1]
    _, top_before = selected_and_top(s)
    x, y = s.a11y.centre(last)
    options = s.a11y.wait("Options de recherche", showing=True)
    ox, oy = s.a11y.centre(options)
    hesitant_drag_to(s, (x, y), (ox, oy))
    time.sleep(0.5)
    selected, top_after = selected_and_top(s)
    check(selected == [last.name], f"the pressed row {last.name!r} stays selected: {selected}")
    check(top_after == top_before, f"the list has not scrolled: first row {top_after}, was {top_before}")
    check(s.a11y.text(s.a11y.wait("Texte à rechercher", "text")) == "", "the search box is untouched")


def row_cells(s, term):
    """The first- and second-column cells of the row whose first term is the given one."""
    first = next((c for c in first_column(s) if c.name.startswith(term + " ")), None)
    if first is None:
        fail(f"the row of {term} is not listed")
    y = s.a11y.extents(first)[1]
    second = next((c for c in cells(s)[1] if s.a11y.extents(c)[1] == y and c is not first
                   and s.a11y.extents(c)[0] > s.a11y.extents(first)[0]), None)
    if second is None:
        fail(f"the row of {term} has no second column")
    return first, second


# Rows in each display order: the first-column term, and what a drag from each column offers
# (the term cut before its bracketed remark, the blank before it kept).
DRAG_OUT_ROWS = [
    ("Français-Italien", "accès à l'infrastructure (m)", ["accès à l'infrastructure ", "accesso all'infrastruttura "]),
    ("Italien-Français", "accessibilità (f)", ["accessibilità ", "accessibilité "]),
]


def drag_out(s):
    """Terms dragged out of the list onto other programs: a Qt one and a GTK 3 one."""
    qt_target = os.environ.get("TERMARIO_QT_DROP_TARGET", "")
    if not os.access(qt_target, os.X_OK):
        fail(f"no Qt drop target to start (TERMARIO_QT_DROP_TARGET={qt_target!r})")
    gtk_target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gtk_drop_target.py")
    # Above the window, which the screen's middle holds, side by side.
    qt = DropTarget(s.desktop, [qt_target], (40, 40, 360, 160))
    gtk = DropTarget(s.desktop, [sys.executable, gtk_target], (880, 40, 360, 160),
                     " (it needs python3-gi and gir1.2-gtk-3.0, which scripts/setup.sh installs)")
    targets = [qt, gtk]
    manager = "under openbox" if s.window_manager else "without a window manager"
    s.close_about_panel()
    for order, term, offered in DRAG_OUT_ROWS:
        button = s.a11y.wait(order, "radio button")
        if not s.a11y.state(button, s.a11y.pyatspi.STATE_CHECKED):
            s.click(button)
        for target in targets:
            for column, cell in enumerate(row_cells(s, term)):
                # A target window that a window manager has just mapped may take no drag until it
                # is moved (the GTK one moves itself once mapped): a drag that never came over it
                # is made again after a nudge of the window. What is checked is what a drop
                # delivers, in every row.
                over = False
                for attempt in range(3):
                    over = drag_to(s.desktop, s.a11y.centre(cell), target, pause=0.2, step_pause=0.03, timeout=5,
                                    last_moves=((1, 1), (2, 1)))
                    if over:
                        break
                    print(f"no drag came over {target.name}: its window nudged", flush=True)
                    target.nudge()
                check(over, f"{manager}, {order}, column {column + 1}: the drag comes over {target.name}")
                received = target.received()
                check(received == offered[column],
                      f"{manager}, {order}, column {column + 1}: {target.name} received {received!r}, "
                      f"expected {offered[column]!r}")


def drag_out_bare(s):
    drag_out(s)


def enter_from_check_box(s):
    s.close_about_panel()
    search = s.a11y.wait("Texte à rechercher", "text")
    s.click(search)
    s.window.type("wagon")
    box = s.a11y.wait("Mots entiers uniquement", "check box")
    s.click(box)
    check(wait_for(lambda: s.a11y.state(box, s.a11y.pyatspi.STATE_FOCUSED), 5), "the check box has the focus")
    s.window.key("Return")
    count = match_count(s)
    check(re.fullmatch(r"\d+ corr[eé]spondances?", count or "") is not None,
          f"Enter from the check box runs the search: {count!r}")
    rows = [c.name for c in first_column(s)]
    check(rows and all("wagon" in r for r in rows), f"the list holds the matches: {rows[:3]}")


class FilesOpened:
    """The names of the files opened in some folders while it is entered (inotify)."""

    IN_OPEN = 0x20

    def __init__(self, folders):
        self.folders = folders

    def __enter__(self):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK)
        if self.fd < 0:
            fail("inotify is not available")
        for folder in self.folders:
            self.libc.inotify_add_watch(self.fd, folder.encode(), self.IN_OPEN)
        return self

    def names(self):
        names = []
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            return names
        at = 0
        while at + 16 <= len(data):
            _, _, _, length = struct.unpack_from("iIII", data, at)
            names.append(data[at + 16:at + 16 + length].rstrip(b"\0").decode(errors="replace"))
            at += 16 + length
        return names

    def __exit__(self, *exc):
        os.close(self.fd)
        return False


def match_count(s):
    return wait_for(lambda: next((n.name for n in s.a11y.all() if n.getRoleName() == "label"
                                  and n.description == "Nombre de correspondances" and n.name), ""), 5)


def first_search_ready(s):
    """Once the start-up panel is put away, the first search waits neither for the hourglass
    (read from the cursor theme's files) nor for a thread to be created."""
    s.close_about_panel()
    search = s.a11y.wait("Texte à rechercher", "text")
    s.click(search)
    s.window.type("wagon")
    time.sleep(1.0)
    tasks = f"/proc/{s.process.pid}/task"
    threads = set(os.listdir(tasks))
    cursor_folders = [f for base in (os.path.expanduser("~/.icons"), "/usr/share/icons", "/usr/share/pixmaps")
                      for f in glob.glob(os.path.join(base, "*", "cursors"))]
    with FilesOpened(cursor_folders) as opened:
        s.window.key("Return")
        count = match_count(s)
        check(re.fullmatch(r"\d+ corr[eé]spondances?", count or "") is not None, f"the search ran: {count!r}")
        read = opened.names()
    check(not read, f"the first search read no cursor file: {read}")
    started = set(os.listdir(tasks)) - threads
    check(not started, f"the first search started no thread: {sorted(started)}")


def accessibility(s):
    a = s.a11y
    for name, role in [("Texte à rechercher", "text"), ("Résultats", "tree"), ("Rechercher", "push button"),
                       ("Mots entiers uniquement", "check box"), ("Toujours visible", "check box"),
                       ("Italien", "radio button")]:
        a.wait(name, role)
        check(True, f"French: {role} {name!r}")
    headers = [c.name for c in (a.wait("Résultats", "tree").getChildAtIndex(i) for i in range(2))]
    check(headers == ["Français", "Italien"], f"the column headers carry their languages: {headers}")
    rows = [c.name for c in first_column(s)]
    check(len(rows) > 15 and rows[0].startswith("abonnement (m)"), f"the rows are read: {rows[:2]}")
    for hidden in ("Définition et exemples", "Notes", "Progression de la recherche"):
        node = a.find(hidden)
        check(node is None or not a.showing(node),
              f"{hidden!r}, which this product hides, is not shown to assistive technology")
        check(node is None, f"{hidden!r} is absent from the tree")
    read_in_screen_order(s, [("Français-Italien", "Italien-Français", "radio button"),
                             ("Français", "Italien", "check box")])
    s.close_about_panel()
    s.click(a.wait("Italien", "radio button"))
    for name, role in [("Testo da cercare", "text"), ("Risultati", "tree"), ("Cercare", "push button"),
                       ("Solo parole intere", "check box"), ("Sempre visibile", "check box"),
                       ("Francese", "radio button"), ("Ridurre a icona", "push button"),
                       ("Arrotolare", "push button")]:
        a.wait(name, role)
        check(True, f"Italian: {role} {name!r}")
    read_in_screen_order(s, [("Francese-Italiano", "Italiano-Francese", "radio button"),
                             ("Francese", "Italiano", "check box")])


def read_in_screen_order(s, pairs):
    """Controls of one parent that a screen reader reads in the order the screen shows them:
    the upper first, on one line the left one."""
    a = s.a11y
    for first, second, role in pairs:
        nodes = [a.wait(first, role), a.wait(second, role)]
        shown = sorted(nodes, key=lambda n: (a.extents(n)[1], a.extents(n)[0]))
        read = sorted(nodes, key=lambda n: n.getIndexInParent())
        check(shown == read, f"{role} pair read as shown: {[n.name for n in shown]}, read {[n.name for n in read]}")


CHECKS = {f.__name__: f for f in (placement, title, on_top, minimize, frameless, list_menu_keys, roll_up, about_panel,
                                   about_clicks, startup_typing, startup_typing_bare, hesitant_drag, refused_drag,
                                   drag_out, drag_out_bare,
                                   enter_from_check_box, first_search_ready, accessibility)}
# These run on an X server without a window manager.
BARE = {"drag_out_bare", "startup_typing_bare"}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in CHECKS:
        sys.exit(f"usage: {sys.argv[0]} {{{'|'.join(CHECKS)}}} <termario>")
    if run_in_own_bus():
        with Session(sys.argv[2], window_manager=sys.argv[1] not in BARE) as session:
            CHECKS[sys.argv[1]](session)
