#!/usr/bin/python3
"""Fakes of what tells a program that its user stepped away: logind on the system bus
(DBUS_SYSTEM_BUS_ADDRESS) with one session, and the GNOME screensaver and idle monitor on the
session bus. Prints READY once every name is owned, and 'CALL member args' for every method called.
Each line written to the FIFO argv[1] emits a signal:
  lock | unlock        the session's Lock / Unlock
  hint true|false      the session's LockedHint, as PropertiesChanged
  sleep true|false     the manager's PrepareForSleep(b)
  saver true|false     the screensaver's ActiveChanged(b)
  idle | active        the idle monitor's WatchFired for its idle watches, or for its
                       user-active watches (which end once fired)
logind's Inhibit hands out a descriptor; 'RELEASED what who' is printed once its taker closes it.
argv[2] is the session's id (the program's XDG_SESSION_ID)."""
import os, sys
from gi.repository import Gio, GLib

LOGIN = "org.freedesktop.login1"
MANAGER_XML = """<node><interface name='org.freedesktop.login1.Manager'>
<method name='GetSession'><arg type='s' direction='in'/><arg type='o' direction='out'/></method>
<method name='Inhibit'><arg type='s' direction='in'/><arg type='s' direction='in'/>
<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='h' direction='out'/></method>
<signal name='PrepareForSleep'><arg type='b'/></signal></interface></node>"""
SESSION_XML = """<node><interface name='org.freedesktop.login1.Session'>
<signal name='Lock'/><signal name='Unlock'/>
<property name='LockedHint' type='b' access='read'/></interface></node>"""
IDLE_XML = """<node><interface name='org.gnome.Mutter.IdleMonitor'>
<method name='GetIdletime'><arg type='t' direction='out'/></method>
<method name='AddIdleWatch'><arg type='t' direction='in'/><arg type='u' direction='out'/></method>
<method name='AddUserActiveWatch'><arg type='u' direction='out'/></method>
<method name='RemoveWatch'><arg type='u' direction='in'/></method>
<signal name='WatchFired'><arg type='u'/></signal></interface></node>"""
IDLE = "org.gnome.Mutter.IdleMonitor"
IDLE_PATH = "/org/gnome/Mutter/IdleMonitor/Core"
SAVER_XML = """<node><interface name='org.gnome.ScreenSaver'>
<method name='GetActive'><arg type='b' direction='out'/></method>
<signal name='ActiveChanged'><arg type='b'/></signal></interface></node>"""

session_id = sys.argv[2]
session_path = "/org/freedesktop/login1/session/" + session_id
state = {"locked": False, "saver": False, "owned": 0, "watch": 0}
idle_watches, active_watches = {}, {}  # id: the watch's client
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
    elif method == "Inhibit":
        what, who = params.unpack()[:2]
        kept, given = os.pipe()
        def released(fd, cond):
            print("RELEASED", what, who, flush=True)
            os.close(fd)
            return False
        GLib.io_add_watch(kept, GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR, released)
        inv.return_value_with_unix_fd_list(GLib.Variant("(h)", (0,)),
                                           Gio.UnixFDList.new_from_array([given]))
    elif method == "GetActive":
        inv.return_value(GLib.Variant("(b)", (state["saver"],)))
    elif method in ("AddIdleWatch", "AddUserActiveWatch"):
        state["watch"] += 1
        (idle_watches if method == "AddIdleWatch" else active_watches)[state["watch"]] = sender
        inv.return_value(GLib.Variant("(u)", (state["watch"],)))
    elif method == "RemoveWatch":
        idle_watches.pop(params.unpack()[0], None)
        active_watches.pop(params.unpack()[0], None)
        inv.return_value(None)
    elif method == "GetIdletime":
        inv.return_value(GLib.Variant("(t)", (0,)))

def get(conn, sender, path, iface, name):
    print("CALL Get", iface, name, flush=True)
    return GLib.Variant("b", state["locked"])

def interface(xml):
    return Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]

system.register_object("/org/freedesktop/login1", interface(MANAGER_XML), call, None, None)
system.register_object(session_path, interface(SESSION_XML), call, get, None)
session.register_object("/org/gnome/ScreenSaver", interface(SAVER_XML), call, None, None)
session.register_object(IDLE_PATH, interface(IDLE_XML), call, None, None)

def owned(*_):
    state["owned"] += 1
    if state["owned"] == 3:
        print("READY", flush=True)
def lost(conn, name):
    sys.exit("lost " + name)
Gio.bus_own_name_on_connection(system, LOGIN, Gio.BusNameOwnerFlags.NONE, owned, lost)
Gio.bus_own_name_on_connection(session, "org.gnome.ScreenSaver", Gio.BusNameOwnerFlags.NONE, owned, lost)
Gio.bus_own_name_on_connection(session, IDLE, Gio.BusNameOwnerFlags.NONE, owned, lost)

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
        elif word in ("idle", "active"):
            watches = idle_watches if word == "idle" else active_watches
            for id in list(watches):
                emit(session, IDLE_PATH, IDLE, "WatchFired", GLib.Variant("(u)", (id,)))
                if word == "active":
                    del watches[id]
        print("SENT", line, flush=True)
    return True
GLib.io_add_watch(fifo, GLib.IO_IN, readable)
GLib.MainLoop().run()
