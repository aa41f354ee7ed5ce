#!/usr/bin/python3
"""Where the program's keyboard is, read through AT-SPI as a screen reader
reads it: the control with the focused state in the program's active window,
told as "ROLE:NAME" (a list's focused row as "list item:NAME"), or "none";
and the controls a test presses, found by their window's title, role and
name.

One reader answers a whole run, one request a line on stdin, one answer a
line on stdout (started once: each new reader makes the program send its
whole accessible tree again):

  where                  -> "ok WHERE"
  wait PATTERN SECONDS   -> "ok WHERE" once the focus matches the shell
                            pattern ("list item:*" is any row), else
                            "fail WHERE" after SECONDS
  change OLD SECONDS     -> "ok WHERE" once the focus is on a control other
                            than OLD, else "fail OLD"
  ready SECONDS          -> "ok" once the accessibility bus and its registry
                            answer (before the program starts)
  shown SECONDS PATTERN  -> "ok" once a window whose name matches the shell
                            pattern shows, else "fail" after SECONDS (on
                            Wayland, where no X tool sees the program's
                            windows)
  active SECONDS PATTERN -> the same once such a window is the active one
                            (it has the keyboard)
  centre SECONDS TITLE|ROLE|NAME
                         -> "ok X Y", the middle of the control on the
                            screen (for a pointer to click), once it shows
                            and is enabled in a window of that title, else
                            "fail WHAT" after SECONDS
  action SECONDS TITLE|ROLE|NAME
                         -> "ok" once the control's first action is
                            asked for: for a tool the tool bar draws itself,
                            which has no place of its own on the screen (the
                            program runs such a press after its answer; a
                            toolkit button runs its click inside the
                            request, and one that opens a modal window would
                            leave the request unanswered until it closed:
                            those are clicked at their centre)
  item SECONDS ROLE|NAME -> "ok enabled DESCRIPTION" or "ok disabled
                            DESCRIPTION" of the control of that role and
                            name shown in any window of the program (a
                            context menu's item), once it shows, else
                            "fail WHAT" after SECONDS

The program must be started with the accessibility bridge on (NO_AT_BRIDGE
unset) on the session bus that DBUS_SESSION_BUS_ADDRESS names. One reader,
connected before the program starts, is kept: a reader that connects after
a window of the program has gone makes the toolkit's bridge report
criticals as it sends the tree."""
import fnmatch
import sys
import time

import pyatspi


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "quillmark":
            return app
    return None


def focused_in(root, depth=0):
    """The focused object below root, or None."""
    states = root.getState()
    role = root.getRoleName()
    # A list's rows are its children: the focused one is the answer, else
    # the list itself when it has the focus.
    if states.contains(pyatspi.STATE_MANAGES_DESCENDANTS) or role == "list":
        for i in range(min(root.childCount, 1000)):
            row = root.getChildAtIndex(i)
            if row is not None and row.getState().contains(pyatspi.STATE_FOCUSED):
                return row
        return root if states.contains(pyatspi.STATE_FOCUSED) else None
    if depth > 0 and states.contains(pyatspi.STATE_FOCUSED):
        return root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is None or child.getRoleName() == "menu bar":
            continue
        found = focused_in(child, depth + 1)
        if found is not None:
            return found
    return None


def where():
    try:
        # Read afresh: without a main loop here the cache never learns of
        # a change.
        pyatspi.Registry.getDesktop(0).clear_cache()
        app = program()
        if app is None:
            return "none"
        app.clear_cache()
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None or not window.getState().contains(pyatspi.STATE_ACTIVE):
                continue
            found = focused_in(window)
            if found is not None:
                return "%s:%s" % (found.getRoleName(), found.name.replace("\n", " "))
    except Exception:  # a window went away while it was read: read again
        pass
    return "none"


def controls(root, role):
    """The controls of the role below root; menus and the rows of lists are
    left out (a list's rows are no controls of their own)."""
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is None or child.getRoleName() == "menu bar":
            continue
        if child.getRoleName() == role:
            yield child
        if child.getRoleName() in ("list", "table", "tree table"):
            continue
        yield from controls(child, role)


def usable(found):
    states = found.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_ENABLED)


def windows_named(title):
    pyatspi.Registry.getDesktop(0).clear_cache()
    app = program()
    if app is None:
        return []
    app.clear_cache()
    return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
            if w is not None and w.name == title]


def control(title, role, name):
    """The usable control, or None."""
    try:
        for window in windows_named(title):
            for found in controls(window, role):
                if found.name == name and usable(found):
                    return found
    except Exception:  # a window went away while it was read: read again
        pass
    return None


def shown_item(role, name):
    """The shown control of any window, menus' windows included, or None."""
    try:
        pyatspi.Registry.getDesktop(0).clear_cache()
        app = program()
        if app is None:
            return None
        app.clear_cache()
        for window in (app.getChildAtIndex(i) for i in range(app.childCount)):
            if window is None:
                continue
            for found in controls(window, role):
                if found.name == name and found.getState().contains(pyatspi.STATE_SHOWING):
                    return found
    except Exception:  # a window went away while it was read: read again
        pass
    return None


def describe_item(seconds, what):
    role, name = what.split("|")
    found = wait(lambda c: c is not None, seconds, lambda: shown_item(role, name))
    if found is None:
        return "fail no %s %r shown after %g s" % (role, name, seconds)
    enabled = found.getState().contains(pyatspi.STATE_ENABLED)
    return "ok %s %s" % ("enabled" if enabled else "disabled", found.description or "")


def use_control(command, seconds, what):
    title, role, name = what.split("|")
    found = wait(lambda c: c is not None, seconds, lambda: control(title, role, name))
    if found is None:
        return "fail no %s %r shown in %r after %g s; its %ss: %s" % (
            role, name, title, seconds, role, seen_in(title, role))
    if command == "centre":
        x, y, width, height = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if width <= 0 or height <= 0:
            return "fail the %s %r has no place on the screen" % (role, name)
        return "ok %d %d" % (x + width // 2, y + height // 2)
    action = found.queryAction()
    if action.nActions == 0 or not action.doAction(0):
        return "fail the %s %r cannot be pressed" % (role, name)
    return "ok"


def seen_in(title, role):
    try:
        return ", ".join("%r%s" % (c.name, "" if usable(c) else " (not usable)")
                         for w in windows_named(title) for c in controls(w, role)) or "none"
    except Exception:
        return "none"


def ready():
    try:
        return pyatspi.Registry.getDesktop(0) is not None
    except Exception:
        return False


def window_shown(pattern, state=pyatspi.STATE_SHOWING):
    try:
        pyatspi.Registry.getDesktop(0).clear_cache()
        app = program()
        if app is None:
            return False
        app.clear_cache()
        windows = (app.getChildAtIndex(i) for i in range(app.childCount))
        return any(w is not None and fnmatch.fnmatchcase(w.name, pattern) and
                   w.getState().contains(state) for w in windows)
    except Exception:  # a window went away while it was read: read again
        return False


def wait(test, seconds, read=where):
    end = time.monotonic() + seconds
    seen = read()
    while not test(seen) and time.monotonic() < end:
        time.sleep(0.05)
        seen = read()
    return seen


def answer(line):
    command, _, rest = line.rstrip("\n").partition(" ")
    if command == "where":
        return "ok " + where()
    if command == "ready":
        return "ok" if wait(bool, float(rest or 20), ready) else "fail"
    if command == "item":
        seconds, _, what = rest.partition(" ")
        return describe_item(float(seconds), what)
    if command in ("centre", "action"):
        seconds, _, what = rest.partition(" ")
        return use_control(command, float(seconds), what)
    if command in ("shown", "active"):
        seconds, _, pattern = rest.partition(" ")
        state = pyatspi.STATE_SHOWING if command == "shown" else pyatspi.STATE_ACTIVE
        return "ok" if wait(bool, float(seconds), lambda: window_shown(pattern, state)) else "fail"
    argument, _, seconds = rest.rpartition(" ")
    if command == "wait":
        seen = wait(lambda s: fnmatch.fnmatchcase(s, argument), float(seconds))
        return ("ok " if fnmatch.fnmatchcase(seen, argument) else "fail ") + seen
    if command == "change":
        seen = wait(lambda s: s not in (argument, "none"), float(seconds))
        return ("ok " if seen not in (argument, "none") else "fail ") + seen
    return "fail unknown request " + line.strip()


def main():
    for line in sys.stdin:
        try:
            reply = answer(line)
        except Exception as error:  # the control went away while it was used
            reply = "fail %s: %s" % (line.strip(), error)
        print(reply.replace("\n", " "), flush=True)


if __name__ == "__main__":
    main()
