#!/usr/bin/python3
"""The tray icon on an X11 tray (trayer as host): the icon is embedded, its
menu picks an item, a left click brings the hidden frame back.
Usage: tray_xembed_test.py <quillmark executable> <source dir> <screenshot>"""
import sys

from desktop import Desktop, wait_for


def main(executable, source_dir, screenshot):
    session_screenshot = screenshot.replace(".png", "-session.png")
    with Desktop(source_dir) as desktop:
        desktop.start_x()
        desktop.start_tray_host()
        program = desktop.start_program(executable)
        # The first start under a loaded machine may take its time.
        wait_for(desktop.frame_shown, 60, what="the main frame")
        icon = wait_for(desktop.tray_icons, what="the icon in the tray")[0]
        g = desktop.geometry(icon)
        x, y = g["X"] + g["WIDTH"] // 2, g["Y"] + g["HEIGHT"] // 2

        def menus(before, least_height=60):
            """The program's pop-up menus shown since `before` was taken, at
            least that high (an empty menu is a sliver). Told by their window
            type: the icon's tooltip, which may show once the pointer rests
            on the icon, and the session's windows are of other types."""
            return [w for w in set(desktop.windows("--classname", "^quillmark$")) - before
                    if desktop.window_type(w) == "_NET_WM_WINDOW_TYPE_POPUP_MENU" and
                    desktop.geometry(w)["HEIGHT"] >= least_height and
                    desktop.geometry(w)["WIDTH"] > 60]

        def closed(shown):
            """True once none of the windows is shown any more."""
            return not set(shown) & set(desktop.windows("--classname", "^quillmark$"))

        def open_menu(what):
            """Right-clicks the icon and waits for its menu, drawn: only then
            has it surely taken the keyboard (shown, it may not have yet, and
            a key pressed then goes to the window that has the focus).
            Returns the windows shown before it, for waiting on a submenu or
            its end."""
            before = set(desktop.windows("--classname", "^quillmark$"))
            desktop.xdotool("mousemove", str(x), str(y), "click", "3")
            wait_for(lambda: menus(before) and all(desktop.drawn(m) for m in menus(before)),
                     what=what + ", drawn")
            return before, menus(before)

        # Right click: the menu; its first item toggles the main window off.
        open_menu("the tray menu")
        desktop.screenshot(screenshot)
        desktop.xdotool("key", "Down", "Return")
        wait_for(lambda: not desktop.frame_shown(), what="the frame hidden by the menu")

        # A left click brings it back.
        desktop.xdotool("mousemove", str(x), str(y), "click", "1")
        wait_for(desktop.frame_shown, what="the frame back after a left click")

        # The Quick Timer in the "Tools" submenu starts a session; the menu
        # then holds the session's commands.
        before, _ = open_menu("the tray menu")
        desktop.xdotool("key", "Down", "Down", "Down", "Down", "Right")
        wait_for(lambda: len(menus(before, least_height=20)) >= 2, what="the Tools submenu")
        desktop.xdotool("key", "Return")
        dialog = wait_for(lambda: desktop.windows("--name", "Timer Activity"),
                          what="the Quick Timer dialog")[0]

        # Under the dialog the menu shows its items greyed out, not an
        # empty sliver.
        _, menu = open_menu("the greyed menu under the dialog")
        desktop.screenshot(screenshot.replace(".png", "-dialog.png"))
        desktop.xdotool("key", "Escape")
        wait_for(lambda: closed(menu), what="the greyed menu closed")
        desktop.xdotool("windowfocus", "--sync", str(dialog))
        desktop.xdotool("key", "Return")
        wait_for(lambda: desktop.windows("--name", "^Quick Timer$"), what="the display window")
        _, menu = open_menu("the tray menu during the session")
        desktop.screenshot(session_screenshot)
        desktop.xdotool("key", "Escape")
        wait_for(lambda: closed(menu), what="the session's menu closed")

        # Only one icon: the toolkit's, no indicator fallback beside it.
        assert len(desktop.tray_icons()) == 1, desktop.tray_icons()
        assert program.poll() is None, program.communicate()[0]
        desktop.stop(program)
        assert program.returncode == 0, program.communicate()[0]
    print("ok")


if __name__ == "__main__":
    main(*sys.argv[1:4])
