#!/usr/bin/python3
"""The program in the user's language, read through AT-SPI on a private
desktop: started under a German and under a French locale (the whole locale,
decimal comma included), its menus, tool bar, a dialog's title, the display's
buttons and the session viewer read back in the catalog's words; under
English they read as written. In each language the same session is run and
stored, and what is stored is the same: names as typed, percentages as
numbers, the same settings keys.
Usage: language_test.py <quillmark executable> <source dir> <build dir> [screenshot folder]"""
import gettext
import json
import os
import subprocess
import sqlite3
import sys
import xml.etree.ElementTree as ElementTree

from accessibility_test import accessible_reader, check_helpers_ended, press_by_key, shot
from desktop import Desktop, wait_for

LANGUAGES = [
    # (catalog, environment)
    ("en", {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "LANGUAGE": ""}),
    ("de", {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8", "LANGUAGE": "de"}),
    ("fr", {"LANG": "fr_FR.UTF-8", "LC_ALL": "fr_FR.UTF-8", "LANGUAGE": "fr"}),
]


def main(executable, source_dir, build_dir, shots=None):
    # One process a language: the accessibility library learns its bus once.
    stored = {}
    for language, _ in LANGUAGES:
        print("== %s" % language, flush=True)
        # Its own waits are bounded; this one too, inside the test's limit.
        try:
            result = subprocess.run([sys.executable, os.path.abspath(__file__), "--one", language,
                                     executable, source_dir, build_dir] +
                                    ([shots] if shots else []),
                                    stdout=subprocess.PIPE, text=True, timeout=200)
        except subprocess.TimeoutExpired:
            raise AssertionError("timed out after 200 s waiting for the %s run" % language)
        assert result.returncode == 0, "the %s run failed" % language
        stored[language] = json.loads(result.stdout.splitlines()[-1])
    # What is stored does not depend on the language it was made in.
    for language in stored:
        assert stored[language] == stored["en"], (language, stored[language], stored["en"])
    print("PASS")


def one(language, executable, source_dir, build_dir, shots=None):
    environment = dict(LANGUAGES)[language]
    state = run_in(language, environment, executable, source_dir,
                   os.path.join(build_dir, "locale"), shots)
    print(json.dumps(state))


def run_in(language, environment, executable, source_dir, catalogs, shots):
    tr = catalog_words(language, catalogs)
    desktop = Desktop(source_dir)
    bus = None
    try:
        desktop.start_x()
        desktop.start_bus()
        bus = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        desktop.env.update(environment)
        reader = accessible_reader(desktop)
        program = desktop.start_program(executable)
        try:
            drive(desktop, reader, tr, shots, language)
        except BaseException:
            shot(desktop, shots, "language-%s-failure" % language)
            if program.poll() is not None:
                print("the program ended with %s:\n%s" % (program.returncode,
                                                          program.stdout.read()),
                      file=sys.stderr)
            raise
        desktop.stop(program)
        assert program.returncode == 0, program.returncode
        return stored_state(os.path.join(desktop.env["XDG_DATA_HOME"], "Quillmark"))
    finally:
        desktop.close()
        if bus is not None:
            check_helpers_ended(bus)


def without_mnemonic(text):
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&").split("\t")[0]


def catalog_words(language, catalogs):
    """tr(text): the catalog's words for an English text, each asserted to be
    in the catalog (under English, the text itself)."""
    catalog = gettext.translation("quillmark", catalogs, [language], fallback=True)
    if language != "en":
        assert isinstance(catalog, gettext.GNUTranslations), "no %s catalog in %s" % (
            language, catalogs)

    def tr(text):
        if language != "en":
            # Some words are the same ("Pause"), but each is in the catalog.
            assert text in catalog._catalog, "%r has no %s translation" % (text, language)
        return catalog.gettext(text)
    return tr


def check_menu_bar(reader, tr, timeout=20):
    """The main frame's menus read in the catalog's words; the frame."""
    frame = reader.window("frame", "Quillmark", timeout)
    bar = reader.pyatspi.findDescendant(frame, lambda o: o.getRoleName() == "menu bar")
    menus = [bar.getChildAtIndex(i).name for i in range(bar.childCount)]
    wanted = [without_mnemonic(tr(m)) for m in ("&Activity", "&Tools", "&View", "&Settings",
                                                "&Help")]
    assert menus == wanted, (menus, wanted)
    return frame


def drive(desktop, reader, tr, shots, language):
    frame = check_menu_bar(reader, tr)

    toolbar = reader.find(frame, "tool bar", tr("Toolbar"))
    for tool, title, name in [("Add New Activity List", "Add Activity List...", "Morning Routine"),
                              ("Add New Timer Activity", "Add Timer Activity...", "Stretch"),
                              ("Add New Reminder Activity", "Add Reminder Activity...",
                               "Water the plants")]:
        reader.press(reader.find(toolbar, "push button", tr(tool)))
        dialog = reader.window("dialog", tr(title))
        entry = reader.first(dialog, lambda o: o.getRoleName() == "text" and
                             o.getState().contains(reader.pyatspi.STATE_EDITABLE))
        entry.queryEditableText().setTextContents(name)
        shot(desktop, shots, "language-%s-dialog" % language)
        title_pattern = "^%s$" % tr(title).replace(".", "\\.")
        window = max(desktop.windows("--name", title_pattern),
                     key=lambda w: desktop.geometry(w)["HEIGHT"])
        desktop.xdotool("windowfocus", "--sync", str(window), "key", "Return")
        wait_for(lambda: not desktop.windows("--name", title_pattern), 60,
                 "the dialog %r to close" % tr(title))
    shot(desktop, shots, "language-%s-main" % language)

    press_by_key(desktop, reader, reader.find(frame, "push button", tr("Launch")), "Quillmark")
    launcher = reader.window("dialog", tr("Customize This Session..."))
    reader.press(reader.find(launcher, "push button", without_mnemonic(tr("&Launch Now"))))
    display = wait_for(lambda: next((w for w in reader.windows() if w is not None and
                                     w.name.startswith("Morning Routine") and
                                     "Stretch" in w.name), None),
                       20, "the display")
    surface = reader.first(display, lambda o: o.getRoleName() == "panel" and o.childCount > 1)
    buttons = wait_for(lambda: {surface.getChildAtIndex(i).name: surface.getChildAtIndex(i)
                                for i in range(1, surface.childCount)}, 60, "the buttons")
    assert {tr("Next"), tr("Pause")} <= set(buttons), buttons
    shot(desktop, shots, "language-%s-display" % language)
    # The timer left early, the reminder completed: a part and a whole.
    reader.press(buttons[tr("Next")])
    wait_for(lambda: "Water the plants" in display.name, 60, "the reminder on the display")
    reader.press(reader.find(surface, "push button", tr("Complete")))
    viewer = reader.window("dialog", tr("Session Viewer"))
    shot(desktop, shots, "language-%s-viewer" % language)
    reader.check_named(viewer)


def stored_state(folder):
    """What the program stored, with what differs from run to run left out:
    the names and percentages of the visits, and the settings' keys."""
    with sqlite3.connect(os.path.join(folder, "Content.sdb")) as db:
        visits = db.execute("select s.c_tasklist_name, m.c_name_activity, "
                            "typeof(m.c_percent_completed), m.c_percent_completed = 100 "
                            "from tb_session_metrics m join tb_session s "
                            "on s.c_guid = m.c_guid_session order by m.rowid").fetchall()
        lists = db.execute("select c_name from tb_activity_list").fetchall()
        activities = db.execute("select c_name, c_duration from tb_activity "
                                "order by rowid").fetchall()
    for visit in visits:
        # A number, not text in the locale's form ("12,5"), and never past whole.
        assert visit[2] in ("integer", "real"), visit
    settings = ElementTree.parse(os.path.join(folder, "Settings.xml")).getroot()
    keys = sorted((e.tag, tuple(sorted(e.attrib))) for e in settings.iter())
    numbers = [v for e in settings.iter() for v in e.attrib.values()
               if v.replace(",", "").replace("-", "").isdigit() and "," in v]
    assert not numbers, "numbers with a decimal comma in Settings.xml: %s" % numbers
    return {"visits": visits, "lists": lists, "activities": activities, "settings": keys}


if __name__ == "__main__":
    if sys.argv[1] == "--one":
        one(*sys.argv[2:])
    else:
        main(*sys.argv[1:])
