#!/usr/bin/python3
"""The README's road from a fresh copy of the sources: the run command builds
the program into a build folder of its own and starts it, under a German
locale, and the menus read in German (the catalogs were built with it). A
second start with nothing to build prints nothing of its own.
Usage: run_command_test.py <source dir> <build dir> [screenshot folder]"""
import os
import shutil
import subprocess
import sys
import tempfile

from accessibility_test import accessible_reader, check_helpers_ended, shot
from desktop import Desktop, wait_for
from language_test import LANGUAGES, catalog_words, check_menu_bar

# The first build takes a while on a loaded machine.
FIRST_BUILD_SECONDS = 600


def fresh_copy(source_dir, target):
    """The files a clone of `source_dir` has, as they are now (changes not
    yet committed included); no build folder."""
    try:
        listed = subprocess.run(["git", "-C", source_dir, "ls-files", "-z", "--cached",
                                 "--others", "--exclude-standard"], capture_output=True)
    except FileNotFoundError:  # no git
        listed = None
    if listed is None or listed.returncode != 0:
        # Not a checkout: everything but the build folders.
        def build_folders(folder, names):
            return [n for n in names if folder == source_dir and
                    (n.startswith("build") or n == ".git")]
        shutil.copytree(source_dir, target, symlinks=True, ignore=build_folders)
        return
    for name in filter(None, listed.stdout.decode().split("\0")):
        source = os.path.join(source_dir, name)
        if not os.path.lexists(source):
            continue  # deleted, not yet committed
        os.makedirs(os.path.dirname(os.path.join(target, name)), exist_ok=True)
        shutil.copy2(source, os.path.join(target, name), follow_symlinks=False)


def main(source_dir, build_dir, shots=None):
    scratch = tempfile.mkdtemp(prefix="quillmark-run-command-")
    try:
        clone = os.path.join(scratch, "quillmark")
        fresh_copy(source_dir, clone)
        run(clone, os.path.join(build_dir, "locale"), shots)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("PASS")


def run(clone, catalogs, shots):
    run_command = os.path.join(clone, "tools", "run.sh")
    desktop = Desktop(clone)
    bus = None
    try:
        desktop.start_x()
        desktop.start_bus()
        bus = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        desktop.env.pop("QUILLMARK_BUILD_DIR", None)
        desktop.env.update(dict(LANGUAGES)["de"])
        reader = accessible_reader(desktop)
        program = desktop.start("run.sh", [run_command], cwd=clone, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        tr = catalog_words("de", catalogs)
        try:
            check_menu_bar(reader, tr, FIRST_BUILD_SECONDS)
            shot(desktop, shots, "run-command-de")
        except BaseException:
            shot(desktop, shots, "run-command-failure")
            if program.poll() is not None:
                print("the run command ended with %s:\n%s" % (program.returncode,
                                                              program.stdout.read()),
                      file=sys.stderr)
            raise
        desktop.stop(program)
        assert program.returncode == 0, (program.returncode, program.stdout.read())
        assert os.path.isfile(os.path.join(clone, "build", "locale", "de", "LC_MESSAGES",
                                           "quillmark.mo"))

        # Nothing to build now: the program's own line is all there is.
        again = subprocess.run([run_command], cwd=clone, capture_output=True, text=True,
                               env={k: v for k, v in desktop.env.items() if k != "DISPLAY"},
                               timeout=300)
        expected = tr("Quillmark needs a graphical desktop: cannot open display (DISPLAY is "
                      "not set)")
        assert (again.returncode, again.stdout + again.stderr) == (1, expected + "\n"), (
            again.returncode, again.stdout, again.stderr)
    finally:
        desktop.close()
        if bus is not None:
            check_helpers_ended(bus)


if __name__ == "__main__":
    main(*sys.argv[1:])
