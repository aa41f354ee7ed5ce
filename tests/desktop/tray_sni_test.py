#!/usr/bin/python3
"""The tray icon as a StatusNotifierItem: with a watcher on a private session
bus the program registers an item, reads as a panel reads it (properties, the
dbusmenu layout), runs the item a click names, and registers again with a
watcher that went away and came back. A tray host runs beside it, to show
that the program never puts an X11 icon there as well.
Usage: tray_sni_test.py <quillmark executable> <source dir>"""
import os
import subprocess
import sys
import time

from gi.repository import Gio, GLib

from desktop import Desktop, wait_for

ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


class Panel:
    """Reads the item the way a panel does."""

    def __init__(self, address, service, path):
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                 Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        self.service, self.path = service, path

    def call(self, path, iface, method, args, reply):
        return self.bus.call_sync(self.service, path, iface, method, args,
                                  GLib.VariantType(reply), Gio.DBusCallFlags.NONE, 3000,
                                  None).unpack()

    def properties(self):
        return self.call(self.path, "org.freedesktop.DBus.Properties", "GetAll",
                         GLib.Variant("(s)", (ITEM,)), "(a{sv})")[0]

    def layout(self):
        """The menu as [(id, label, properties, children)], separators included."""
        menu = self.properties()["Menu"]
        root = self.call(menu, MENU, "GetLayout", GLib.Variant("(iias)", (0, -1, [])),
                         "(u(ia{sv}av))")[1]

        def entries(node):
            return [(child[0], child[1].get("label", "-"), child[1], entries(child))
                    for child in node[2]]

        return entries(root)

    def click(self, label):
        """Clicks the item with `label`, in a submenu too."""
        def find(entries):
            for item_id, item_label, _, children in entries:
                if item_label == label:
                    return item_id
                found = find(children)
                if found is not None:
                    return found
            return None

        item_id = find(self.layout())
        assert item_id is not None, "no item " + label
        self.call(self.properties()["Menu"], MENU, "Event",
                  GLib.Variant("(isvu)", (item_id, "clicked", GLib.Variant("i", 0), 0)), "()")


def registered(path):
    with open(path) as output:
        lines = [line.split() for line in output if line.startswith("REGISTERED")]
    return lines[-1][1:] if lines else None


def main(executable, source_dir):
    with Desktop(source_dir) as desktop:
        desktop.start_x()
        desktop.start_tray_host()
        desktop.start_bus()
        first = os.path.join(desktop.home, "watcher-1.out")
        watcher = desktop.start_watcher(first)
        program = desktop.start_program(executable)
        service, path = wait_for(lambda: registered(first), what="the item registered")
        # The first start under a loaded machine may take its time.
        wait_for(desktop.frame_shown, 60, what="the main frame")
        panel = Panel(desktop.env["DBUS_SESSION_BUS_ADDRESS"], service, path)

        props = panel.properties()
        assert props["Status"] == "Active", props
        assert props["Title"] == "Quillmark", props
        assert props["IconName"] == "org.quillmark.Quillmark", props
        icon = os.path.join(props["IconThemePath"], "hicolor/scalable/apps",
                            "org.quillmark.Quillmark.svg")
        assert os.path.isfile(icon), props["IconThemePath"]

        layout = panel.layout()
        labels = [label for _, label, _, _ in layout]
        assert labels == ["_Main Window", "_Session History", "S_tatistics", "Tools", "-",
                          "E_xit"], labels
        main_window = layout[0][2]
        assert main_window.get("toggle-type") == "checkmark", main_window
        assert main_window.get("toggle-state") == 1, main_window
        assert [child[1] for child in layout[3][3]] == ["Quick Timer"], layout[3]
        assert not desktop.tray_icons(), "an X11 icon beside the item"

        # A click on "Main Window" hides the frame; the menu then shows it unchecked.
        panel.click("_Main Window")
        wait_for(lambda: not desktop.frame_shown(), what="the frame hidden")
        wait_for(lambda: panel.layout()[0][2].get("toggle-state") == 0,
                 what="the menu rebuilt with the frame hidden")
        panel.click("_Main Window")
        wait_for(desktop.frame_shown, what="the frame shown again")

        # A Quick Timer from the menu: while its dialog is open the menu keeps
        # its items, all greyed out, and a click on one does nothing;
        # accepted, the dialog runs a session whose commands the menu offers.
        panel.click("Quick Timer")
        dialog = wait_for(lambda: desktop.windows("--name", "Timer Activity"),
                          what="the Quick Timer dialog")[0]

        def greyed():
            layout = panel.layout()
            return [label for _, label, _, _ in layout] == labels and all(
                not props.get("enabled", True) for _, label, props, _ in layout if label != "-")

        wait_for(greyed, what="the menu greyed out under the dialog")
        panel.click("_Main Window")
        panel.layout()  # answered after the click's handler has run
        assert desktop.frame_shown(), "a greyed item acted behind the dialog"
        desktop.xdotool("windowfocus", "--sync", str(dialog))
        desktop.xdotool("key", "Return")

        def session_labels():
            layout = panel.layout()
            return [(label, props.get("toggle-state"), props.get("enabled", True))
                    for _, label, props, _ in layout]

        running = [("_Main Window", 1, True), ("_Display Window", 1, True),
                   ("_Session History", 0, False), ("S_tatistics", None, True),
                   ("-", None, True),
                   ("_Pause Session", None, True), ("-", None, True),
                   ("_Restart Activity", None, True), ("+1 _Minute", None, True),
                   ("_Finish Session", None, True),
                   ("-", None, True), ("_Stop Session", None, True), ("-", None, True),
                   ("E_xit", None, True)]
        wait_for(lambda: session_labels() == running, what="the session's menu")
        panel.click("_Pause Session")
        wait_for(lambda: "Un_pause Session" in [l for l, _, _ in session_labels()],
                 what="the menu offering unpause")
        panel.click("_Stop Session")
        wait_for(lambda: [l for l, _, _ in session_labels()] == labels,
                 what="the idle menu back after the session")

        # The watcher goes away and a new one comes: the item registers with it.
        desktop.stop(watcher)
        wait_for(lambda: not desktop.name_has_owner("org.kde.StatusNotifierWatcher"),
                 what="the watcher gone")
        second = os.path.join(desktop.home, "watcher-2.out")
        desktop.start_watcher(second)
        service, path = wait_for(lambda: registered(second), what="registered again")
        panel = Panel(desktop.env["DBUS_SESSION_BUS_ADDRESS"], service, path)
        assert panel.layout()[0][1] == "_Main Window"

        # Exit from the menu ends the program cleanly (no session runs).
        panel.click("E_xit")
        try:
            program.wait(60)
        except subprocess.TimeoutExpired:
            raise AssertionError("timed out after 60 s waiting for the program to end after "
                                 "Exit; " + desktop.state_of(program.pid))
        assert program.returncode == 0, program.communicate()[0]
    print("ok")


if __name__ == "__main__":
    main(*sys.argv[1:3])
