"""venlorin --help and --version: answered on standard output and ended, with no display, before
anything is made; the help names every environment variable the program reads."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
SOURCE = os.environ["VENLORIN_SOURCE_DIR"]
VERSION = os.environ["VENLORIN_VERSION"]


def variables_read_by_the_program():
    """Every variable named to getenv or Qt's environment functions in src/."""
    found = set()
    for root, _, names in os.walk(os.path.join(SOURCE, "src")):
        for name in names:
            if name.endswith((".cpp", ".hpp")):
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    found.update(re.findall(r'(?:getenv|qEnvironmentVariable\w*|qgetenv)\(\s*"(\w+)"', f.read()))
    return found


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="venlorin-command-line-")
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        # No display of any kind: a window, or Qt looking for a display, would fail or hang here.
        self.env = {"PATH": os.environ["PATH"], "HOME": self.home, "XDG_DATA_HOME": os.path.join(self.home, "data"),
                    "XDG_CONFIG_HOME": os.path.join(self.home, "config"), "QT_QPA_PLATFORM": "xcb",
                    "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "")}

    def run_program(self, *args):
        return subprocess.run([EXECUTABLE, *args], env=self.env, capture_output=True, text=True, timeout=30)

    def test_version(self):
        result = self.run_program("--version")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "venlorin %s\n" % VERSION, ""))
        self.assertEqual(os.listdir(self.home), [])

    def test_help_names_the_options_and_every_variable_read(self):
        for option in ("--help", "-h"):
            result = self.run_program(option)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")
            self.assertTrue(result.stdout.startswith("Usage: venlorin "), result.stdout)
            for name in ["--help", "--version", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "VENLORIN_SOUND_LOG"]:
                self.assertIn(name, result.stdout)
            variables = variables_read_by_the_program()
            self.assertIn("VENLORIN_SOUND_LOG", variables)
            for variable in variables:
                self.assertRegex(result.stdout, r"\b%s\b" % variable, "the help does not name %s" % variable)
            self.assertEqual(os.listdir(self.home), [])

    def test_help_wins_over_qt_options_and_other_arguments(self):
        result = self.run_program("-platform", "nonesuch", "--help")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Usage: venlorin ", result.stdout)

    def test_without_a_display_the_trainer_itself_still_needs_one(self):
        # Only the two questions are answered without a display: anything else starts the trainer.
        result = self.run_program("--no-such-option")
        self.assertNotEqual(result.returncode, 0)
        self.assertNotIn("Usage: venlorin ", result.stdout)


if __name__ == "__main__":
    unittest.main()
