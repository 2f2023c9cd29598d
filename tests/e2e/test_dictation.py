"""Dictation and the marked answer through the real program: the question heard as it appears with
its prompt kept back until the answer is in, a slow replay of the same sentence, the answers kept as
dictation, and a wrong answer's marks in the formatted text of the box for the expected sentence."""

import os
import re
import sqlite3
import unittest

from desktop import ANSWER_BOX, SUBMIT, Desktop, Trainer, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
REVEAL = (9, 184, 81, 40)
SENTENCE = re.compile(r"^sentence (\S+) x(\d+) pause (\d+) ms pace ([\d.]+)(?: (\d+) ms)?(?: (playing|silent))?$")


class Dictation(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["She always reads a book.", "Good morning."], ["她总是读书。", "早上好。"])
        self.sound_log = os.path.join(self.trainer.root, "sound.log")
        self.desktop.env["VENLORIN_SOUND_LOG"] = self.sound_log

    def sentences(self):
        """The sentences the sound back end was asked to play: (file, times, pause ms, pace, ms, outcome)."""
        try:
            with open(self.sound_log, encoding="utf-8") as log:
                lines = log.read().splitlines()
        except FileNotFoundError:
            return []
        return [m.groups() for m in map(SENTENCE.match, lines) if m]

    def answer(self, main, text, title):
        main.click(*ANSWER_BOX)
        self.desktop.type(text)
        main.click(*SUBMIT)
        box = self.desktop.wait_for_window(title)
        self.desktop.key(box, "Escape" if title == "消息" else "Return")
        self.desktop.wait_gone(title)

    def test_each_question_is_heard_before_its_prompt_is_shown(self):
        self.trainer.write_settings(valid_settings(
            extra="video=true\r\ndictation=1\r\ndictationplays=2\r\ndictationpause=1\r\ndictationpace=0.6\r\n"))
        main = self.trainer.open(self.desktop)
        main.wait_for({"编辑框1": "（听写）"})
        spoken = self.trainer.path("voice_synthesis/tem.wav")
        wait_until(lambda: [s[:4] + s[5:] for s in self.sentences()] == [(spoken, "2", "1000", "1", "playing")], 30,
                   lambda: "the question was not heard as it appeared: %s" % self.sentences())
        self.assertEqual(self.desktop.controls()["按钮7"]["place"][2:], [0, 0], "no word grid while dictating")

        main.choose("学习", "慢速重播")
        slow = self.trainer.path("voice_synthesis/tem_slow.wav")
        wait_until(lambda: len(self.sentences()) == 2, 30, lambda: "no slow replay: %s" % self.sentences())
        (_, _, _, _, both, _), (played, times, _, _, once, outcome) = self.sentences()
        self.assertEqual((played, times, outcome), (slow, "1", "playing"))
        # The two plays and the pause between them, against one slow play: about 1 / 0.6 as long.
        self.assertGreater(int(once), (int(both) - 1000) / 2 * 1.4, "slower, so longer")
        main.wait_for({"编辑框1": "（听写）"})

        # The read-aloud hotkey (Alt+R here) replays, and slowly with Shift: the voice itself speaks slower.
        for keys, heard in (("shift+alt+r", (slow, "1", "0", "1")), ("alt+r", (spoken, "1", "0", "1"))):
            before = len(self.sentences())
            self.desktop.run("xdotool", "key", keys)
            wait_until(lambda: len(self.sentences()) == before + 1, 30,
                       lambda: "%s played nothing: %s" % (keys, self.sentences()))
            self.assertEqual(self.sentences()[-1][:4], heard, keys)

        self.answer(main, "She always reads a book.", "消息")
        main.wait_for({"编辑框1": "她总是读书。"})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        record = os.path.join(self.desktop.env["XDG_DATA_HOME"], "venlorin", "record.sqlite")
        with sqlite3.connect(record) as db:
            self.assertEqual(db.execute("SELECT mode, correct FROM attempt").fetchall(), [("dictation", 1)])
        self.assertIn(b"dictation=1\r\n", self.trainer.read("log.ini"))

    def test_without_a_sound_device_the_prompt_is_shown_and_the_answer_kept(self):
        self.desktop.env["SDL_AUDIODRIVER"] = "no-such-driver"
        self.trainer.write_settings(valid_settings(extra="video=true\r\ndictation=1\r\n"))
        main = self.trainer.open(self.desktop)
        main.wait_for({"编辑框1": "她总是读书。", "状态条": "无法朗读本题"})
        spoken = self.trainer.path("voice_synthesis/tem.wav")
        self.assertEqual([(s[0], s[5]) for s in self.sentences()], [(spoken, "silent")])
        self.answer(main, "She always reads a book.", "消息")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        record = os.path.join(self.desktop.env["XDG_DATA_HOME"], "venlorin", "record.sqlite")
        with sqlite3.connect(record) as db:
            self.assertEqual(db.execute("SELECT mode, correct FROM attempt").fetchall(), [("dictation", 1)])

    def test_a_wrong_answer_is_shown_marked(self):
        self.trainer.write_settings(valid_settings())
        main = self.trainer.open(self.desktop)
        self.answer(main, "She reeds allways the bok.", "信息：")
        main.click(*REVEAL)
        expected = "She always reads a allways the book."

        def shown():
            return next((e for e in self.desktop.accessible(runs=True) if e["control"] == "编辑框2"
                         and e["text"] == expected), None)

        box = wait_until(shown, 10, lambda: "no marked answer shown; %s" % self.desktop.controls().get("编辑框2"))

        def colour(word, occurrence=0):
            start = [m.start() for m in re.finditer(r"\b%s\b" % word, expected)][occurrence]
            return next(r[2] for r in box["runs"] if r[0] <= start < r[1]).get("fg-color")

        self.assertEqual(colour("a"), "26,127,55", "left out: green")
        self.assertEqual(colour("the"), "207,34,46", "written too many: red")
        self.assertEqual(colour("allways"), "5,80,174", "in the wrong place: blue")
        self.assertEqual(colour("always"), "5,80,174")
        self.assertIsNone(colour("She"), "right: as the box writes")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)


if __name__ == "__main__":
    unittest.main()
