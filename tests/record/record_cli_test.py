"""venlorin-record as a learner runs it: recordings of a chapter's answers in res/section<N>_Music,
and the build's recordings of demo chapter 1."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
import terminal  # noqa: E402

TOOL = Path(os.environ["VENLORIN_RECORD"])
APP_DIR = Path(os.environ["VENLORIN_APP_DIR"])
SOURCE_DIR = Path(os.environ.get("VENLORIN_SOURCE_DIR", Path(__file__).resolve().parents[2]))
CMAKE = os.environ.get("CMAKE_COMMAND") or shutil.which("cmake") or "cmake"
SENTENCES = (SOURCE_DIR / "bench" / "lesson_sentences.txt").read_text(encoding="utf-8").split("\n")
SENTENCES = [s for s in SENTENCES if s.strip()]
NOBODY = 65534

BITRATES = {True: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
            False: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]}


def mp3_seconds(data):
    """How long a stream of whole layer III frames plays, from its frame headers; None for
    anything else (junk, a cut-off last frame, changing sample rates)."""
    at, samples, rate = 0, 0, None
    while at < len(data):
        if len(data) - at < 4 or data[at] != 0xFF or data[at + 1] & 0xE0 != 0xE0:
            return None
        version, layer = (data[at + 1] >> 3) & 3, (data[at + 1] >> 1) & 3
        bitrate_index, rate_index, padding = data[at + 2] >> 4, (data[at + 2] >> 2) & 3, (data[at + 2] >> 1) & 1
        if version == 1 or layer != 1 or bitrate_index in (0, 15) or rate_index == 3:
            return None
        mpeg1 = version == 3
        frame_rate = [44100, 48000, 32000][rate_index] // (1 if mpeg1 else 2 if version == 2 else 4)
        per_frame = 1152 if mpeg1 else 576
        length = per_frame // 8 * BITRATES[mpeg1][bitrate_index] * 1000 // frame_rate + padding
        if rate not in (None, frame_rate) or at + length > len(data):
            return None
        rate = frame_rate
        samples += per_frame
        at += length
    return samples / rate if rate else None


def gbk_lines(lines):
    return b"".join((line.encode("gbk") if isinstance(line, str) else line) + b"\r\n" for line in lines)


def entries(folder):
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def recording_names(count):
    return sorted("split_%d.mp3" % i for i in range(1, count + 1))


class Installation:
    """A temporary installation holding chapters, without the program: the tool finds the speech
    library beside itself."""

    def __init__(self, test):
        self.root = Path(tempfile.mkdtemp(prefix="venlorin-record-test-"))
        test.addCleanup(self.remove)
        # Readable by another user, for the runs without root's rights.
        os.chmod(self.root, 0o755)

    def remove(self):
        for folder, dirs, _ in os.walk(self.root):
            for d in dirs:
                os.chmod(os.path.join(folder, d), 0o755)
        shutil.rmtree(self.root, ignore_errors=True)

    def chapter(self, number, answers, prompts=None):
        folder = self.root / "res" / ("section%s" % number)
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "TXT1.TXT").write_bytes(answers if isinstance(answers, bytes) else gbk_lines(answers))
        (folder / "TXT2.TXT").write_bytes(gbk_lines(prompts or ["提示"] * (len(answers) if isinstance(answers, list)
                                                                          else 1)))
        return folder

    def music(self, number):
        return self.root / "res" / ("section%s_Music" % number)


def run(args, user=None, timeout=300, **kwargs):
    command = [str(TOOL)] + [str(a) for a in args]
    if user is not None:
        command = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups"] + command
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout, **kwargs)


class Recording(unittest.TestCase):
    def setUp(self):
        self.inst = Installation(self)

    def record(self, *args, expect=0, **kwargs):
        result = run(["--folder", self.inst.root] + list(args), **kwargs)
        self.assertEqual(result.returncode, expect, result.stdout + result.stderr)
        return result

    def assertWholeRecordings(self, folder, names):
        """Exactly these split files, each a whole MP3 stream of some speech; nothing hidden."""
        self.assertEqual(entries(folder), sorted(names))
        durations = {}
        for name in names:
            seconds = mp3_seconds((folder / name).read_bytes())
            self.assertIsNotNone(seconds, "%s is not a whole MP3 stream" % name)
            self.assertGreater(seconds, 0.3, name)
            durations[name] = seconds
        return durations

    def test_help_tells_the_usage(self):
        result = run(["--help"])
        self.assertEqual(result.returncode, 0, result.stderr)
        for part in ("Usage:", "<chapter>", "--redo", "--voice", "--folder", "split_<i>.mp3", "Exit status"):
            self.assertIn(part, result.stdout)

    def test_every_answer_gets_one_recording_as_long_as_its_sentence(self):
        answers = ["Hi.", SENTENCES[0], "Yes.", max(SENTENCES, key=len), "No."]
        self.inst.chapter(4, answers)
        result = self.record("4")
        durations = self.assertWholeRecordings(self.inst.music(4), recording_names(5))
        # Longer sentences take longer to say: the files are the answers, in question order.
        self.assertGreater(durations["split_4.mp3"], 2 * durations["split_3.mp3"])
        self.assertGreater(durations["split_2.mp3"], durations["split_1.mp3"])
        self.assertIn("Chapter 4: 5 recorded, 0 already there.", result.stdout)
        self.assertEqual(result.stderr, "")

    def test_questions_are_numbered_as_the_trainer_loads_them(self):
        # A blank line is passed over, a byte 26 ends the chapter's text.
        self.inst.chapter(5, b"One.\r\n\r\nTwo words.\r\n   \r\nThree more words.\r\n\x1aFour.\r\n")
        self.record("5")
        durations = self.assertWholeRecordings(self.inst.music(5), recording_names(3))
        self.assertLess(durations["split_1.mp3"], durations["split_3.mp3"])

    def test_recordings_already_there_are_kept_unless_redone(self):
        self.inst.chapter(4, SENTENCES[:5])
        self.record("4")
        music = self.inst.music(4)
        (music / "split_2.mp3").write_bytes(b"the learner's own recording")
        (music / "split_4.mp3").unlink()
        before = {name: os.stat(music / name).st_ino for name in entries(music)}
        result = self.record("4")
        self.assertIn("1 recorded, 4 already there", result.stdout)
        self.assertEqual((music / "split_2.mp3").read_bytes(), b"the learner's own recording")
        for name in ("split_1.mp3", "split_3.mp3", "split_5.mp3"):
            self.assertEqual(os.stat(music / name).st_ino, before[name], name)
        self.assertIsNotNone(mp3_seconds((music / "split_4.mp3").read_bytes()))

        # A file that only differs in letter case is the trainer's recording too.
        (music / "split_4.mp3").rename(music / "SPLIT_4.MP3")
        self.assertIn("all 5 recordings are there", self.record("4").stdout)
        (music / "SPLIT_4.MP3").rename(music / "split_4.mp3")

        before = {name: os.stat(music / name).st_ino for name in entries(music)}
        result = self.record("--redo", "4")
        self.assertIn("5 recorded, 0 already there", result.stdout)
        self.assertWholeRecordings(music, recording_names(5))
        for name in recording_names(5):
            self.assertNotEqual(os.stat(music / name).st_ino, before[name], name)

    def test_unspeakable_sentences_are_named_by_number_and_the_others_written(self):
        self.inst.chapter(4, ["Hello there.", "你好", "...!", "Good bye."])
        result = self.record("4", expect=1)
        self.assertWholeRecordings(self.inst.music(4), ["split_1.mp3", "split_4.mp3"])
        self.assertRegex(result.stderr, r'question 2 "你好": no split_2.mp3, the voice cannot speak it')
        self.assertRegex(result.stderr, r'question 3 "\.\.\.!": no split_3.mp3, the voice cannot speak it')
        self.assertNotIn("question 1 ", result.stderr)
        self.assertIn("2 recorded, 0 already there, 2 not recorded (questions 2, 3).", result.stdout)

    def test_a_chapter_with_nothing_speakable_gets_no_folder(self):
        self.inst.chapter(4, ["你好", "……"])
        self.record("4", expect=1)
        # The trainer keeps saying the chapter has no recordings rather than that one is missing.
        self.assertFalse(self.inst.music(4).exists())

    def test_a_recording_that_cannot_be_written_is_named_and_leaves_nothing_behind(self):
        self.inst.chapter(4, SENTENCES[:3])
        (self.inst.music(4) / "split_2.mp3" / "in the way").mkdir(parents=True)
        result = self.record("--redo", "4", expect=1)
        self.assertRegex(result.stderr, r"question 2 .*: no split_2.mp3, it could not be written: Is a directory")
        self.assertEqual(entries(self.inst.music(4)), recording_names(3))
        for name in ("split_1.mp3", "split_3.mp3"):
            self.assertIsNotNone(mp3_seconds((self.inst.music(4) / name).read_bytes()), name)

    def test_bad_input_gets_a_message_and_its_exit_code(self):
        def no_answer_file(inst):
            inst.chapter(4, ["Hello."])
            (inst.root / "res" / "section4" / "TXT1.TXT").unlink()

        def music_is_a_file(inst):
            inst.chapter(4, ["Hello."])
            inst.music(4).write_bytes(b"not a folder")

        def read_only_res(inst):
            inst.chapter(4, ["Hello."])
            os.chmod(inst.root / "res", 0o555)

        def read_only_music(inst):
            inst.chapter(4, ["Hello."])
            inst.music(4).mkdir()
            os.chmod(inst.music(4), 0o555)

        def lone_tool(inst):
            # The tool alone in a folder: no speech library beside it or in the installation.
            inst.chapter(4, ["Hello."])
            shutil.copy2(TOOL, inst.root / "venlorin-record")

        unprivileged = os.geteuid() == 0
        cases = [
            # name, set-up, arguments, exit code, message, run as another user
            ("unknown chapter", lambda inst: inst.chapter(4, ["Hello."]), ["9"], 3,
             "there is no chapter 9 in", False),
            ("no answer file", no_answer_file, ["4"], 3, "chapter 4 has no answer file TXT1.TXT", False),
            ("no questions", lambda inst: inst.chapter(4, b"\r\n  \r\n"), ["4"], 3, "chapter 4 has no questions",
             False),
            ("not a number", lambda inst: None, ["four"], 2, "the chapter is a number", False),
            ("no chapter given", lambda inst: None, [], 2, "which chapter?", False),
            ("unknown option", lambda inst: None, ["--fast", "4"], 2, "unknown option --fast", False),
            ("recordings folder is a file", music_is_a_file, ["4"], 4, "section4_Music is in the way: it is not a folder",
             False),
            ("res cannot be written", read_only_res, ["4"], 4, "cannot make the folder", unprivileged),
            ("recordings folder cannot be written", read_only_music, ["4"], 4, "cannot write recordings in",
             unprivileged),
            ("no speech library", lone_tool, ["4"], 5, "cannot open the speech library libvideo.so", False),
        ]
        for name, set_up, args, code, message, as_other_user in cases:
            with self.subTest(name):
                inst = Installation(self)
                set_up(inst)
                before = entries(inst.root / "res")
                tool = [str(inst.root / "venlorin-record")] if (inst.root / "venlorin-record").exists() else []
                command = ["--folder", inst.root] + args
                if tool:
                    result = subprocess.run(tool + [str(a) for a in command], capture_output=True, text=True,
                                            timeout=120)
                else:
                    result = run(command, user=NOBODY if as_other_user else None)
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                self.assertTrue(result.stderr.startswith("venlorin-record: "), result.stderr)
                self.assertIn(message, result.stderr)
                # Nothing made: no recordings folder where there was none, nothing new in one.
                self.assertEqual(entries(inst.root / "res"), before)
                if inst.music(4).is_dir():
                    self.assertEqual(entries(inst.music(4)), [])

        no_folder = run(["--folder", self.inst.root / "missing", "1"])
        self.assertEqual(no_folder.returncode, 3)
        self.assertIn("there is no installation folder", no_folder.stderr)

    def test_a_killed_run_leaves_only_whole_recordings_and_the_next_run_finishes(self):
        count = 120
        self.inst.chapter(4, (SENTENCES * 4)[:count])
        music = self.inst.music(4)
        for how in (signal.SIGKILL, signal.SIGTERM):
            with self.subTest(how.name):
                visible = lambda: [n for n in entries(music) if not n.startswith(".")]
                already = len(visible())
                process = subprocess.Popen([str(TOOL), "--folder", str(self.inst.root), "4"],
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                deadline = time.time() + 120
                while time.time() < deadline and len(visible()) < already + 3:
                    time.sleep(0.02)
                process.send_signal(how)
                out, err = process.communicate(timeout=60)
                self.assertEqual(process.returncode, -how if how == signal.SIGKILL else 128 + how, out + err)
                if how == signal.SIGTERM:
                    self.assertIn("stopped by signal 15", err)
                # The workers outlive a killed parent only for as long as they clean up.
                leftovers = lambda: [n for n in entries(music) if n.startswith(".")]
                deadline = time.time() + 10
                while how == signal.SIGTERM and leftovers() and time.time() < deadline:
                    time.sleep(0.05)
                if how == signal.SIGTERM:
                    self.assertEqual(leftovers(), [])
                made = visible()
                self.assertTrue(3 <= len(made) < count, made)
                for name in made:
                    self.assertRegex(name, r"^split_\d+\.mp3$")
                    self.assertIsNotNone(mp3_seconds((music / name).read_bytes()), name)
        result = self.record("4")
        self.assertIn("already there", result.stdout)
        self.assertWholeRecordings(music, recording_names(count))

    def test_progress_bar_only_on_a_terminal(self):
        self.inst.chapter(4, SENTENCES[:4])
        plain = self.record("4")
        self.assertNotIn("\r", plain.stdout + plain.stderr)
        self.assertNotIn("\x1b", plain.stdout + plain.stderr)
        lines = [line for line in plain.stdout.splitlines() if "recorded (" in line]
        self.assertEqual(sorted(re.sub(r" \(\d/4\)", "", line) for line in lines),
                         ["split_%d.mp3 recorded" % i for i in range(1, 5)])
        self.assertEqual([re.search(r"\((\d)/4\)", line).group(1) for line in lines], ["1", "2", "3", "4"])

        code, text = terminal.run_on_terminal([TOOL, "--folder", self.inst.root, "--redo", "4"], timeout=120)
        self.assertEqual(code, 0)
        self.assertIn("[------------------------------] 0/4 recorded", text)
        self.assertIn("[##############################] 4/4 recorded", text)
        self.assertIn("\r\x1b[K", text)
        self.assertNotIn("split_1.mp3 recorded (", text)
        self.assertIn("Chapter 4: 4 recorded", text)

    def test_one_worker_or_two_record_the_same(self):
        self.inst.chapter(4, SENTENCES[:6])
        result = self.record("--jobs", "1", "4")
        self.assertIn("(1 at a time)", result.stdout)
        self.assertWholeRecordings(self.inst.music(4), recording_names(6))
        if (os.cpu_count() or 1) >= 2:
            self.assertIn("(2 at a time)", self.record("--redo", "4").stdout)
        self.assertWholeRecordings(self.inst.music(4), recording_names(6))


class BuildRecordings(unittest.TestCase):
    """The build records demo chapter 1 into its installation, and only that."""

    def test_the_builds_installation_reads_chapter_1_from_recordings(self):
        answers = [line for line in (SOURCE_DIR / "data/res/section1/TXT1.TXT").read_bytes().split(b"\n")
                   if line.strip(b" \r")]
        music = APP_DIR / "res" / "section1_Music"
        names = [n for n in entries(music) if not n.startswith(".")]
        self.assertEqual(sorted(names), recording_names(len(answers)))
        for name in names:
            self.assertIsNotNone(mp3_seconds((music / name).read_bytes()), name)
        self.assertFalse((APP_DIR / "res" / "section2_Music").exists())

    def test_data_holds_no_recordings(self):
        found = [str(p) for p in (SOURCE_DIR / "data").rglob("*") if p.suffix.lower() == ".mp3"
                 or p.name.endswith("_Music")]
        self.assertEqual(found, [])


class BuildStep(unittest.TestCase):
    """cmake/record_demo.cmake on a temporary data folder and installation, as the build runs it,
    with cmake/lay_out_data.cmake before it."""

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="record-demo-"))
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.source = self.tmp / "data"
        self.dest = self.tmp / "app"
        for number in (1, 2):
            folder = self.source / "res" / ("section%d" % number)
            folder.mkdir(parents=True)
            (folder / "TXT1.TXT").write_bytes(gbk_lines(SENTENCES[number:number + 3]))
            (folder / "TXT2.TXT").write_bytes(gbk_lines(["一", "二", "三"]))
        self.music = self.dest / "res" / "section1_Music"

    def build(self):
        for script, extra in (("lay_out_data.cmake", []),
                              ("record_demo.cmake", ["-DTOOL=%s" % TOOL, "-DLIBRARY=%s" % (APP_DIR / "libvideo.so"),
                                                     "-DCHAPTER=1"])):
            result = subprocess.run([CMAKE, "-DSOURCE=%s" % self.source, "-DDEST=%s" % self.dest] + extra +
                                    ["-P", str(SOURCE_DIR / "cmake" / script)],
                                    capture_output=True, text=True, timeout=300)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout

    def inodes(self):
        return {n: os.stat(self.music / n).st_ino for n in entries(self.music)}

    def test_recorded_once_kept_by_rebuilds_and_redone_when_the_tool_changes(self):
        self.build()
        self.assertEqual([n for n in entries(self.music) if not n.startswith(".")], recording_names(3))
        self.assertFalse((self.dest / "res" / "section2_Music").exists())
        first = self.inodes()
        self.build()
        self.assertEqual(self.inodes(), first)
        # The marker holds what the recordings were made with; another tool makes them anew.
        marker = self.music / ".made-by-the-build"
        marker.write_text(re.sub(r"tool \w+", "tool 0", marker.read_text()))
        self.build()
        again = self.inodes()
        for name in recording_names(3):
            self.assertNotEqual(again[name], first[name], name)
        # A deleted recording comes back.
        (self.music / "split_2.mp3").unlink()
        self.build()
        self.assertEqual(sorted(n for n in entries(self.music) if not n.startswith(".")), recording_names(3))

    def test_the_learners_recordings_and_chapter_are_left_alone(self):
        self.music.mkdir(parents=True)
        (self.music / "split_1.mp3").write_bytes(b"my own voice")
        output = self.build()
        self.assertIn("Leaving", output)
        self.assertEqual(entries(self.music), ["split_1.mp3"])
        self.assertEqual((self.music / "split_1.mp3").read_bytes(), b"my own voice")

        shutil.rmtree(self.music)
        (self.dest / "res" / "section1" / "TXT1.TXT").write_bytes(gbk_lines(["My own chapter."]))
        output = self.build()
        self.assertIn("not the demo's", output)
        self.assertFalse(self.music.exists())


if __name__ == "__main__":
    unittest.main()
