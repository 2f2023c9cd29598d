"""Laying out the demo data never touches the learner's files in the installation folder."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SOURCE_DIR = Path(os.environ.get("VENLORIN_SOURCE_DIR", Path(__file__).resolve().parents[2]))
SCRIPT = SOURCE_DIR / "cmake" / "lay_out_data.cmake"
CMAKE = os.environ.get("CMAKE_COMMAND") or shutil.which("cmake") or "cmake"

DEMO = {
    "log.ini": b"[loginfo]\r\nsection=1\r\ntopic=1\r\n",
    "Error_voice/1.wav": b"RIFF demo sound",
    "res/section1/TXT1.TXT": b"Demo one.\r\nDemo two.\r\n",
    "res/section1/TXT2.TXT": b"\xd1\xdd\xca\xbe\xd2\xbb\r\n\xd1\xdd\xca\xbe\xb6\xfe\r\n",
    "res/section2/TXT1.TXT": b"Second chapter.\r\n",
    "res/section2/TXT2.TXT": b"\xb5\xda\xb6\xfe\xd5\xc2\r\n",
    "res/section2_Music/1.wav": b"RIFF demo recording",
}


def write(root, files):
    for name, data in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def snapshot(root):
    """Every entry under root: file bytes, link targets and folders."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = Path(folder) / name
            key = path.relative_to(root).as_posix()
            if path.is_symlink():
                found[key] = ("link", os.readlink(path))
            elif path.is_dir():
                found[key] = ("folder",)
            else:
                found[key] = ("file", path.read_bytes())
    return found


class LayOutData(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="lay-out-data-"))
        self.addCleanup(shutil.rmtree, self.tmp)
        self.source = self.tmp / "data"
        self.dest = self.tmp / "app"
        write(self.source, DEMO)

    def lay_out(self):
        result = subprocess.run(
            [CMAKE, "-DSOURCE=%s" % self.source, "-DDEST=%s" % self.dest, "-P", str(SCRIPT)],
            capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result

    def assertFile(self, name, data):
        self.assertEqual((self.dest / name).read_bytes(), data, name)

    def assertNoPartialCopies(self):
        leftovers = [k for k in snapshot(self.dest) if k.endswith(".laying-out")]
        self.assertEqual(leftovers, [])

    def test_first_build_lays_out_every_demo_file(self):
        self.lay_out()
        self.assertEqual({k: v[1] for k, v in snapshot(self.dest).items() if v[0] == "file"}, DEMO)

    def test_rebuild_keeps_the_learners_files_and_adds_only_missing_demo_files(self):
        self.lay_out()
        # The learner works in the installation: edits a demo chapter, changes settings, adds a
        # chapter, an error sound and recordings of their own.
        learner = {
            "log.ini": b"[loginfo]\r\nsection=4\r\ntopic=7\r\n",
            "res/section1/TXT1.TXT": b"My own first line.\r\nDemo two.\r\n",
            "res/section1/notes.txt": b"mine",
            "res/section4/TXT1.TXT": b"My chapter.\r\n",
            "res/section4/txt2.txt": b"\xce\xd2\xb5\xc4\r\n",
            "res/section4_Music/1.wav": b"my recording",
            "Error_voice/1.mp3": b"my sound",
        }
        write(self.dest, learner)
        before = snapshot(self.dest)

        # Meanwhile the demo changes: every file it had is new, and it grows chapters and files,
        # one of them under the number of the learner's own chapter.
        changed = {name: data + b"changed demo\r\n" for name, data in DEMO.items()}
        added = {
            "res/section4/TXT1.TXT": b"Demo four.\r\n",
            "res/section4/TXT2.TXT": b"\xcb\xc4\r\n",
            "res/section4/extra.txt": b"demo extra",
            "res/section4_Music/2.wav": b"demo recording four",
            "res/section5/TXT1.TXT": b"Demo five.\r\n",
            "res/section5/TXT2.TXT": b"\xce\xe5\r\n",
            "res/section1_Music/1.wav": b"demo recording one",
            "res/section1/TXT3.TXT": b"new demo file in an existing chapter",
            "Error_voice/2.wav": b"demo second sound",
            "README.txt": b"demo readme",
        }
        write(self.source, changed)
        write(self.source, added)

        self.lay_out()
        after = snapshot(self.dest)

        # Nothing that was there changed or went away, byte for byte.
        for name, entry in before.items():
            self.assertEqual(after.get(name), entry, name)
        # The learner's chapters got no demo file, neither did the demo chapter folder they own.
        for folder in ("res/section1", "res/section4", "res/section4_Music"):
            self.assertEqual(sorted(k for k in after if k.startswith(folder + "/")),
                             sorted(k for k in before if k.startswith(folder + "/")), folder)
        # What was missing was laid out.
        for name in ("res/section5/TXT1.TXT", "res/section5/TXT2.TXT", "res/section1_Music/1.wav",
                     "Error_voice/2.wav", "README.txt"):
            self.assertFile(name, added[name])
        new = set(after) - set(before)
        self.assertEqual(new, {"res/section5", "res/section5/TXT1.TXT", "res/section5/TXT2.TXT",
                               "res/section1_Music", "res/section1_Music/1.wav",
                               "Error_voice/2.wav", "README.txt"})
        self.assertNoPartialCopies()

    def test_a_deleted_demo_file_or_chapter_comes_back_fresh(self):
        self.lay_out()
        (self.dest / "Error_voice/1.wav").unlink()
        (self.dest / "log.ini").unlink()
        shutil.rmtree(self.dest / "res/section2")
        (self.dest / "res/section1/TXT1.TXT").write_bytes(b"edited\r\n")

        self.lay_out()

        for name in ("Error_voice/1.wav", "log.ini", "res/section2/TXT1.TXT", "res/section2/TXT2.TXT"):
            self.assertFile(name, DEMO[name])
        self.assertFile("res/section1/TXT1.TXT", b"edited\r\n")

    def test_a_file_deleted_from_a_chapter_that_is_still_there_stays_deleted(self):
        self.lay_out()
        (self.dest / "res/section1/TXT2.TXT").unlink()
        self.lay_out()
        self.assertFalse((self.dest / "res/section1/TXT2.TXT").exists())

    def test_anything_in_the_way_is_kept_and_the_rest_laid_out(self):
        # A file where the demo has a folder, a link to nowhere where it has a file, and a link to
        # a folder of the learner's where it has a chapter.
        self.dest.mkdir()
        (self.dest / "Error_voice").write_bytes(b"a file, not a folder")
        (self.dest / "log.ini").symlink_to(self.tmp / "nowhere.ini")
        elsewhere = self.tmp / "elsewhere"
        write(elsewhere, {"TXT1.TXT": b"linked chapter\r\n"})
        (self.dest / "res").mkdir()
        (self.dest / "res/section1").symlink_to(elsewhere)
        before = snapshot(self.dest)
        outside = snapshot(elsewhere)

        result = self.lay_out()

        after = snapshot(self.dest)
        for name, entry in before.items():
            self.assertEqual(after.get(name), entry, name)
        self.assertEqual(snapshot(elsewhere), outside)
        self.assertFalse((self.tmp / "nowhere.ini").exists())
        self.assertIn("Error_voice", result.stderr)
        for name in ("res/section2/TXT1.TXT", "res/section2/TXT2.TXT", "res/section2_Music/1.wav"):
            self.assertFile(name, DEMO[name])
        self.assertNoPartialCopies()

    def test_a_missing_data_folder_is_an_error_that_writes_nothing(self):
        shutil.rmtree(self.source)
        result = subprocess.run(
            [CMAKE, "-DSOURCE=%s" % self.source, "-DDEST=%s" % self.dest, "-P", str(SCRIPT)],
            capture_output=True, text=True, timeout=120)
        self.assertNotEqual(result.returncode, 0)
        self.assertFalse(self.dest.exists())


if __name__ == "__main__":
    unittest.main()
