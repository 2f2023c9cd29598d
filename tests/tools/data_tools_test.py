"""The data tools answer --help and bad arguments without writing anything, and --check only reads.

Each runs from a copy of the repository's tools/ and data/ folders, so that its default output
is the copy's data folder and the real one is never at risk.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE_DIR = Path(os.environ.get("VENLORIN_SOURCE_DIR", Path(__file__).resolve().parents[2]))
TOOLS = ("make_chapters.py", "make_error_sound.py")


def snapshot(root):
    """Every entry under root with its bytes and modification time."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = Path(folder) / name
            info = path.lstat()
            key = path.relative_to(root).as_posix()
            found[key] = (path.read_bytes() if path.is_file() else None, info.st_mtime_ns, info.st_mode)
    return found


class DataTools(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="data-tools-"))
        self.addCleanup(shutil.rmtree, self.tmp)
        self.repo = self.tmp / "repo"
        (self.repo / "tools").mkdir(parents=True)
        for tool in TOOLS:
            shutil.copy2(SOURCE_DIR / "tools" / tool, self.repo / "tools" / tool)
        shutil.copytree(SOURCE_DIR / "data", self.repo / "data", symlinks=True)

    def run_tool(self, tool, *arguments):
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        return subprocess.run([sys.executable, str(self.repo / "tools" / tool), *arguments],
                              cwd=self.tmp, capture_output=True, text=True, timeout=120, env=env)

    def assertUnchanged(self, before):
        self.assertEqual(snapshot(self.tmp), before)

    def test_help_prints_the_usage_and_writes_nothing(self):
        for tool in TOOLS:
            for flag in ("--help", "-h"):
                with self.subTest(tool=tool, flag=flag):
                    before = snapshot(self.tmp)
                    result = self.run_tool(tool, flag)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn("usage: " + tool, result.stdout)
                    self.assertIn("--check", result.stdout)
                    self.assertUnchanged(before)

    def test_an_unknown_argument_is_an_error_that_writes_nothing(self):
        for tool in TOOLS:
            for arguments in (["--bogus"], ["--check", "--bogus"], ["--chec"], ["-x"]):
                with self.subTest(tool=tool, arguments=arguments):
                    before = snapshot(self.tmp)
                    result = self.run_tool(tool, *arguments)
                    self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                    self.assertIn("usage: " + tool, result.stderr)
                    self.assertUnchanged(before)

    def test_the_repository_data_is_what_the_tools_write(self):
        for tool in TOOLS:
            with self.subTest(tool=tool):
                before = snapshot(self.tmp)
                result = self.run_tool(tool, "--check")
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertUnchanged(before)

    def test_check_reports_a_changed_or_missing_file_and_repairs_nothing(self):
        chapter = self.repo / "data/res/section2/TXT2.TXT"
        chapter.write_bytes(chapter.read_bytes() + b"extra\r\n")
        (self.repo / "data/Error_voice/1.wav").unlink()
        before = snapshot(self.tmp)
        for tool, culprit in (("make_chapters.py", "TXT2.TXT"), ("make_error_sound.py", "1.wav")):
            with self.subTest(tool=tool):
                result = self.run_tool(tool, "--check")
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(culprit, result.stderr)
                self.assertUnchanged(before)

    def test_a_plain_run_writes_the_data_folder_as_shipped(self):
        shipped = snapshot(self.repo / "data")
        shutil.rmtree(self.repo / "data/res")
        (self.repo / "data/Error_voice/1.wav").unlink()
        for tool in TOOLS:
            with self.subTest(tool=tool):
                result = self.run_tool(tool)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        written = snapshot(self.repo / "data")
        self.assertEqual(sorted(written), sorted(shipped))
        for name, (data, _, _) in shipped.items():
            self.assertEqual(written[name][0], data, name)

    def test_output_elsewhere_leaves_the_data_folder_alone(self):
        before = snapshot(self.repo)
        out = self.tmp / "out"
        self.assertEqual(self.run_tool("make_chapters.py", "--output", str(out / "res")).returncode, 0)
        self.assertEqual(self.run_tool("make_error_sound.py", str(out / "sound.wav")).returncode, 0)
        self.assertEqual(snapshot(self.repo), before)
        self.assertEqual((out / "res/section1/TXT1.TXT").read_bytes(),
                         (self.repo / "data/res/section1/TXT1.TXT").read_bytes())
        self.assertEqual((out / "sound.wav").read_bytes(),
                         (self.repo / "data/Error_voice/1.wav").read_bytes())
        self.assertEqual(sorted(p.name for p in out.iterdir()), ["res", "sound.wav"])


if __name__ == "__main__":
    unittest.main()
