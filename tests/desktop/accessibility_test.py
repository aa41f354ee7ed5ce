#!/usr/bin/python3
"""The program as a screen reader reads it, through AT-SPI on a private
session bus (which starts the accessibility bus on demand and ends it when it
ends itself). Every focusable control of the main frame, the list and
activity editors and the launcher has a role and a name; the launcher's total and the
viewer's heading are read as text that takes neither the focus nor keys; the main list's rows are read with their
names and the selected one is marked; the tool bar's tools are named buttons
that can be pressed; the display's name follows the activity and its state,
its time left is read when asked for and its picture buttons are named
buttons that can be pressed; names stored with bytes that are no UTF-8 are
read with U+FFFD in their place. Everything is driven through AT-SPI actions, as
an assistive technology would drive it.
Usage: accessibility_test.py <quillmark executable> <source dir> [screenshot folder]"""
import re
import os
import sqlite3
import sys

from desktop import Desktop, wait_for

# Roles that say nothing of what a control is.
NAMELESS_ROLES = {"unknown", "invalid", "filler", "redundant object"}


def main(executable, source_dir, shots=None):
    desktop = Desktop(source_dir)
    bus = None
    try:
        desktop.start_x()
        desktop.start_bus()
        bus = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        run(desktop, executable, shots)
    finally:
        desktop.close()
        if bus is not None:
            check_helpers_ended(bus)


def accessible_reader(desktop):
    """A Reader on the desktop's accessibility bus, for a program started
    after it. Once a process: the library reads the bus address when
    imported."""
    # The program connects to the accessibility bus only without this.
    del desktop.env["NO_AT_BRIDGE"]
    os.environ["DISPLAY"] = desktop.env["DISPLAY"]
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
    import pyatspi
    # The accessibility bus and registry up before the program looks for them.
    wait_for(lambda: pyatspi.Registry.getDesktop(0) is not None and
             desktop.name_has_owner("org.a11y.Bus"), 60, "the accessibility bus")
    return Reader(pyatspi)


def run(desktop, executable, shots):
    reader = accessible_reader(desktop)
    pyatspi = reader.pyatspi
    program = desktop.start_program(executable)
    try:
        drive(desktop, program, pyatspi, reader, shots)
        desktop.stop(program)
        assert program.returncode == 0, program.stdout.read()
        break_stored_names(desktop)
        program = desktop.start_program(executable)
        read_broken_names(desktop, reader, shots)
    except BaseException:
        if program.poll() is not None:
            print("the program ended with %s:\n%s" % (program.returncode, program.stdout.read()))
        raise


def break_stored_names(desktop):
    """The list and its timer renamed in the file to bytes that are no UTF-8,
    as another program or a damaged disk might leave them."""
    database = os.path.join(desktop.env["XDG_DATA_HOME"], "Quillmark", "Content.sdb")
    with sqlite3.connect(database) as connection:
        connection.execute("update tb_activity_list set c_name = cast(? as text)",
                           (b"Morn\xffing\xe2\x82",))
        connection.execute("update tb_activity set c_name = cast(? as text) where c_name = ?",
                           (b"Str\xc0\xafetch\xed\xa0\x80ing", "Stretch"))
    connection.close()


def read_broken_names(desktop, reader, shots):
    """Such names are read with U+FFFD for each broken piece, and the program
    goes on answering."""
    frame = reader.window("frame", "Quillmark")
    press_by_key(desktop, reader, reader.find(frame, "push button", "Launch"), "Quillmark")
    launcher = reader.window("dialog", "Customize This Session...")
    reader.press(reader.find(launcher, "push button", "Launch Now"))
    name = "Morn\ufffding\ufffd: Str\ufffd\ufffdetch\ufffd\ufffd\ufffding, running"
    display = reader.window("frame", name)
    surface = reader.find(display, "panel", name)
    assert surface.getChildAtIndex(0).name.startswith("Time left: ")
    shot(desktop, shots, "accessibility-broken-names")


def drive(desktop, program, pyatspi, reader, shots):
    frame = reader.window("frame", "Quillmark")
    reader.check_named(frame)
    toolbar = reader.find(frame, "tool bar", "Toolbar")
    tools = [toolbar.getChildAtIndex(i).name for i in range(toolbar.childCount)]
    assert tools[:4] == ["Add New Activity List", "Edit Selected List", "Remove Selected List",
                         "Duplicate Selected List"], tools
    assert all(toolbar.getChildAtIndex(i).getRoleName() == "push button"
               for i in range(toolbar.childCount))

    # A list, a timer and a reminder, each through its tool and its dialog.
    for tool, title, name in [("Add New Activity List", "Add Activity List...", "Morning Routine"),
                              ("Add New Timer Activity", "Add Timer Activity...", "Stretch"),
                              ("Add New Reminder Activity", "Add Reminder Activity...",
                               "Water the plants")]:
        reader.press(reader.find(toolbar, "push button", tool))
        dialog = reader.window("dialog", title)
        reader.check_named(dialog)
        entry = reader.first(dialog, lambda o: o.getRoleName() == "text" and
                             o.getState().contains(pyatspi.STATE_EDITABLE))
        entry.queryEditableText().setTextContents(name)
        reader.press(reader.find(dialog, "push button", "OK"))
        reader.wait_gone("dialog", title)

    # Each row is read with its kind, and a timer with its length.
    activities = reader.find(frame, "list", "Activities")
    stretch, water = "Stretch, timer, 30 minutes", "Water the plants, reminder"
    wait_for(lambda: reader.rows(activities) == [stretch, water], 60,
             "the main list's rows, read %s" % reader.rows(activities))
    selected = reader.selected_rows(activities)
    assert selected == [water], selected  # the row just added
    reader.press(reader.find(toolbar, "push button", "Move Activity Up"))
    wait_for(lambda: reader.rows(activities) == [water, stretch], 60,
             "the row moved up, read through the list")
    assert reader.selected_rows(activities) == [water]
    reader.press(reader.find(toolbar, "push button", "Move Activity Down"))
    wait_for(lambda: reader.rows(activities) == [stretch, water], 60,
             "the row moved down")
    shot(desktop, shots, "accessibility-main")

    # The activity font's chooser, from the frame's menu by its keys: the
    # list of faces is named by its label and read as its rows.
    frame_window = max(desktop.windows("--name", "^Quillmark$"),
                       key=lambda w: desktop.geometry(w)["HEIGHT"])
    desktop.xdotool("windowfocus", "--sync", str(frame_window), "key", "alt+s")
    desktop.xdotool("key", "c")
    chooser = reader.window("dialog", "Activity Font")
    reader.check_named(chooser)
    faces = reader.find(chooser, "table", "Font")
    # With no window manager here, the dialog is given the keyboard by hand.
    chooser_window = max(desktop.windows("--name", "^Activity Font$"),
                         key=lambda w: desktop.geometry(w)["HEIGHT"])
    desktop.xdotool("windowfocus", "--sync", str(chooser_window))
    wait_for(lambda: faces.getState().contains(pyatspi.STATE_FOCUSED), 60,
             "the focus on the faces")
    face_names = {faces.getChildAtIndex(i).name for i in range(faces.childCount)}
    assert "DejaVu Sans" in face_names, sorted(face_names)
    shot(desktop, shots, "accessibility-font-chooser")
    desktop.xdotool("key", "Escape")
    reader.wait_gone("dialog", "Activity Font")

    # The launcher, then the display.
    # A button's action runs its click inside the request, and a modal
    # window opened there would leave every later request waiting: buttons
    # that open one are pressed with the keyboard, as a user would.
    press_by_key(desktop, reader, reader.find(frame, "push button", "Launch"), "Quillmark")
    launcher = reader.window("dialog", "Customize This Session...")
    reader.check_named(launcher)
    run_list = reader.find(launcher, "list", "Session activities")
    assert [row.split(",")[0] for row in reader.rows(run_list)] == ["Stretch",
                                                                  "Water the plants"]
    reader.check_read(launcher, "Total time", "Total time: 30 minutes.")
    reader.press(reader.find(launcher, "push button", "Launch Now"))
    display = reader.window("frame", "Morning Routine: Stretch, running")
    reader.check_named(display)
    assert "Activity 1 of 2" in display.description, display.description
    surface = reader.find(display, "panel", "Morning Routine: Stretch, running")
    time_left = surface.getChildAtIndex(0)
    assert time_left.getRoleName() == "label" and time_left.name.startswith("Time left: "), \
        time_left.name
    buttons = {surface.getChildAtIndex(i).name: surface.getChildAtIndex(i)
               for i in range(1, surface.childCount)}
    assert set(buttons) >= {"Previous", "Next", "Run", "Pause", "Reset", "Complete",
                            "Settings"}, buttons
    reader.press(buttons["Pause"])
    wait_for(lambda: display.name == "Morning Routine: Stretch, paused", 60,
             "the display named paused, read %r" % display.name)
    shot(desktop, shots, "accessibility-display-paused")
    reader.press(buttons["Run"])
    wait_for(lambda: display.name == "Morning Routine: Stretch, running", 60,
             "the display named running again")
    reader.press(buttons["Next"])
    wait_for(lambda: display.name == "Morning Routine: Water the plants, awaiting completion",
             10, "the display named after the reminder")
    assert surface.getChildAtIndex(0).name == "Awaiting completion"
    reader.press(reader.find(surface, "push button", "Complete"))
    reader.wait_gone("frame", "Morning Routine: Water the plants, awaiting completion")

    shot(desktop, shots, "accessibility-finished")

    # The statistics window, opened from its menu item as a screen reader
    # user would: its choices are labelled by their labels, its charts
    # named by their titles.
    reader.press(reader.find(frame, "menu item", "Statistics"))
    statistics = reader.window("dialog", "Statistics")
    reader.check_named(statistics)
    pyatspi = reader.pyatspi

    def labels(o):
        return [r.getTarget(i).name for r in o.getRelationSet()
                if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                for i in range(r.getNTargets())]

    shown = [o for o in reader.walk(statistics) if o.getState().contains(pyatspi.STATE_SHOWING)]
    combos = sorted(label for o in shown if o.getRoleName() == "combo box" for label in labels(o))
    assert combos == ["List:", "Period:"], combos
    charts = [o.name for o in shown if o.getRoleName() == "panel" and o.name]
    assert charts == ["Minutes per day", "Completion rate per activity"], charts
    # A range of dates: the two date fields that show then are named too.
    period = next(o for o in shown if o.getRoleName() == "combo box" and labels(o) == ["Period:"])
    period.querySelection().selectChild(4)
    wait_for(lambda: period.name == "From \u2013 to", 60, "the range of dates chosen")
    # The fields show once the window has laid itself out again, after the
    # period's name has changed.
    def shown_fields():
        return {o.name for o in reader.walk(statistics)
                if o.getState().contains(pyatspi.STATE_SHOWING) and
                o.getState().contains(pyatspi.STATE_FOCUSABLE)}
    wait_for(lambda: {"From", "To"} <= shown_fields(), 60, "the date fields shown", shown_fields)
    reader.check_named(statistics)
    shot(desktop, shots, "accessibility-statistics")
    reader.press(reader.find(statistics, "push button", "Close"))
    reader.wait_gone("dialog", "Statistics")

    # The session viewer, open with the session just finished, and from it
    # the session selector and its rows.
    viewer = reader.window("dialog", "Session Viewer")
    reader.check_named(viewer)
    reader.check_read(viewer, "Session", "Morning Routine")
    # The summary is read as a label; each visit's cells are read in order:
    # name, start, planned time, real time, completion.
    summary = reader.find(viewer, "label", "Summary").queryText().getText(0, -1)
    assert re.search(r", \d+ of \d+ done$", summary), summary
    visits = reader.rows(reader.find(viewer, "list", "Activity results"))
    assert visits, "no visit read"
    for visit in visits:
        assert re.match(r"^[^,]+, \d\d:\d\d, [^,]+, [^,]+, -?\d+\.\d\d%$", visit), visits
    press_by_key(desktop, reader, reader.find(viewer, "push button", "Select Session"),
                 "Session Viewer")
    selector = reader.window("dialog", "Session Selector")
    reader.check_named(selector)
    sessions = reader.find(selector, "list", "Sessions")
    wait_for(lambda: len(reader.rows(sessions)) == 1, 60,
             "the session in the selector, read %s" % reader.rows(sessions))
    # Its cells in order: date and time, list, duration, done of all, completion.
    assert re.match(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d, Morning Routine, [^,]+, \d+ of \d+, "
                    r"\d+\.\d\d%$", reader.rows(sessions)[0]), reader.rows(sessions)
    # The status is read, not typed in: a label by its name, out of the Tab order.
    status = reader.find(selector, "label", "Status")
    text = status.queryText()
    assert text.getText(0, -1) == "Session history: 1 result found.", text.getText(0, -1)
    assert not status.getState().contains(pyatspi.STATE_FOCUSABLE)
    shot(desktop, shots, "accessibility-selector")
    # It has no Close button: Escape ends it, as a user would.
    window = max(desktop.windows("--name", "^Session Selector$"),
                 key=lambda w: desktop.geometry(w)["HEIGHT"])
    desktop.xdotool("windowfocus", "--sync", str(window), "key", "Escape")
    reader.wait_gone("dialog", "Session Selector")
    reader.check_named(viewer)


def press_by_key(desktop, reader, button, title):
    assert button.queryComponent().grabFocus(), "%r took no focus" % button.name
    wait_for(lambda: button.getState().contains(reader.pyatspi.STATE_FOCUSED), 60,
             "the focus on %r" % button.name)
    window = max(desktop.windows("--name", "^%s$" % title.replace(".", "\\.")),
                 key=lambda w: desktop.geometry(w)["HEIGHT"])
    desktop.xdotool("windowfocus", "--sync", str(window), "key", "space")


def shot(desktop, folder, name):
    if folder:
        desktop.screenshot(os.path.join(folder, name + ".png"))


def check_helpers_ended(bus):
    """The accessibility bus and registry the session bus started end with it."""
    def ours():
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    environ = f.read().split(b"\0")
            except OSError:
                continue
            if any(v.split(b"=", 1)[-1] == bus.encode() for v in environ
                   if v.startswith((b"DBUS_SESSION_BUS_ADDRESS=", b"DBUS_STARTER_ADDRESS="))):
                found.append(int(pid))
        return found

    try:
        wait_for(lambda: not ours(), 60, "the accessibility helpers to end")
    except AssertionError:
        left = ours()
        for pid in left:
            os.kill(pid, 15)
        raise AssertionError("helpers left running: %s" % left)


class Reader:
    """Reads and drives the program's accessible tree as a screen reader does."""

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi

    def app(self):
        # Without a main loop here the cached tree never learns of a change.
        desktop = self.pyatspi.Registry.getDesktop(0)
        desktop.clear_cache()
        for app in desktop:
            if app is not None and app.name == "quillmark":
                return app
        return None

    def windows(self):
        app = self.app()
        if app is None:
            return []
        app.clear_cache()
        return [app.getChildAtIndex(i) for i in range(app.childCount)]

    @staticmethod
    def is_role(window, role):
        # Without a window manager the toolkit tells dialogs as frames.
        return window.getRoleName() == role or (role == "dialog" and
                                                window.getRoleName() == "frame")

    def window(self, role, name, timeout=20):
        return wait_for(lambda: next((w for w in self.windows() if w is not None and
                                      self.is_role(w, role) and w.name == name and
                                      w.getState().contains(self.pyatspi.STATE_SHOWING)),
                                     None), timeout,
                        "the %s %r" % (role, name),
                        lambda: [(w.getRoleName(), w.name) for w in self.windows()])

    def wait_gone(self, role, name):
        wait_for(lambda: not any(w is not None and self.is_role(w, role) and w.name == name and
                                 w.getState().contains(self.pyatspi.STATE_SHOWING)
                                 for w in self.windows()), 60, "the %s %r to go" % (role, name))

    def walk(self, root):
        yield root
        if root.getState().contains(self.pyatspi.STATE_MANAGES_DESCENDANTS) and \
                root.getRoleName() == "list":
            return  # its rows are read through rows()
        for i in range(root.childCount):
            child = root.getChildAtIndex(i)
            if child is not None and child.getRoleName() != "menu bar":
                yield from self.walk(child)

    def first(self, root, test):
        return wait_for(lambda: next((o for o in self.walk(root) if test(o)), None), 10,
                        "a matching object")

    def find(self, root, role, name):
        if role.endswith("menu item"):
            # Menus are walked only here: they hold no other controls.
            found = self.pyatspi.findDescendant(
                root, lambda o: o.getRoleName() == role and o.name == name)
            assert found is not None, "no %s %r" % (role, name)
            return found
        return wait_for(lambda: next((o for o in self.walk(root)
                                      if o.getRoleName() == role and o.name == name), None),
                        10, "the %s %r" % (role, name))

    def check_named(self, window):
        """Every focusable control that shows has a role that says what it is
        and a name (the names of labelled controls come once the window shows)."""
        state = self.pyatspi

        def nameless():
            found = []
            for o in self.walk(window):
                states = o.getState()
                if not (states.contains(state.STATE_FOCUSABLE) and
                        states.contains(state.STATE_SHOWING)):
                    continue
                if o.getRoleName() in NAMELESS_ROLES or not o.name.strip():
                    found.append("%s %r" % (o.getRoleName(), o.name))
            return found

        wait_for(lambda: not nameless(), 60,
                 "%r: names for its focusable controls" % window.name, nameless)

    def check_read(self, window, name, text):
        """The text named `name` reads `text`, and is read only: no field
        that takes the focus or the keys."""
        label = self.find(window, "label", name)
        wait_for(lambda: label.queryText().getText(0, -1) == text, 60,
                 "%r reading %r" % (name, text), lambda: label.queryText().getText(0, -1))
        states = label.getState()
        assert not states.contains(self.pyatspi.STATE_FOCUSABLE), "%r takes the focus" % name
        assert not states.contains(self.pyatspi.STATE_EDITABLE), "%r is editable" % name

    def rows(self, listing):
        rows = [listing.getChildAtIndex(i) for i in range(listing.childCount)]
        assert all(r.getRoleName() == "list item" for r in rows)
        return [r.name for r in rows]

    def selected_rows(self, listing):
        return [listing.getChildAtIndex(i).name for i in range(listing.childCount)
                if listing.getChildAtIndex(i).getState().contains(self.pyatspi.STATE_SELECTED)]

    def press(self, control):
        action = control.queryAction()
        assert action.nActions > 0, "%s %r cannot be pressed" % (control.getRoleName(),
                                                                  control.name)
        assert action.doAction(0), "%s %r refused the press" % (control.getRoleName(),
                                                                 control.name)


if __name__ == "__main__":
    main(*sys.argv[1:])
