#!/usr/bin/python3
"""Listens on the accessibility bus, as a screen reader does, for what the
program's live regions say: prints one line of JSON per event whose source
is a polite live region (its text removed or inserted, its name changed, an
announcement), with the time it was heard on the monotonic clock. Prints
"ready" once listening. Ends on SIGTERM.
Usage: live_listener.py (DISPLAY and DBUS_SESSION_BUS_ADDRESS set)"""
import json
import signal
import sys
import time

import pyatspi

EVENTS = ("object:text-changed:insert", "object:text-changed:delete",
          "object:property-change:accessible-name", "object:announcement")


def heard(event):
    try:
        source = event.source
        if "container-live:polite" not in source.getAttributes():
            return
        app = source.getApplication()
        if app is None or app.name != "quillmark":
            return
    except Exception:  # the object went while we asked
        return
    data = event.any_data
    print(json.dumps({"time": time.monotonic(), "type": event.type,
                      "text": data if isinstance(data, str) else str(data),
                      "role": source.getRoleName(),
                      "attributes": sorted(source.getAttributes())}), flush=True)


def main():
    signal.signal(signal.SIGTERM, lambda *_: pyatspi.Registry.stop())
    pyatspi.Registry.registerEventListener(heard, *EVENTS)
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    sys.exit(main())
