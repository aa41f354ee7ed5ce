#!/usr/bin/python3
"""A fake of timedated on the system bus (DBUS_SYSTEM_BUS_ADDRESS): it owns
org.freedesktop.timedate1 with a Timezone property and prints READY once the
name is owned. Each line "zone NAME" written to the FIFO argv[1] sets the
property and emits PropertiesChanged for it (as timedated does once it has
pointed /etc/localtime at the new zone), then prints "SENT zone NAME"."""
import os, sys
from gi.repository import Gio, GLib

NAME = "org.freedesktop.timedate1"
PATH = "/org/freedesktop/timedate1"
XML = """<node><interface name='org.freedesktop.timedate1'>
<property name='Timezone' type='s' access='read'/></interface></node>"""

state = {"zone": "Etc/UTC"}
system = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)

def get(conn, sender, path, iface, name):
    return GLib.Variant("s", state["zone"])

system.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], None, get, None)
Gio.bus_own_name_on_connection(system, NAME, Gio.BusNameOwnerFlags.NONE,
                               lambda *_: print("READY", flush=True),
                               lambda *_: sys.exit("lost " + NAME))

fifo = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK)
def readable(fd, cond):
    for line in os.read(fd, 4096).decode().splitlines():
        word, *rest = line.split()
        if word == "zone" and rest:
            state["zone"] = rest[0]
            system.emit_signal(None, PATH, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                               GLib.Variant("(sa{sv}as)",
                                            (NAME, {"Timezone": GLib.Variant("s", rest[0])}, [])))
            system.flush_sync(None)
            print("SENT", line, flush=True)
    return True
GLib.io_add_watch(fifo, GLib.PRIORITY_DEFAULT, GLib.IO_IN, readable)
GLib.MainLoop().run()
