"""The Debian package as a learner meets it: ./package builds it and the distributions' checks pass;
installed with dpkg, the trainer starts from /usr/bin as an ordinary user on a virtual desktop, makes
the learner's folder in ~/.local/share/venlorin, answers, and the two tools work on that folder;
removed, the package leaves the learner's files alone.

Installs on this machine, so it runs as root, and only when no venlorin package is installed."""

import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import ANSWER_BOX, SUBMIT, Desktop, MainWindow, accept_agreement, as_user, wait_until

REVEAL = (9, 184, 81, 40)
# The start of the expected sentence, once shown: its first word.
FIRST_WORD = (112, 182, 30, 24)

SOURCE = os.environ["VENLORIN_SOURCE_DIR"]
VERSION = os.environ["VENLORIN_VERSION"]
PACKAGE_NAME = "venlorin"
NOBODY = 65534
APP_ID = "io.github.venlorin.venlorin"
LEARNERS = os.path.join(".local", "share", "venlorin")


def menu_entry(app_id):
    """What a desktop's menu reads of the installed entry: the command and the icon it names."""
    entry = {}
    with open("/usr/share/applications/%s.desktop" % app_id, encoding="utf-8") as lines:
        group = None
        for line in lines:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line:
                key, value = line.split("=", 1)
                entry[key] = value
    return entry


def installed(package):
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], capture_output=True, text=True)
    return status.returncode == 0 and "installed" in status.stdout.split()


def known(package):
    """Installed, or removed with its records kept (dpkg -r)."""
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], capture_output=True, text=True)
    return status.returncode == 0 and status.stdout.split()[-1] != "not-installed"


def dpkg(*args):
    """dpkg, waiting for a moment while another package tool holds its lock."""
    deadline = time.time() + 120
    while True:
        result = subprocess.run(["dpkg", *args], capture_output=True, text=True, timeout=300)
        if result.returncode == 0 or "lock" not in result.stderr or time.time() > deadline:
            return result
        time.sleep(2)


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, dirs, names in os.walk(folder) for name in dirs + names)


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        built = subprocess.run([os.path.join(SOURCE, "package")], cwd=SOURCE, capture_output=True, text=True,
                               timeout=3000)
        cls.output = built.stdout + built.stderr
        if built.returncode != 0:
            raise AssertionError("./package failed (%d):\n%s" % (built.returncode, cls.output[-6000:]))
        cls.deb = os.path.join(SOURCE, "build", "venlorin_%s_amd64.deb" % VERSION)

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="venlorin-package-")
        self.addCleanup(shutil.rmtree, self.scratch, ignore_errors=True)
        # The learner: an ordinary user with a home of its own and no XDG variables, so the
        # trainer takes the defaults under ~.
        os.chmod(self.scratch, 0o755)
        self.home = os.path.join(self.scratch, "home")
        os.mkdir(self.home, 0o700)
        accept_agreement(os.path.join(self.home, ".config"))
        for root, dirs, names in os.walk(self.home):
            for name in [root] + [os.path.join(root, n) for n in dirs + names]:
                os.chown(name, NOBODY, NOBODY)
        self.learners = os.path.join(self.home, LEARNERS)

    def learner_env(self, desktop=None):
        base = desktop.env_for_user(self.home) if desktop else {"PATH": os.environ["PATH"], "HOME": self.home}
        env = {name: value for name, value in base.items() if not name.startswith("XDG_")}
        env.update(HOME=self.home, LANG="C.UTF-8", VENLORIN_SOUND_LOG=os.path.join(self.home, "sound.log"))
        return env

    def as_learner(self, *command, cwd=None):
        return subprocess.run(as_user(NOBODY, list(command)), env=self.learner_env(), cwd=cwd or self.home,
                              capture_output=True, text=True, timeout=300)

    @staticmethod
    def open_files(pid):
        """The files a process holds open."""
        found = set()
        for fd in os.listdir("/proc/%d/fd" % pid):
            try:
                found.add(os.readlink("/proc/%d/fd/%s" % (pid, fd)))
            except OSError:
                pass
        return found

    def test_checks_pass(self):
        # ./package stops on an error of any of the three; their warnings are kept in its output.
        self.assertIn("Package: build/venlorin_%s_amd64.deb" % VERSION, self.output)
        self.assertIsNone(re.search(r"^E: ", self.output, re.M), self.output)
        self.assertIn("Validation was successful", self.output)
        contents = subprocess.run(["dpkg-deb", "-c", self.deb], capture_output=True, text=True, check=True).stdout
        for path in ["./usr/bin/venlorin", "./usr/bin/venlorin-record", "./usr/bin/venlorin-import",
                     "./usr/lib/venlorin/libvideo.so", "./usr/lib/venlorin/libvenlorin_sound.so",
                     "./usr/lib/venlorin/libvenlorin_record.so", "./usr/lib/venlorin/libvenlorin_glossary.so",
                     "./usr/share/venlorin/ecdict.sqlite", "./usr/share/venlorin/log.ini",
                     "./usr/share/venlorin/res/section1/TXT1.TXT", "./usr/share/venlorin/res/section1_Music/split_1.mp3",
                     "./usr/share/venlorin/Error_voice/1.wav", "./usr/share/venlorin/skn/vista.she",
                     "./usr/share/man/man1/venlorin.1.gz", "./usr/share/man/man1/venlorin-import.1.gz",
                     "./usr/share/man/man1/venlorin-record.1.gz",
                     "./usr/share/icons/hicolor/scalable/apps/io.github.venlorin.venlorin.svg",
                     "./usr/share/icons/hicolor/48x48/apps/io.github.venlorin.venlorin.png",
                     "./usr/share/applications/io.github.venlorin.venlorin.desktop",
                     "./usr/share/metainfo/io.github.venlorin.venlorin.metainfo.xml"]:
            self.assertRegex(contents, r"(?m) %s$" % re.escape(path))
        self.assertNotIn(".made-by-the-build", contents)
        depends = subprocess.run(["dpkg-deb", "-f", self.deb, "Depends"], capture_output=True, text=True).stdout
        for library in ("libqt6widgets6", "libsdl2-mixer", "libflite1", "libsqlite3", "libmp3lame0", "qt6-qpa-plugins",
                        "qt6-translations-l10n"):
            self.assertIn(library, depends)
        self.assertNotIn("syncthing", depends, "syncing is the learner's choice")
        suggests = subprocess.run(["dpkg-deb", "-f", self.deb, "Suggests"], capture_output=True, text=True).stdout
        self.assertEqual(suggests.strip(), "syncthing")

    def test_the_licence_is_declared_where_distributions_read_it(self):
        # Neither lintian nor appstreamcli asks for a licence: a package without one passes both.
        contents = os.path.join(self.scratch, "contents")
        subprocess.run(["dpkg-deb", "-x", self.deb, contents], check=True)

        def shipped(path):
            with open(os.path.join(contents, path), encoding="utf-8") as f:
                return f.read()

        copyright_file = shipped("usr/share/doc/venlorin/copyright")
        self.assertRegex(copyright_file, r"(?m)^Files: \*\nCopyright: .+\nLicense: GPL-3\+$")
        self.assertIn("/usr/share/common-licenses/GPL-3", copyright_file)
        self.assertRegex(copyright_file, r"(?m)^Files: usr/share/venlorin/ecdict.sqlite\nCopyright: .*ECDICT\n(.+\n)*License: MIT$")
        self.assertRegex(copyright_file, r"(?m)^License: MIT\n Permission is hereby granted")
        metainfo = shipped("usr/share/metainfo/%s.metainfo.xml" % APP_ID)
        self.assertIn("<project_license>GPL-3.0-or-later</project_license>", metainfo)
        self.assertIn("<metadata_license>CC0-1.0</metadata_license>", metainfo)
        with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as licence, \
                open("/usr/share/common-licenses/GPL-3", encoding="utf-8") as gpl:
            self.assertEqual(licence.read(), gpl.read())

    def test_installed_the_trainer_keeps_the_learners_files_in_their_home(self):
        self.assertTrue(os.path.isfile(self.deb), self.deb)
        self.addCleanup(self.purge_package)
        self.addCleanup(self.remove_package)
        result = dpkg("-i", self.deb)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

        # Answered without a display, before any window.
        version = self.as_learner("/usr/bin/venlorin", "--version")
        self.assertEqual((version.returncode, version.stdout), (0, "venlorin %s\n" % VERSION))
        self.assertFalse(os.path.exists(self.learners), "--version made the learner's folder")

        with open("/usr/share/venlorin/res/section1/TXT1.TXT", "rb") as answers:
            answer = answers.read().split(b"\r\n")[0].decode("ascii")
        with Desktop() as desktop:
            env = self.learner_env(desktop)
            reached = desktop.run(*as_user(NOBODY, ["xdpyinfo"]), env=env)
            self.assertEqual(reached.returncode, 0, reached.stderr)
            # Started as the menu starts it: the entry's command, found on the PATH, beside its icon.
            entry = menu_entry(APP_ID)
            self.assertEqual((entry["Exec"], entry["Icon"], entry["Terminal"]), ("venlorin", APP_ID, "false"))
            for icon in ("scalable/apps/%s.svg" % APP_ID, "48x48/apps/%s.png" % APP_ID):
                self.assertTrue(os.path.isfile("/usr/share/icons/hicolor/" + icon), icon)
            command = shutil.which(entry["Exec"], path=env["PATH"])
            self.assertEqual(command, "/usr/bin/venlorin")
            with open(os.path.join(self.scratch, "output.txt"), "wb") as output:
                trainer = subprocess.Popen(as_user(NOBODY, [command]), cwd="/", env=env, stdout=output,
                                           stderr=output)
            try:
                window = desktop.wait_for_window("Venlorin", timeout=30)
                main = MainWindow(desktop, window, readable=False)
                # A wrong answer first: the error sound is the learner's copy, played by the
                # installed sound module.
                main.click(*ANSWER_BOX)
                desktop.type("I am wrong.")
                main.click(*SUBMIT)
                box = desktop.wait_for_window("信息：")
                desktop.key(box, "Return")
                desktop.wait_gone("信息：")
                # A word of the answer shown, looked up in the installed glossary by its module.
                main.click(*REVEAL)
                main.click(*FIRST_WORD)
                wait_until(lambda: "/usr/share/venlorin/ecdict.sqlite" in self.open_files(trainer.pid), 10,
                           "the glossary was not opened")
                self.assertIn("/usr/lib/venlorin/libvenlorin_glossary.so",
                              self.read("/proc/%d/maps" % trainer.pid).decode())
                main.click(*ANSWER_BOX)
                desktop.type(answer)
                main.click(*SUBMIT)
                box = desktop.wait_for_window("消息")  # go on to the next question?
                record = os.path.join(self.learners, "record.sqlite")
                attempts = wait_until(lambda: self.attempts(record), 10, "no attempts in %s" % record)
                self.assertEqual(attempts, [("I am wrong.", 0), (answer, 1)])
                maps = self.read("/proc/%d/maps" % trainer.pid).decode()
                self.assertIn("/usr/lib/venlorin/libvenlorin_record.so", maps)
                self.assertIn("/usr/lib/venlorin/libvenlorin_sound.so", maps)
                desktop.key(box, "Return")  # on to question 2
                desktop.wait_gone("消息")
                desktop.close("Venlorin")
                self.assertEqual(trainer.wait(30), 0)
            finally:
                if trainer.poll() is None:
                    trainer.kill()
                    trainer.wait()
            self.home_that_cannot_be_written(desktop)
        output = self.read(os.path.join(self.scratch, "output.txt")).decode(errors="replace")

        for name in ["log.ini", "Error_voice/1.wav", "res/section1/TXT1.TXT", "res/section2/TXT2.TXT",
                     "res/section3/TXT1.TXT", "res/section1_Music/split_1.mp3"]:
            self.assertTrue(os.path.isfile(os.path.join(self.learners, name)), "%s: not made\n%s" % (name, output))
        self.assertFalse(os.path.exists(os.path.join(self.learners, "skn")), "skins are read from /usr/share")
        self.assertEqual(os.stat(os.path.join(self.learners, "log.ini")).st_uid, NOBODY)
        self.assertIn(b"topic=2\r\n", self.read(os.path.join(self.learners, "log.ini")))
        sounds = self.read(os.path.join(self.home, "sound.log")).decode("utf-8")
        self.assertIn(os.path.join(self.learners, "Error_voice", "1.wav"), sounds)

        # The tools find the same folder: a chapter of the learner's, then its recordings.
        with open(os.path.join(self.home, "words.tsv"), "w", encoding="utf-8") as words:
            words.write("I like apples.\t我喜欢苹果。\nShe has two cats.\t她有两只猫。\n")
        imported = self.as_learner("/usr/bin/venlorin-import", "words.tsv")
        self.assertEqual(imported.returncode, 0, imported.stdout + imported.stderr)
        self.assertEqual(self.read(os.path.join(self.learners, "res/section4/TXT1.TXT")),
                         b"I like apples.\r\nShe has two cats.\r\n")
        recorded = self.as_learner("/usr/bin/venlorin-record", "4")
        self.assertEqual(recorded.returncode, 0, recorded.stdout + recorded.stderr)
        self.assertEqual(sorted(os.listdir(os.path.join(self.learners, "res/section4_Music"))),
                         ["split_1.mp3", "split_2.mp3"])

        before = files_under(self.learners)
        self.remove_package()
        self.assertFalse(installed(PACKAGE_NAME))
        for path in ("/usr/bin/venlorin", "/usr/lib/venlorin", "/usr/share/venlorin"):
            self.assertFalse(os.path.exists(path), "%s is left after the removal" % path)
        self.assertEqual(files_under(self.learners), before)

    def home_that_cannot_be_written(self, desktop):
        """A learner whose home is not theirs to write: the trainer says it cannot make its folder
        and ends, rather than failing later or crashing."""
        home = os.path.join(self.scratch, "read-only-home")
        os.mkdir(home, 0o755)
        accept_agreement(os.path.join(home, ".config"))
        env = {name: value for name, value in desktop.env_for_user(home).items() if not name.startswith("XDG_")}
        env["HOME"] = home
        trainer = subprocess.Popen(as_user(NOBODY, ["/usr/bin/venlorin"]), cwd="/", env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        try:
            box = desktop.wait_for_window("信息：", timeout=30)
            self.assertEqual(desktop.shown_windows("Venlorin"), [])
            desktop.key(box, "Return")
            self.assertEqual(trainer.wait(30), 0)
        finally:
            if trainer.poll() is None:
                trainer.kill()
                trainer.wait()
        said = trainer.stdout.read().decode(errors="replace")
        trainer.stdout.close()
        self.assertIn("cannot lay out %s" % os.path.join(home, ".local/share/venlorin"), said)
        self.assertFalse(os.path.exists(os.path.join(home, ".local")))

    @staticmethod
    def read(path):
        with open(path, "rb") as f:
            return f.read()

    @staticmethod
    def attempts(record):
        if not os.path.exists(record):
            return None
        try:
            with sqlite3.connect("file:%s?mode=ro" % record, uri=True) as db:
                rows = db.execute("SELECT typed, correct FROM attempt ORDER BY id").fetchall()
        except sqlite3.Error:
            return None
        return rows if len(rows) >= 2 else None

    def remove_package(self):
        if installed(PACKAGE_NAME):
            result = dpkg("-r", PACKAGE_NAME)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def purge_package(self):
        """Nothing of the package left in dpkg's records either."""
        if known(PACKAGE_NAME):
            result = dpkg("--purge", PACKAGE_NAME)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("skipped: installing a package needs root")
        sys.exit(77)
    if installed(PACKAGE_NAME):
        print("skipped: a venlorin package is installed on this machine; the test would replace it")
        sys.exit(77)
    unittest.main()
