"""venlorin-import as a learner runs it: a chapter made from each format and each encoding, every
bad input refused with its exit code and nothing written, a stopped import leaving nothing half
made, and chapters already there refused or replaced."""

import fcntl
import os
import random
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

TOOL = Path(os.environ["VENLORIN_IMPORT"])
FIXTURES = Path(__file__).resolve().parent / "fixtures"
NOBODY = 65534

APPLES = ("I like apples.", "我喜欢苹果。")
CATS = ("She has two cats.", "她有两只猫。")


def chapter_lines(folder, name):
    """The lines of a chapter file as the trainer would show them; each line ends with CR LF."""
    data = (folder / name).read_bytes()
    if data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8")
    else:
        text = data.decode("gbk")
    assert text.endswith("\r\n") or text == "", repr(text[-20:])
    lines = text.split("\r\n")[:-1]
    assert all("\n" not in line and "\r" not in line for line in lines)
    return lines


def run(args, cwd=None, user=None, timeout=300):
    command = [str(TOOL)] + [str(a) for a in args]
    if user is not None:
        command = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups"] + command
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout, cwd=cwd)


def run_on_terminal(args, timeout=300):
    """The tool's output as a terminal shows it."""
    return terminal.run_on_terminal([TOOL] + list(args), timeout)


class Installation:
    """A temporary installation with the demo's chapters 1 to 3 and nothing else."""

    def __init__(self, test):
        self.root = Path(tempfile.mkdtemp(prefix="venlorin-import-test-"))
        test.addCleanup(self.remove)
        os.chmod(self.root, 0o755)
        self.res = self.root / "res"
        for number in (1, 2, 3):
            folder = self.res / ("section%d" % number)
            folder.mkdir(parents=True)
            (folder / "TXT1.TXT").write_bytes(("Chapter %d.\r\n" % number).encode("gbk"))
            (folder / "TXT2.TXT").write_bytes(("第%d章。\r\n" % number).encode("gbk"))

    def remove(self):
        for folder, dirs, _ in os.walk(self.root):
            for d in dirs:
                os.chmod(os.path.join(folder, d), 0o755)
        shutil.rmtree(self.root, ignore_errors=True)

    def file(self, name, content):
        """A file of the learner's in the installation's folder (readable by any user)."""
        path = self.root / name
        path.write_bytes(content if isinstance(content, bytes) else content.encode("utf-8"))
        return path

    def chapter(self, number):
        folder = self.res / ("section%d" % number)
        return list(zip(chapter_lines(folder, "TXT1.TXT"), chapter_lines(folder, "TXT2.TXT")))

    def res_entries(self):
        return sorted(os.listdir(self.res)) if self.res.is_dir() else []

    def snapshot(self):
        """Every file and folder under res/ with its content."""
        found = {}
        for folder, dirs, files in os.walk(self.res):
            for d in dirs:
                found[os.path.relpath(os.path.join(folder, d), self.res)] = None
            for f in files:
                path = os.path.join(folder, f)
                found[os.path.relpath(path, self.res)] = Path(path).read_bytes()
        return found


class Formats(unittest.TestCase):
    def setUp(self):
        self.inst = Installation(self)

    def imports(self, *args, expect=0):
        result = run(["--folder", self.inst.root] + list(args))
        self.assertEqual(result.returncode, expect, result.stdout + result.stderr)
        return result

    def test_each_format_makes_the_next_chapter(self):
        cases = [
            # name, files, pairs, summary of what was skipped
            ("tsv with a header row", ["words.tsv"], [APPLES, CATS, ("Yes, I do.", "是的，我会。")],
             "Skipped 2: 1 for an empty side, 1 for a duplicate of an earlier pair."),
            ("csv with quotes, Chinese first", ["words.csv"],
             [APPLES, ("She has two cats, not three.", "她有两只猫。"), ('He said "hello".', "他说“你好”。"),
              ("Two lines", "两行 一句")], "Nothing skipped."),
            ("json", ["words.json"], [APPLES, CATS],
             'Skipped 2: 1 for not an object with "english" and "chinese" texts, 1 for an empty side.'),
            ("bilingual subtitles", ["bilingual.srt"], [APPLES, CATS],
             "Skipped 1: 1 for a cue without both an English and a Chinese line."),
            ("two subtitle files", ["english.srt", "chinese.srt"], [APPLES, CATS],
             "Skipped 1: 1 for no cue of the other file at the same time."),
            ("two text files", ["english.txt", "chinese.txt"], [APPLES, CATS], "Nothing skipped."),
        ]
        for name, files, pairs, skipped in cases:
            with self.subTest(name):
                inst = Installation(self)
                result = run(["--folder", inst.root] + [FIXTURES / f for f in files])
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertIn("Chapter 4: %d pairs written to %s in GBK." % (len(pairs), inst.res / "section4"),
                              result.stdout)
                self.assertIn(skipped, result.stdout)
                self.assertEqual(inst.chapter(4), pairs)
                self.assertFalse((inst.res / "section4" / "TXT1.TXT").read_bytes().startswith(b"\xef\xbb\xbf"))
                self.assertEqual(inst.res_entries(), ["section1", "section2", "section3", "section4"])
                # Marked as the learner's own: it travels to their other computers.
                self.assertEqual(sorted(os.listdir(inst.res / "section4")), [".imported", "TXT1.TXT", "TXT2.TXT"])

    def test_every_encoding_reads_alike(self):
        text = (FIXTURES / "words.tsv").read_text(encoding="utf-8")
        encodings = {
            "UTF-8": text.encode("utf-8"),
            "UTF-8 with its mark": text.encode("utf-8-sig"),
            "UTF-16 little-endian": b"\xff\xfe" + text.encode("utf-16-le"),
            "UTF-16 big-endian": b"\xfe\xff" + text.encode("utf-16-be"),
            "GBK": text.encode("gbk"),
            "GBK with CR LF": text.replace("\n", "\r\n").encode("gbk"),
        }
        for name, data in encodings.items():
            with self.subTest(name):
                inst = Installation(self)
                words = inst.file("words.tsv", data)
                result = run(["--folder", inst.root, words])
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertEqual(inst.chapter(4), [APPLES, CATS, ("Yes, I do.", "是的，我会。")])

    def test_characters_gbk_lacks_make_a_utf8_chapter(self):
        words = self.inst.file("words.tsv", "Hi\t你好\nSmile\t微笑😀\nIt costs 5 €.\t五欧元。\n")
        result = self.imports(words)
        self.assertIn("in UTF-8 with a byte order mark", result.stdout)
        self.assertIn("words.tsv, line 2 holds characters GBK lacks", result.stderr)
        folder = self.inst.res / "section4"
        for name in ("TXT1.TXT", "TXT2.TXT"):
            self.assertTrue((folder / name).read_bytes().startswith(b"\xef\xbb\xbf"), name)
        self.assertEqual(self.inst.chapter(4), [("Hi", "你好"), ("Smile", "微笑😀"), ("It costs 5 €.", "五欧元。")])

    def test_skipped_lines_named_ten_of_a_reason_unless_all_asked_for(self):
        words = self.inst.file("words.tsv", "Hi\t你好\n" + "".join("Line %d\t \n" % i for i in range(2, 17)))
        result = self.imports("--dry-run", words)
        named = [line for line in result.stderr.splitlines() if ": skipped for an empty side: " in line]
        self.assertEqual(len(named), 10, result.stderr)
        self.assertIn('words.tsv, line 2: skipped for an empty side: "Line 2" | ""', result.stderr)
        self.assertIn("... and 5 more skipped for an empty side (--list-skipped names them all)", result.stderr)
        result = self.imports("--dry-run", "--list-skipped", words)
        named = [line for line in result.stderr.splitlines() if ": skipped for an empty side: " in line]
        self.assertEqual(len(named), 15, result.stderr)
        self.assertIn("Skipped 15: 15 for an empty side.", result.stdout)

    def test_lossy_reads_bad_bytes_as_replacement_characters_and_names_their_lines(self):
        # GBK with a broken character before CR LF on line 2, and a byte GBK never uses on line 4.
        data = ("Hi\t你好\r\nBye\t再".encode("gbk") + b"\x81\r\n" + "OK\t好\r\nNo\t".encode("gbk") + b"\xff"
                + "不\r\n".encode("gbk"))
        words = self.inst.file("words.tsv", data)
        before = self.inst.snapshot()
        refused = self.imports(words, expect=5)
        self.assertIn("words.tsv, line 2: not text in UTF-8 or GBK", refused.stderr)
        self.assertIn("2 lines hold bytes that are no text; --lossy reads each bad sequence as U+FFFD", refused.stderr)
        self.assertEqual(self.inst.snapshot(), before)

        result = self.imports("--lossy", words)
        named = [line for line in result.stderr.splitlines() if "bytes that are no text read as U+FFFD (�)" in line]
        self.assertEqual(named, ["venlorin-import: note: %s, line %d: bytes that are no text read as U+FFFD (�)"
                                 % (words, line) for line in (2, 4)], result.stderr)
        self.assertEqual(self.inst.chapter(4), [("Hi", "你好"), ("Bye", "再�"), ("OK", "好"), ("No", "�不")])

    def test_lossy_names_ten_lines_unless_all_asked_for(self):
        words = self.inst.file("words.tsv", b"".join(b"Line %d\t\xc4\xe3\x81\n" % i for i in range(1, 13)))
        for args, count in ((["--lossy"], 10), (["--lossy", "--list-skipped"], 12)):
            with self.subTest(args=args):
                result = self.imports("--dry-run", *args, words)
                named = [line for line in result.stderr.splitlines() if ": bytes that are no text read as" in line]
                self.assertEqual(len(named), count, result.stderr)
                self.assertEqual("... and 2 more lines read with U+FFFD" in result.stderr, count == 10, result.stderr)
                self.assertIn("12\tLine 12\t你�\n", result.stdout)

    def test_record_makes_the_new_chapters_recordings_with_the_recorder_beside_it(self):
        result = self.imports("--record", FIXTURES / "words.json")
        self.assertIn("Chapter 4: 2 recorded, 0 already there.", result.stdout)
        for question in (1, 2):
            recording = (self.inst.res / "section4_Music" / ("split_%d.mp3" % question)).read_bytes()
            self.assertTrue(recording.startswith(b"ID3") or recording[:2] in (b"\xff\xfb", b"\xff\xf3"),
                            recording[:8])
        # Without the recorder the chapter is still made, and the exit code says what is missing.
        alone = Path(tempfile.mkdtemp(prefix="venlorin-import-alone-"))
        self.addCleanup(shutil.rmtree, alone)
        shutil.copy(TOOL, alone)
        result = subprocess.run([str(alone / TOOL.name), "--folder", str(self.inst.root), "--record",
                                 str(FIXTURES / "words.json")], capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 9, result.stdout + result.stderr)
        self.assertIn("chapter 5 is made, but %s cannot be run" % (alone / "venlorin-record"), result.stderr)
        self.assertEqual(self.inst.chapter(5), [APPLES, CATS])

    def test_dry_run_shows_the_chapter_and_writes_nothing(self):
        before = self.inst.snapshot()
        result = self.imports("-n", FIXTURES / "words.tsv")
        self.assertEqual(self.inst.snapshot(), before)
        self.assertIn("1\tI like apples.\t我喜欢苹果。\n2\tShe has two cats.\t她有两只猫。\n", result.stdout)
        self.assertIn("Chapter 4 (dry run): 3 pairs would be written to %s in GBK; nothing was written."
                      % (self.inst.res / "section4"), result.stdout)

    def test_columns_and_format_given(self):
        data = self.inst.file("lesson.dat", "1,Hi,你好,greeting\n2,Bye,再见,farewell\n")
        self.imports("--format", "csv", "--english", "2", "--chinese=3", data)
        self.assertEqual(self.inst.chapter(4), [("Hi", "你好"), ("Bye", "再见")])

    def test_the_current_folder_is_the_installation_when_it_holds_res(self):
        result = run([FIXTURES / "english.txt", FIXTURES / "chinese.txt"], cwd=self.inst.root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(self.inst.chapter(4), [APPLES, CATS])

    def test_help_tells_the_usage_and_the_exit_codes(self):
        result = run(["--help"])
        self.assertEqual(result.returncode, 0, result.stderr)
        for part in ("Usage:", "--format", "--english", "--chapter", "--replace", "--folder", "--dry-run", "--lossy",
                     ".tsv", ".json", ".srt", "Exit status", "7 the chapter is already there"):
            self.assertIn(part, result.stdout)


class BadInput(unittest.TestCase):
    def test_each_error_has_its_exit_code_and_nothing_is_written(self):
        def fixture(name):
            return lambda inst: [FIXTURES / name]

        def written(name, content):
            return lambda inst: [inst.file(name, content)]

        def fifo(inst):
            path = inst.root / "pipe.tsv"
            os.mkfifo(path)
            return [path]

        def folder(inst):
            (inst.root / "folder.tsv").mkdir()
            return [inst.root / "folder.tsv"]

        def held(inst):
            # The trainer keeps the chapter it shows locked.
            handle = open(inst.res / "section2" / "TXT1.TXT", "rb")
            fcntl.flock(handle, fcntl.LOCK_EX)
            inst.held = handle
            return ["--chapter", "2", "--replace", FIXTURES / "words.tsv"]

        def read_only_res(inst):
            os.chmod(inst.res, 0o555)
            return [inst.file("words.tsv", (FIXTURES / "words.tsv").read_bytes())]

        def no_res(inst):
            shutil.rmtree(inst.res)
            return [FIXTURES / "words.tsv"]

        as_nobody = os.geteuid() == 0
        cases = [
            # name, arguments after --folder, exit code, message
            ("unknown option", lambda inst: ["--fast", FIXTURES / "words.tsv"], 2, "unknown option --fast"),
            ("no file", lambda inst: [], 2, "which file?"),
            ("recording a dry run", lambda inst: ["--record", "-n", FIXTURES / "words.tsv"], 2,
             "--record and --dry-run do not go together"),
            ("one column number", lambda inst: ["--english", "1", FIXTURES / "words.tsv"], 2, "go together"),
            ("column zero", lambda inst: ["--english", "0", "--chinese", "1", FIXTURES / "words.tsv"], 2,
             "--english takes a column number from 1"),
            ("two files for a TSV", lambda inst: [FIXTURES / "words.tsv"] * 2, 2, "holds both languages"),
            ("replace without a chapter", lambda inst: ["--replace", FIXTURES / "words.tsv"], 2,
             "--replace needs --chapter"),
            ("files the other way round", lambda inst: [FIXTURES / "chinese.txt", FIXTURES / "english.txt"], 2,
             "give the English file first"),
            ("missing file", lambda inst: [inst.root / "missing.tsv"], 3, "missing.tsv: there is no such file"),
            ("a folder", folder, 3, "folder.tsv: it is a folder"),
            ("a FIFO", fifo, 3, "pipe.tsv: it is not a regular file"),
            ("unknown extension", written("words.xlsx", "Hi\t你好\n"), 4, "cannot tell the format of"),
            ("no Chinese column", written("words.tsv", "Hi\tHello\nBye\tSee you\n"), 4,
             "cannot tell which column is English and which Chinese (no column holds Chinese)"),
            ("unclosed quote", written("bad.csv", 'Hi,你好\nBye,再见\n"OK,好\n'), 5,
             "bad.csv, line 3: the quoted field that starts on this line is never closed"),
            ("invalid JSON", written("bad.json", '[\n{"english": "Hi" "chinese": "你好"}\n]'), 5,
             "bad.json, line 2: not valid JSON"),
            ("cue without a time line", written("bad.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n你好\n\n2\nBye\n"),
             5, "bad.srt, line 7: cue 2 has no time line"),
            ("the Chinese subtitles broken",
             lambda inst: [FIXTURES / "english.srt", inst.file("zh.srt", "1\n00:00:01 --> 00:00:02\n你好\n")], 5,
             "zh.srt, line 2: cue 1 has no time line"),
            ("bad UTF-8 after its mark", written("bad.tsv", b"\xef\xbb\xbfHi\t\xe4\xbd\xa0\xe5\xa5\xbd\nBye\t\xff\n"),
             5, "bad.tsv, line 2: not UTF-8 text"),
            ("UTF-16 without its mark", written("bad.tsv", "Hi\t你好\n".encode("utf-16-le")), 5,
             "bad.tsv, line 1: not text in UTF-8 or GBK (a UTF-16 file needs its byte order mark)"),
            ("GBK with a broken character", written("bad.tsv", "Hi\t你好\r\nBye\t再".encode("gbk") + b"\x81\r\n"), 5,
             "bad.tsv, line 2: not text in UTF-8 or GBK"),
            ("only empty sides", written("empty.tsv", "Hi\t \n \t你好\n"), 6, "no sentence pair found in"),
            ("subtitles of one language", fixture("english.srt"), 6,
             "Give the English file, then the Chinese one"),
            ("chapter there", lambda inst: ["--chapter", "2", FIXTURES / "words.tsv"], 7,
             "chapter 2 is already there"),
            ("no installation folder", lambda inst: ["--folder", inst.root / "missing", FIXTURES / "words.tsv"], 8,
             "there is no installation folder"),
            ("no chapters folder", no_res, 8, "has no chapters folder res/"),
            ("chapter open in the trainer", held, 8, "chapter 2 is open in the trainer"),
            ("chapters folder read-only", read_only_res, 8, "cannot make the folder"),
        ]
        for name, arguments, code, message in cases:
            with self.subTest(name):
                inst = Installation(self)
                args = arguments(inst)
                before = inst.snapshot()
                result = run(["--folder", inst.root] + args,
                             user=NOBODY if as_nobody and arguments is read_only_res else None, timeout=60)
                if hasattr(inst, "held"):
                    inst.held.close()
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                self.assertTrue(result.stderr.startswith("venlorin-import: "), result.stderr)
                self.assertIn(message, result.stderr)
                self.assertNotIn("Chapter ", result.stdout)
                self.assertEqual(inst.snapshot(), before)


class ChaptersThere(unittest.TestCase):
    def setUp(self):
        self.inst = Installation(self)

    def test_a_chapter_there_is_refused_and_replaced_only_with_replace(self):
        music = self.inst.res / "section2_Music"
        music.mkdir()
        (music / "split_1.mp3").write_bytes(b"the old sentence read aloud")
        result = run(["--folder", self.inst.root, "--chapter", "2", FIXTURES / "words.json"])
        self.assertEqual(result.returncode, 7, result.stderr)
        self.assertIn("leave out --chapter to make chapter 4", result.stderr)
        self.assertEqual(self.inst.chapter(2), [("Chapter 2.", "第2章。")])

        result = run(["--folder", self.inst.root, "--chapter", "2", "--replace", FIXTURES / "words.json"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Chapter 2: 2 pairs written to %s in GBK, replacing the chapter there."
                      % (self.inst.res / "section2"), result.stdout)
        self.assertEqual(self.inst.chapter(2), [APPLES, CATS])
        # The recordings were of the old sentences: set aside, not read aloud for the new ones.
        aside = [n for n in self.inst.res_entries() if n.startswith("section2_Music.before-import-")]
        self.assertEqual(len(aside), 1, self.inst.res_entries())
        self.assertIn("now in %s" % (self.inst.res / aside[0]), result.stdout)
        self.assertEqual((self.inst.res / aside[0] / "split_1.mp3").read_bytes(), b"the old sentence read aloud")
        self.assertEqual(self.inst.res_entries(), sorted(["section1", "section2", "section3", aside[0]]))

    def test_a_chapter_past_a_gap_is_made_with_a_note(self):
        result = run(["--folder", self.inst.root, "--chapter", "6", FIXTURES / "words.json"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("chapter 4 is missing, and 下一章 stops there", result.stderr)
        self.assertEqual(self.inst.chapter(6), [APPLES, CATS])

    def test_chapters_found_whatever_their_letter_case(self):
        (self.inst.res / "section3").rename(self.inst.res / "SECTION3")
        result = run(["--folder", self.inst.root, FIXTURES / "words.json"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Chapter 4:", result.stdout)


def large_tsv(path, count):
    with open(path, "w", encoding="utf-8") as f:
        for i in range(count):
            f.write("This is sentence number %d of the lesson.\t这是第%d句。\n" % (i, i))


class Stopping(unittest.TestCase):
    def test_a_stopped_import_leaves_nothing_half_made(self):
        inst = Installation(self)
        count = 60000
        words = inst.root / "words.tsv"
        large_tsv(words, count)
        started = time.monotonic()
        whole = run(["--folder", inst.root, "--chapter", "9", words])
        self.assertEqual(whole.returncode, 0, whole.stderr)
        duration = time.monotonic() - started
        shutil.rmtree(inst.res / "section9")

        rng = random.Random(4)
        for attempt in range(12):
            how = signal.SIGTERM if attempt % 2 == 0 else signal.SIGKILL
            delay = rng.uniform(0.0, duration * 1.1)
            with self.subTest(attempt=attempt, signal=how.name, delay=round(delay, 3)):
                process = subprocess.Popen([str(TOOL), "--folder", str(inst.root), "--chapter", "4", str(words)],
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                time.sleep(delay)
                process.send_signal(how)
                out, err = process.communicate(timeout=120)
                chapter = inst.res / "section4"
                if chapter.exists():
                    # Put in place before the signal: whole. A SIGKILL may still land between
                    # the folder's rename and the exit; a caught SIGTERM lets it finish.
                    try:
                        allowed = (0,) if how == signal.SIGTERM else (0, -how)
                        self.assertIn(process.returncode, allowed, err)
                        self.assertEqual(len(chapter_lines(chapter, "TXT1.TXT")), count)
                        self.assertEqual(len(chapter_lines(chapter, "TXT2.TXT")), count)
                    finally:
                        shutil.rmtree(chapter)
                else:
                    self.assertIn(process.returncode, (-how, 128 + how), out + err)
                    if process.returncode == 128 + how:
                        self.assertIn("nothing was written", err)
                if how == signal.SIGTERM:
                    self.assertEqual([n for n in inst.res_entries() if n.startswith(".")], [])
                self.assertEqual([n for n in inst.res_entries() if not n.startswith(".")],
                                 ["section1", "section2", "section3"])
        # What a killed import left is tidied by the next one.
        result = run(["--folder", inst.root, FIXTURES / "words.json"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(inst.res_entries(), ["section1", "section2", "section3", "section4"])


class Progress(unittest.TestCase):
    def test_progress_bar_on_a_terminal_for_a_large_input_only(self):
        inst = Installation(self)
        large = inst.root / "large.tsv"
        large_tsv(large, 40000)
        self.assertGreater(large.stat().st_size, 1 << 20)

        code, shown = run_on_terminal(["--folder", inst.root, "--dry-run", large])
        self.assertEqual(code, 0, shown)
        self.assertIn("\r\x1b[K[", shown)
        self.assertIn("%% reading %s" % large, shown)
        self.assertIn("Chapter 4 (dry run): 40000 pairs", shown)

        code, shown = run_on_terminal(["--folder", inst.root, "--dry-run", FIXTURES / "words.tsv"])
        self.assertEqual(code, 0, shown)
        self.assertNotIn("\x1b[", shown)

        piped = run(["--folder", inst.root, "--dry-run", large])
        self.assertEqual(piped.returncode, 0, piped.stderr)
        self.assertNotIn("\x1b", piped.stdout + piped.stderr)


if __name__ == "__main__":
    unittest.main()
