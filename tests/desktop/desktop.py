"""A private desktop for end-to-end tests of the program: an X server, a tray
host, a session bus, the program itself. Every process is started here and
ended here, by its own id, and nothing else is touched."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def wait_for(condition, timeout=60.0, what="condition", seen=None):
    """`seen`, when given, tells what there was instead, in the failure. The
    timeout is long: it is reached only when something is wrong, and a loaded
    machine may take many seconds to start a program or draw a window."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what +
                         ("; seen: %s" % (seen(),) if seen else ""))


class Desktop:
    def __init__(self, source_dir):
        self.source_dir = source_dir
        self.home = tempfile.mkdtemp(prefix="quillmark-desktop-")
        self.processes = []  # (name, Popen) in start order
        self.bus_pid = None
        self.env = dict(os.environ)
        for key in ("DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            self.env.pop(key, None)
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime,
                        XDG_DATA_HOME=os.path.join(self.home, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                        NO_AT_BRIDGE="1", GDK_GL="disable", GDK_BACKEND="x11")

    # -- processes -------------------------------------------------------
    def start(self, name, args, **kwargs):
        process = subprocess.Popen(args, env=self.env, **kwargs)
        self.processes.append((name, process))
        return process

    def stop(self, process, sig=signal.SIGTERM, seconds=60):
        """Sends the signal and waits for the process to end. One still
        running after `seconds` is told of (its state and each thread's
        kernel wait) and killed: its return code then tells the caller."""
        if process.poll() is None:
            process.send_signal(sig)
            try:
                process.wait(seconds)
            except subprocess.TimeoutExpired:
                print("timed out after %g s waiting for %s (pid %d) to end after signal %d; %s" %
                      (seconds, process.args[0], process.pid, sig, self.state_of(process.pid)),
                      file=sys.stderr)
                process.kill()
                process.wait()

    @staticmethod
    def state_of(pid):
        threads = []
        for task in sorted(os.listdir("/proc/%d/task" % pid)):
            try:
                with open("/proc/%d/task/%s/comm" % (pid, task)) as comm, \
                        open("/proc/%d/task/%s/wchan" % (pid, task)) as wchan:
                    threads.append("%s %s in %s" % (task, comm.read().strip(), wchan.read()))
            except OSError:
                pass
        return "threads: " + "; ".join(threads)

    def close(self):
        for _, process in reversed(self.processes):
            self.stop(process)
        if self.bus_pid is not None:
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.home, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- pieces ----------------------------------------------------------
    def start_x(self):
        read, write = os.pipe()
        # -noreset: the server would start over when its last client leaves
        # (the readiness probe below, a helper), refusing whoever connects then.
        self.start("Xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                            "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                   stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        assert number, "Xvfb did not start"
        self.env["DISPLAY"] = ":" + number
        wait_for(lambda: self.run(["xdpyinfo"], check=False).returncode == 0, what="X server")

    def start_tray_host(self):
        self.start("trayer", ["trayer", "--edge", "top", "--align", "left", "--widthtype",
                              "pixel", "--width", "200", "--heighttype", "pixel", "--height",
                              "32", "--SetDockType", "false", "--transparent", "false"],
                   stderr=subprocess.DEVNULL)

    def start_bus(self):
        out = self.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                        "--print-pid=1"]).stdout.split()
        self.env["DBUS_SESSION_BUS_ADDRESS"], self.bus_pid = out[0], int(out[1])

    def start_watcher(self, output):
        process = self.start("watcher", ["/usr/bin/python3", os.path.join(HERE, "sni_watcher.py")],
                             stdout=open(output, "w"))
        wait_for(lambda: self.name_has_owner("org.kde.StatusNotifierWatcher"), what="watcher")
        return process

    def start_program(self, executable):
        return self.start("quillmark", [executable], cwd=self.source_dir,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    # -- looking -------------------------------------------------------
    def run(self, args, check=True):
        # Each helper is given a limit: xdotool's --sync, for one, waits for
        # ever for a window that never maps or takes the focus.
        return subprocess.run(args, env=self.env, check=check, capture_output=True, text=True,
                              timeout=60)

    def name_has_owner(self, name):
        out = self.run(["gdbus", "call", "--session", "-d", "org.freedesktop.DBus", "-o",
                        "/org/freedesktop/DBus", "-m", "org.freedesktop.DBus.NameHasOwner", name],
                       check=False).stdout
        return "true" in out

    def windows(self, *search):
        out = self.run(["xdotool", "search", "--onlyvisible"] + list(search), check=False).stdout
        return [int(w) for w in out.split()]

    def geometry(self, window):
        out = self.run(["xdotool", "getwindowgeometry", "--shell", str(window)]).stdout
        values = dict(line.split("=") for line in out.split())
        return {k: int(v) for k, v in values.items() if k in ("X", "Y", "WIDTH", "HEIGHT")}

    def frame_shown(self):
        # The tray icon and its tooltip carry the same title: the frame is the big one.
        return any(self.geometry(w)["HEIGHT"] > 100 for w in self.windows("--name", "^Quillmark$"))

    def tray_icons(self):
        """The program's icons embedded in a tray: its small visible windows."""
        icons = []
        for window in self.windows("--classname", "^quillmark$"):
            g = self.geometry(window)
            if g["WIDTH"] <= 64 and g["HEIGHT"] <= 64:
                icons.append(window)
        return icons

    def window_type(self, window):
        """The first of the window's _NET_WM_WINDOW_TYPE atoms, or ""."""
        out = self.run(["xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE"], check=False).stdout
        return out.partition("= ")[2].split(",")[0].strip()

    def drawn(self, window):
        """True once the window shows more than one colour and looks the same
        in two captures a tenth of a second apart: drawn, and no longer
        drawing. A toolkit draws a window only after the requests it made
        when it showed it (a pop-up menu's grab of the keyboard among them)."""
        captures = []
        for _ in range(2):
            shot = subprocess.run(["import", "-window", str(window), "png:-"], env=self.env,
                                  capture_output=True, timeout=60)
            if shot.returncode != 0:
                return False
            captures.append(shot.stdout)
            time.sleep(0.1)
        colours = subprocess.run(["identify", "-format", "%k", "-"], input=captures[1],
                                 env=self.env, capture_output=True, timeout=60).stdout
        return captures[0] == captures[1] and colours.strip().isdigit() and int(colours) > 1

    def xdotool(self, *args):
        self.run(["xdotool"] + list(args))

    def screenshot(self, path):
        self.run(["import", "-window", "root", path])
