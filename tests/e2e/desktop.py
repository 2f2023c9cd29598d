"""A virtual desktop (Xvfb + openbox) and the trainer installed in a temporary folder,
driven with real mouse clicks and key presses."""

import glob
import json
import os
import shutil
import subprocess
import tempfile
import time

CLIENT_WIDTH = 640
CLIENT_HEIGHT = 515
# Controls of the main window: x, y, width and height in its client area.
SUBMIT = (9, 112, 80, 40)
ANSWER_BOX = (104, 98, 512, 74)
READ_ALOUD = (185, 257, 56, 30)
NEXT_QUESTION = (242, 256, 62, 32)
NEXT_CHAPTER = (359, 256, 59, 32)
# Where the grid puts the words of "I am a student.", in order: slots 1 to 4, each 112 x 32.
SLOT_CELLS = [(37, 296), (37, 456), (485, 424), (373, 424)]
# pyatspi comes with the system's Python, not with any other one on the PATH.
SYSTEM_PYTHON = "/usr/bin/python3"
ATSPI_DUMP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_dump.py")
OPENBOX_DEFAULTS = "/etc/xdg/openbox/rc.xml"
# What another user's process must not inherit: root's session and accessibility buses and files.
PRIVATE_VARIABLES = ("DBUS_SESSION_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "AT_SPI_BUS_ADDRESS",
                     "XAUTHORITY", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME")


def gbk(text):
    return text.encode("gbk")


def valid_settings(section="1", topic="1", log="1", extra=""):
    return (
        "; 设置\r\n[loginfo]\r\nsection=%s\r\ntopic=%s\r\nlog=%s\r\nskn=0\r\ninput=0\r\n"
        "initialization=false\r\n%s[msc]\r\nengine=intp65\r\nVoicepeople=xiaoyu\r\n"
        "[reading]\r\nfunction=4\r\nmain=82\r\n[submit]\r\nfunction=4\r\nmain=83\r\n" % (section, topic, log, extra)
    )


def as_user(user, command):
    """The command run as an ordinary user of that uid and gid, without root's groups."""
    return ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups"] + command


def agreement_marker(config):
    return os.path.join(config, "venlorin", "kofd")


def accept_agreement(config):
    """The marker the program writes when the learner accepts its agreement."""
    os.makedirs(os.path.dirname(agreement_marker(config)), exist_ok=True)
    with open(agreement_marker(config), "w", encoding="utf-8") as marker:
        marker.write("accepted")


def poll(condition, timeout):
    """The first true value of condition within timeout seconds, else None."""
    deadline = time.time() + timeout
    while True:
        value = condition()
        if value or time.time() > deadline:
            return value or None
        time.sleep(0.1)


def wait_until(condition, timeout, failure):
    """The first true value of condition; failure: the message, or a function that writes it
    when the time is up (called then, so it can tell what is seen at that moment)."""
    value = poll(condition, timeout)
    if value is None:
        raise AssertionError(failure() if callable(failure) else failure)
    return value


class Desktop:
    """One X server with a window manager, for the life of a test.

    focus_new=False: the window manager does not activate new windows.
    agreed=False: the user agreement has never been accepted on this desktop's configuration folder."""

    def __init__(self, focus_new=True, agreed=True):
        self.focus_new = focus_new
        self.agreed = agreed

    def __enter__(self):
        self.processes = []
        self.scratch = tempfile.mkdtemp(prefix="venlorin-desktop-")
        try:
            self._start()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start(self):
        read_end, write_end = os.pipe()
        # -noreset: the server would otherwise reset, refusing connections for a moment, each time
        # its last client leaves, as the accessibility launcher does at its start.
        self.xvfb = self._spawn(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1280x800x24",
                                 "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.display = ":" + pipe.readline().strip()
        # The user's configuration, where the program keeps the marker of the accepted agreement.
        self.config = os.path.join(self.scratch, "config")
        if self.agreed:
            accept_agreement(self.config)
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=self.config,
                        XDG_DATA_HOME=os.path.join(self.scratch, "data"), XDG_SESSION_TYPE="x11")
        self.env.pop("WAYLAND_DISPLAY", None)
        # A session bus of its own, with the accessibility bus on it, so controls can be read.
        dbus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                           text=True)
        with dbus.stdout:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = dbus.stdout.readline().strip()
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wm = self._spawn(["openbox", "--config-file", self._openbox_config()])
        # A program started before these answer would never be activated or closed by the window
        # manager, or would wait on the accessibility registry; on a loaded machine that takes seconds.
        wait_until(lambda: self.run("wmctrl", "-m").returncode == 0, 20,
                   lambda: "the window manager did not start (exit code %s)" % wm.poll())
        wait_until(lambda: self.accessible("no-such-program") == [], 20, "the accessibility registry did not answer")

    def _openbox_config(self):
        with open(OPENBOX_DEFAULTS, encoding="utf-8") as f:
            config = f.read()
        if not self.focus_new:
            unfocused = config.replace("<focusNew>yes</focusNew>", "<focusNew>no</focusNew>", 1)
            if unfocused == config:
                raise AssertionError("%s has no <focusNew>yes</focusNew> to turn off" % OPENBOX_DEFAULTS)
            config = unfocused
        path = os.path.join(self.scratch, "rc.xml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(config)
        return path

    def _spawn(self, args, **options):
        options.setdefault("stdout", subprocess.DEVNULL)
        process = subprocess.Popen(args, env=getattr(self, "env", None), stderr=subprocess.DEVNULL, **options)
        self.processes.append(process)
        return process

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def run(self, *args, env=None):
        return subprocess.run(list(args), env=env or self.env, capture_output=True, text=True, timeout=30)

    def env_for_user(self, home):
        """The environment for a program run as another user: this display, none of root's buses."""
        env = {name: value for name, value in self.env.items() if name not in PRIVATE_VARIABLES}
        env.update(HOME=home, XDG_RUNTIME_DIR=home, NO_AT_BRIDGE="1", XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        return env

    def shown_windows(self, title):
        return self.run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % title).stdout.split()

    def wait_for_window(self, title, timeout=15.0):
        """The shown window of that title."""
        found = wait_until(lambda: self.shown_windows(title), timeout,
                           lambda: "no window %r within %g s; windows: %s" % (title, timeout, self.windows()))
        return found[0]

    def wait_gone(self, title, timeout=10.0):
        wait_until(lambda: not self.shown_windows(title), timeout,
                   lambda: "the window %r was still shown after %g s" % (title, timeout))

    def active_window(self):
        """The window the window manager has activated, or None."""
        return self.run("xdotool", "getactivewindow").stdout.strip() or None

    def geometry(self, window):
        """Absolute x, y, width, height of a window's own area (inside the frame)."""
        info = self.run("xwininfo", "-id", window).stdout
        values = {}
        for line in info.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])

    def click(self, x, y):
        # No --sync: it waits for a motion that never comes when the pointer is already there.
        self.run("xdotool", "mousemove", str(x), str(y), "sleep", "0.05", "click", "1")

    def program_windows(self):
        return self.run("xdotool", "search", "--onlyvisible", "--class", "venlorin").stdout.split()

    def open_popup(self, x, y):
        """Clicks what opens a pop-up (a menu, a list) and waits until the pop-up is shown."""
        before = set(self.program_windows())
        self.click(x, y)
        wait_until(lambda: set(self.program_windows()) - before, 10, "no pop-up opened at %d,%d" % (x, y))

    def key(self, window, *keys):
        self.run("xdotool", "windowactivate", "--sync", window, "key", "--clearmodifiers", *keys)

    def type(self, text):
        """Types into the focused control."""
        self.run("xdotool", "type", "--delay", "20", text)

    def close(self, title):
        """Closes a window as its close box does."""
        closing = self.run("wmctrl", "-c", title)
        if closing.returncode != 0:
            raise AssertionError("wmctrl could not close %s: %s" % (title, closing.stderr.strip()))

    def windows(self):
        """The titles of the managed windows, for failure reports."""
        return [line.split(None, 3)[-1] for line in self.run("wmctrl", "-l").stdout.splitlines()]

    def accessible(self, application="venlorin", runs=False):
        """Every node the accessibility bus shows now for the program; with runs, each text's stretches
        of like formatting too."""
        dump = subprocess.run([SYSTEM_PYTHON, ATSPI_DUMP, application] + (["--runs"] if runs else []), env=self.env,
                              capture_output=True, text=True, timeout=60)
        return json.loads(dump.stdout) if dump.returncode == 0 else None

    def centre_of(self, name, roles, timeout=10.0):
        """The screen centre of the shown control captioned `name` whose role is one of `roles`."""
        def place():
            for entry in self.accessible() or []:
                if entry["name"] == name and entry["role"] in roles and entry["place"] and entry["place"][2] > 0:
                    return entry["place"]
            return None

        x, y, width, height = wait_until(place, timeout, "no %s %r shown" % ("/".join(roles), name))
        return x + width // 2, y + height // 2

    def controls(self, application="venlorin"):
        """The named controls, by their names in the window tables."""
        return {entry["control"]: entry for entry in self.accessible(application) or [] if entry["control"]}

    def shown_texts(self, application="venlorin"):
        """Every caption and text on the program's windows, message boxes included."""
        texts = set()
        for entry in self.accessible(application) or []:
            texts.update(t for t in (entry["name"], entry["text"]) if t)
        return texts

    def wait_for_text(self, text, timeout=10.0):
        """Waits until one of the program's windows shows that text."""
        seen = {}

        def shown():
            seen["texts"] = self.shown_texts()
            return text in seen["texts"]

        wait_until(shown, timeout, lambda: "no window showed %r within %g s; shown: %s; windows: %s" % (
            text, timeout, sorted(seen["texts"]), self.windows()))

    def screenshot(self, window, path):
        self.run("import", "-window", window, path)


class Trainer:
    """The built program, with the shared objects beside it, copied into a temporary installation
    folder named folder; a context manager that ends the program and removes the folder."""

    def __init__(self, executable, folder="venlorin"):
        self.process = None
        self.root = tempfile.mkdtemp(prefix="venlorin-e2e-")
        try:
            self.folder = os.path.join(self.root, folder)
            os.mkdir(self.folder)
            # The program loads modules from its own folder.
            for built in [executable] + glob.glob(os.path.join(os.path.dirname(executable), "*.so")):
                shutil.copy(built, self.folder)
            # The glossary is read where it is: a link, not 66 MB copied for each test.
            glossary = os.path.join(os.path.dirname(executable), "ecdict.sqlite")
            if os.path.exists(glossary):
                os.symlink(glossary, os.path.join(self.folder, "ecdict.sqlite"))
        except BaseException:
            self.cleanup()
            raise
        self.executable = os.path.join(self.folder, os.path.basename(executable))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.cleanup()

    def cleanup(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def stop(self):
        """Kills the program if it still runs."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def path(self, relative):
        return os.path.join(self.folder, relative)

    def write(self, relative, data):
        full = self.path(relative)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

    def write_settings(self, text):
        self.write("log.ini", gbk(text))

    def write_chapter(self, number, answers, prompts, names=("TXT1.TXT", "TXT2.TXT"), encode=gbk):
        self.write("res/section%d/%s" % (number, names[0]), encode("".join(a + "\r\n" for a in answers)))
        self.write("res/section%d/%s" % (number, names[1]), encode("".join(p + "\r\n" for p in prompts)))

    def start(self, desktop, user=None, wrapper=()):
        """Starts the program; user: the uid (and gid) of an ordinary user to run it as, with a
        home folder of its own and no way to root's buses; wrapper: a command that runs it."""
        self.desktop = desktop
        command, env = [*wrapper, self.executable], desktop.env
        if user is not None:
            home = os.path.join(self.root, "home")
            os.makedirs(home, mode=0o700, exist_ok=True)
            os.chown(home, user, user)
            if desktop.agreed:
                accept_agreement(os.path.join(home, ".config"))
            os.chmod(self.root, 0o755)  # the way to the installation
            command, env = as_user(user, command), desktop.env_for_user(home)
            # Checked here, so that a display that refuses the user is not taken for the program's fault.
            reached = desktop.run(*as_user(user, ["xdpyinfo"]), env=env)
            if reached.returncode != 0:
                raise AssertionError("the X display refuses uid %d: %s" % (user, reached.stderr.strip()))
        with open(os.path.join(self.root, "output.txt"), "ab") as output:
            self.process = subprocess.Popen(command, cwd="/", env=env, stdout=output, stderr=output)

    def open(self, desktop, user=None):
        """Starts the program and waits for its main window to be activated and resumed. Fails at
        once when the program ends or shows another window (an error box) instead."""
        self.start(desktop, user)
        return self.main_window(desktop, readable=user is None)

    def main_window(self, desktop, readable=True):
        """Waits for the started program's main window to be activated and resumed."""

        def main_window():
            shown = desktop.shown_windows("Venlorin")
            others = [title for title in desktop.windows() if title != "Venlorin"]
            if not shown and (others or self.process.poll() is not None):
                raise AssertionError("the program showed %s instead of its main window%s; exit code: %s" % (
                    others, "; shown: %s" % sorted(desktop.shown_texts()) if readable else "", self.process.poll()))
            return shown

        window = wait_until(main_window, 15, lambda: "no main window within 15 s; windows: %s" % desktop.windows())
        return MainWindow(desktop, window[0], readable)

    def wait(self, timeout=30):
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the trainer did not end within %d s\n%s" % (timeout, self.report())) from None
        return self.process.returncode

    def mapped(self, name):
        """The files the running program has mapped whose paths contain name."""
        with open("/proc/%d/maps" % self.process.pid) as maps:
            return sorted({line.split(None, 5)[-1].strip() for line in maps if name in line})

    def output(self):
        with open(os.path.join(self.root, "output.txt"), "rb") as output:
            return output.read()[-3000:].decode(errors="replace")

    def report(self):
        """What a hung trainer was doing: the windows, where its main thread is, and its output."""
        trace = subprocess.run(["gdb", "-p", str(self.process.pid), "-batch", "-ex", "bt 25"],
                               capture_output=True, text=True, timeout=120)
        stack = "\n".join(line for line in trace.stdout.splitlines() if line.startswith("#")) or trace.stderr
        return "windows: %s\nmain thread:\n%s\noutput:\n%s" % (self.desktop.windows(), stack, self.output())


class MainWindow:
    """The trainer's main window; places are in its client area, below the menu bar.

    readable=False: the program does not answer on this desktop's accessibility bus (it runs as
    another user), so readiness is the window's activation alone."""

    def __init__(self, desktop, window, readable=True):
        self.desktop = desktop
        self.window = window
        # Clicks count only once the window is active and has resumed: its status line is set
        # and the program answers the accessibility bus, so its event loop is running.
        def ready():
            active = desktop.active_window() == window
            return active and (not readable or desktop.controls().get("状态条", {}).get("name"))

        wait_until(ready, 30, lambda: "the main window was not activated and resumed; windows: %s" % desktop.windows())
        x, y, width, height = desktop.geometry(window)
        self.left = x
        self.top = y + height - CLIENT_HEIGHT

    def click(self, x, y, width, height):
        """Clicks the centre of a control given by its place and size."""
        self.desktop.click(self.left + x + width // 2, self.top + y + height // 2)

    def click_menu(self, item):
        """Chooses item number `item` (from 1) of the menu 开始, above the client area."""
        self.desktop.open_popup(self.left + 20, self.top - 10)
        self.desktop.run("xdotool", "key", *(["Down"] * item + ["Return"]))

    def choose(self, menu, item):
        """Clicks the menu bar's `menu`, then its `item`, where the accessibility bus shows them."""
        self.desktop.open_popup(*self.desktop.centre_of(menu, ("menu", "menu item")))
        self.desktop.click(*self.desktop.centre_of(item, ("menu item",)))

    def read(self, *names):
        """The visible text of the named controls: content of an edit box, caption otherwise."""
        texts = self._texts(names)
        return texts[0] if len(texts) == 1 else texts

    def _texts(self, names):
        controls = self.desktop.controls()
        return [self._text_of(controls.get(name)) for name in names]

    @staticmethod
    def _text_of(entry):
        if entry is None:
            return None
        return entry["text"] if entry["role"] == "text" else entry["name"]

    def wait_for(self, expected, timeout=10.0):
        """Waits until the named controls show the expected texts: {control: text}."""
        names = list(expected)
        wanted = [expected[name] for name in names]
        seen = {}

        def shown():
            seen["texts"] = self._texts(names)
            return seen["texts"] == wanted

        wait_until(shown, timeout, lambda: "expected %s within %g s, seen %s" % (
            expected, timeout, dict(zip(names, seen["texts"]))))
