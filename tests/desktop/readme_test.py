#!/usr/bin/python3
"""The README's examples hold for the program built here: its command-line
options are the ones `--help` prints; its D-Bus members are the interface's,
and its gdbus example reaches the running program by the names it gives,
with the list name the list editor suggests; the per-user folder it names
is where a first start puts Content.sdb, with XDG_DATA_HOME and without.
Usage: readme_test.py <quillmark executable> <source dir>"""
import os
import re
import shlex
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from desktop import Desktop, wait_for


def section(readme, heading):
    """The text under `heading` up to the next heading of any level."""
    start = readme.index(heading + "\n")
    end = readme.find("\n#", start + len(heading))
    return readme[start:end if end >= 0 else len(readme)]


def table_members(text):
    """The names in backticks in the first cell of each table row."""
    names = set()
    for line in text.splitlines():
        if line.startswith("| `"):
            names.update(re.findall(r"`([A-Za-z]+)[(`]", line.split(" | ")[0]))
    return names


def interface_members(xml_text, interface):
    root = ElementTree.fromstring(xml_text)
    found = root.find("interface[@name='%s']" % interface)
    assert found is not None, "no interface %s" % interface
    return ({m.get("name") for m in found.findall("method")} |
            {p.get("name") for p in found.findall("property")})


def squeezed(text):
    return " ".join(text.split())


def check_options(readme, executable):
    table = section(readme, "## Driving Quillmark from outside")
    written = set()
    for line in table.splitlines():
        if line.startswith("| `"):
            written.update(re.findall(r"`(?:quillmark )?(--[a-z][a-z-]*)", line.split(" | ")[0]))
    help_text = subprocess.run([executable, "--help"], capture_output=True, text=True,
                               env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                                        LANGUAGE=""), check=True).stdout
    printed = set(re.findall(r"^  (--[a-z][a-z-]*)", help_text, re.MULTILINE))
    assert written == printed, ("README", sorted(written), "--help", sorted(printed))


def example_list_name(source_dir):
    """The list name the list editor's text suggests, from the catalogs'
    template (which the translation test keeps equal to the sources)."""
    with open(os.path.join(source_dir, "po", "quillmark.pot"), encoding="utf-8") as f:
        template = f.read().replace('"\n"', "")
    return re.search(r"a list entitled '([^']+)'", template).group(1)


def check_bus(desktop, readme, source_dir):
    bus_text = squeezed(section(readme, "### The D-Bus interface"))
    name, path, interface = re.search(
        r"owns the name `([^`]+)` and exports `([^`]+)` with the interface `([^`]+)`",
        bus_text).groups()
    with open(os.path.join(source_dir, "app", "org.quillmark.Quillmark1.xml")) as f:
        described = interface_members(f.read(), interface)
    listed = table_members(section(readme, "### The D-Bus interface"))
    assert listed == described, ("README", sorted(listed), "XML", sorted(described))

    example = re.search(r"\n +(gdbus call [^\n]*\\\n[^\n]*)", readme).group(1)
    call = shlex.split(example.replace("\\\n", " "))
    option = {call[i]: call[i + 1] for i in range(2, len(call) - 1) if call[i].startswith("--")}
    assert (option["--dest"], option["--object-path"]) == (name, path), option
    method_interface, method = option["--method"].rsplit(".", 1)
    assert method_interface == interface and method in described, option["--method"]
    assert call[-1] == example_list_name(source_dir), (call[-1], example_list_name(source_dir))
    with open(os.path.join(source_dir, "tools", "desktop", "quillmark.1")) as f:
        assert '\\-\\-launch "%s"' % call[-1] in f.read(), "the man page's example"

    # The running program by those names: what it introspects is the file's
    # interface, and the example's call reaches the method (no such list
    # is stored here, so it is refused as such).
    wait_for(lambda: desktop.name_has_owner(name), 60, "the bus name %s" % name)
    introspected = desktop.run(["gdbus", "introspect", "--session", "--dest", name,
                                "--object-path", path, "--xml"]).stdout
    assert interface_members(introspected, interface) == described
    answer = desktop.run(call, check=False)
    assert answer.returncode != 0 and interface + ".Error.NoSuchList" in answer.stderr, (
        answer.returncode, answer.stdout, answer.stderr)


def check_data_folder(desktop, readme, executable, with_xdg):
    data_text = squeezed(section(readme, "### Where your data lives"))
    assert ("both in `$XDG_DATA_HOME/Quillmark/` (else `~/.local/share/Quillmark/`)"
            in data_text), "the data folder's sentence"
    backup_text = squeezed(section(readme, "## Using Quillmark"))
    assert ("copy such a file back as `~/.local/share/Quillmark/Content.sdb` (that is, "
            "`$XDG_DATA_HOME/Quillmark/Content.sdb` when `XDG_DATA_HOME` is set)"
            in backup_text), "the restore's sentence"
    if with_xdg:
        folder = os.path.join(desktop.env["XDG_DATA_HOME"], "Quillmark")
    else:
        desktop.env.pop("XDG_DATA_HOME")
        folder = os.path.join(desktop.home, ".local", "share", "Quillmark")
    program = desktop.start_program(executable)
    wait_for(desktop.frame_shown, 60, "the main frame")
    content = os.path.join(folder, "Content.sdb")
    wait_for(lambda: os.path.isfile(content), 60, content)
    return program


def main(executable, source_dir):
    with open(os.path.join(source_dir, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    check_options(readme, executable)
    for with_xdg in (True, False):
        desktop = Desktop(source_dir)
        try:
            desktop.start_x()
            desktop.start_bus()
            program = check_data_folder(desktop, readme, executable, with_xdg)
            if with_xdg:
                check_bus(desktop, readme, source_dir)
            desktop.stop(program)
            assert program.returncode == 0, (program.returncode, program.stdout.read())
        finally:
            desktop.close()
    print("PASS")


if __name__ == "__main__":
    main(*sys.argv[1:])
