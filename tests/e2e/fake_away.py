#!/usr/bin/python3
"""Fakes of what tells a program that its user stepped away: logind on the system bus
(DBUS_SYSTEM_BUS_ADDRESS) with one session, and the GNOME screensaver on the session bus.
Prints READY once both names are owned, and 'CALL member args' for every method called.
Each line written to the FIFO argv[1] emits a signal:
  lock | unlock        the session's Lock / Unlock
  hint true|false      the session's LockedHint, as PropertiesChanged
  sleep true|false     the manager's PrepareForSleep(b)
  saver true|false     the screensaver's ActiveChanged(b)
argv[2] is the session's id (the program's XDG_SESSION_ID)."""
import os, sys
from gi.repository import Gio, GLib

LOGIN = "org.freedesktop.login1"
MANAGER_XML = """<node><interface name='org.freedesktop.login1.Manager'>
<method name='GetSession'><arg type='s' direction='in'/><arg type='o' direction='out'/></method>
<signal name='PrepareForSleep'><arg type='b'/></signal></interface></node>"""
SESSION_XML = """<node><interface name='org.freedesktop.login1.Session'>
<signal name='Lock'/><signal name='Unlock'/>
<property name='LockedHint' type='b' access='read'/></interface></node>"""
SAVER_XML = """<node><interface name='org.gnome.ScreenSaver'>
<method name='GetActive'><arg type='b' direction='out'/></method>
<signal name='ActiveChanged'><arg type='b'/></signal></interface></node>"""

session_id = sys.argv[2]
session_path = "/org/freedesktop/login1/session/" + session_id
state = {"locked": False, "saver": False, "owned": 0}
system = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)
session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

def call(conn, sender, path, iface, method, params, inv):
    print("CALL", method, *params.unpack(), flush=True)
    if method == "GetSession":
        wanted = params.unpack()[0]
        if wanted not in (session_id, "auto"):
            inv.return_dbus_error("org.freedesktop.login1.NoSuchSession", "no session " + wanted)
        else:
            inv.return_value(GLib.Variant("(o)", (session_path,)))
    elif method == "GetActive":
        inv.return_value(GLib.Variant("(b)", (state["saver"],)))

def get(conn, sender, path, iface, name):
    return GLib.Variant("b", state["locked"])

def interface(xml):
    return Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]

system.register_object("/org/freedesktop/login1", interface(MANAGER_XML), call, None, None)
system.register_object(session_path, interface(SESSION_XML), call, get, None)
session.register_object("/org/gnome/ScreenSaver", interface(SAVER_XML), call, None, None)

def owned(*_):
    state["owned"] += 1
    if state["owned"] == 2:
        print("READY", flush=True)
def lost(conn, name):
    sys.exit("lost " + name)
Gio.bus_own_name_on_connection(system, LOGIN, Gio.BusNameOwnerFlags.NONE, owned, lost)
Gio.bus_own_name_on_connection(session, "org.gnome.ScreenSaver", Gio.BusNameOwnerFlags.NONE, owned, lost)

def emit(bus, path, iface, member, value=None):
    bus.emit_signal(None, path, iface, member, value)
    bus.flush_sync(None)

fifo = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK)
def readable(fd, cond):
    for line in os.read(fd, 4096).decode().splitlines():
        word, *rest = line.split()
        flag = bool(rest) and rest[0] == "true"
        if word in ("lock", "unlock"):
            emit(system, session_path, LOGIN + ".Session", word.capitalize())
        elif word == "hint":
            state["locked"] = flag
            emit(system, session_path, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                 GLib.Variant("(sa{sv}as)", (LOGIN + ".Session",
                                              {"LockedHint": GLib.Variant("b", flag)}, [])))
        elif word == "sleep":
            emit(system, "/org/freedesktop/login1", LOGIN + ".Manager", "PrepareForSleep",
                 GLib.Variant("(b)", (flag,)))
        elif word == "saver":
            state["saver"] = flag
            emit(session, "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged",
                 GLib.Variant("(b)", (flag,)))
        print("SENT", line, flush=True)
    return True
GLib.io_add_watch(fifo, GLib.IO_IN, readable)
GLib.MainLoop().run()
