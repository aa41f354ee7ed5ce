#!/usr/bin/python3
"""The countdown as a screen reader hears it: a listener on a private
accessibility bus (live_listener.py) writes down everything the display's
live region says over a session of one 70-second timer, launched, asked for
its time left with T, paused and resumed, run to its end, then launched and
stopped once more. Each thing is said once, as its text replacing the last
(removed, inserted, the name changed with it), at its moment and at no
other: nothing between, and never a second as it passes.
Usage: spoken_test.py <quillmark executable> <source dir> [screenshot folder]"""
import json
import os
import re
import sqlite3
import subprocess
import sys
import threading

from accessibility_test import accessible_reader, check_helpers_ended
from desktop import HERE, Desktop, wait_for

START = "Stretching, 1 minute, 10 seconds"
# The time left as T says it, some seconds after the 1-minute mark.
ASKED = re.compile(r"^(\d+ seconds?|1 minute) left$")


class Heard:
    """The listener's lines, read as they come."""

    def __init__(self, process):
        self.events = []
        self.ready = threading.Event()
        self.lock = threading.Lock()
        threading.Thread(target=self.read, args=(process,), daemon=True).start()

    def read(self, process):
        for line in process.stdout:
            if line.strip() == "ready":
                self.ready.set()
            elif line.startswith("{"):
                with self.lock:
                    self.events.append(json.loads(line))

    def inserted(self):
        with self.lock:
            return [e for e in self.events if e["type"] == "object:text-changed:insert"]

    def said(self):
        return [e["text"] for e in self.inserted()]

    def wait_said(self, count, what):
        return wait_for(lambda: len(self.said()) >= count and self.said()[count - 1], 150,
                        "%s (said %d)" % (what, count), self.said)


def store_list(desktop, executable):
    program = desktop.start_program(executable)
    wait_for(desktop.frame_shown, 60, "the main frame")
    desktop.stop(program)
    with sqlite3.connect(database(desktop)) as connection:
        connection.execute("insert into tb_activity_list (c_name,c_guid,c_settings) values "
                           "('Morning','11111111-2222-3333-4444-555555555555','')")
        connection.execute(
            "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
            "values ('0','AAAAAAAA-0000-0000-0000-000000000001',"
            "'11111111-2222-3333-4444-555555555555','Stretching','70',"
            "'fg_color:255,255,255,255|bg_color:8,40,160,255|')")
    connection.close()


def database(desktop):
    return os.path.join(desktop.env["XDG_DATA_HOME"], "Quillmark", "Content.sdb")


def command(desktop, executable, *args):
    result = desktop.run([executable] + list(args), check=False)
    assert result.returncode == 0, (args, result.stdout, result.stderr)


def press_key_on_display(desktop, key):
    # The display is named after the list it runs.
    window = wait_for(lambda: max(desktop.windows("--name", "^Morning$"),
                                  key=lambda w: desktop.geometry(w)["HEIGHT"], default=None),
                      60, "the display window")
    desktop.xdotool("windowfocus", "--sync", str(window), "key", key)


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


def run(desktop, executable, shots):
    store_list(desktop, executable)
    reader = accessible_reader(desktop)
    listener = desktop.start("listener", ["/usr/bin/python3",
                                          os.path.join(HERE, "live_listener.py")],
                             stdout=subprocess.PIPE, text=True)
    heard = Heard(listener)
    assert heard.ready.wait(60), "the listener did not start"
    program = desktop.start_program(executable)
    try:
        reader.window("frame", "Quillmark", 60)
        command(desktop, executable, "--launch", "Morning")
        heard.wait_said(1, "the activity as it starts")
        heard.wait_said(2, "the 1-minute mark")
        press_key_on_display(desktop, "t")
        heard.wait_said(3, "the time left, asked for")
        if shots:
            desktop.screenshot(os.path.join(shots, "spoken-display.png"))
        command(desktop, executable, "--pause")
        heard.wait_said(4, "the pause")
        command(desktop, executable, "--pause")
        heard.wait_said(5, "the resume")
        heard.wait_said(6, "the 10-second mark")
        heard.wait_said(7, "the session's end")
        # Launched again and stopped: nothing came between the end and this
        # start, which the bus delivers in order.
        command(desktop, executable, "--launch", "Morning")
        heard.wait_said(8, "the activity as it starts again")
        command(desktop, executable, "--stop")
        heard.wait_said(9, "the stop")
        desktop.stop(program)
        assert program.returncode == 0, program.stdout.read()
    except BaseException:
        if program.poll() is not None:
            print("the program ended with %s:\n%s" % (program.returncode, program.stdout.read()))
        print("heard:", json.dumps(heard.events, indent=1))
        raise
    desktop.stop(listener)
    check(heard)


def check(heard):
    said = heard.said()
    assert len(said) == 9, said
    assert said[:2] == [START, "1 minute left"], said
    assert ASKED.match(said[2]), said
    assert said[3:] == ["Paused", "Resumed", "10 seconds left", "Session complete", START,
                        "Session stopped"], said

    # Each said once, as a live region's text: the old text removed, the new
    # one inserted, the name following; no other event of the region.
    events = heard.events
    kinds = [e["type"] for e in events]
    assert kinds == ["object:text-changed:delete", "object:text-changed:insert",
                     "object:property-change:accessible-name"] * 9, kinds
    names = [e["text"] for e in events if e["type"].endswith("accessible-name")]
    assert names == said, names
    assert all(e["role"] == "label" for e in events)
    assert {"live:polite", "container-live:polite", "atomic:true",
            "container-atomic:true"} <= set(events[0]["attributes"]), events[0]["attributes"]

    # The moments: the marks come no sooner than the countdown reaches them
    # (a loaded machine may say them later, never earlier).
    at = [e["time"] for e in heard.inserted()]
    assert at[1] - at[0] >= 9.5, at          # 60 s left, 10 s in
    assert at[5] - at[1] >= 49.5, at         # 10 s left, 50 s of running later
    assert at[6] - at[5] >= 9.5, at          # the end


if __name__ == "__main__":
    main(*sys.argv[1:])
