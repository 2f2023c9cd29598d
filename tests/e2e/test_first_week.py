"""What a new learner meets in the first week, through the real program: a line break typed by
mistake shown in the marked answer, a review left by changing the chapter said so, the word grid
shuffled on request, and a record that cannot be written marked for as long as the trainer runs."""

import os
import sqlite3
import subprocess
import unittest

from desktop import ANSWER_BOX, NEXT_CHAPTER, NEXT_QUESTION, SUBMIT, Desktop, Trainer, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
SCREENSHOTS = os.environ.get("VENLORIN_SCREENSHOTS")
REVEAL = (9, 184, 81, 40)
WORDS = "one two three four five six seven eight nine ten.".split()


def submit_wrong(desktop, main, typed, keys=()):
    """Types the answer, then the keys, submits it and closes the box that says it is wrong."""
    main.click(*ANSWER_BOX)
    desktop.type(typed)
    for key in keys:
        desktop.run("xdotool", "key", key)
    main.click(*SUBMIT)
    box = desktop.wait_for_window("信息：")
    desktop.key(box, "Return")
    desktop.wait_gone("信息：")


def record_mark_shown(desktop):
    """The mark that answers are not kept is on screen."""
    mark = desktop.controls().get("标签4") or {}
    return mark.get("name") == "答题不再记录" and mark["place"][2] > 0


class FirstWeek(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["I want to give", " ".join(WORDS)], ["我想给。", "数数。"])
        self.trainer.write_chapter(2, ["See you."], ["再见。"])

    def test_a_line_break_typed_after_a_right_answer_is_shown_as_the_only_difference(self):
        self.trainer.write_settings(valid_settings())
        main = self.trainer.open(self.desktop)
        submit_wrong(self.desktop, main, "I want to give", ["Return"])
        main.click(*REVEAL)
        main.wait_for({"编辑框2": "I want to give ↵", "状态条": "只有换行不同"})
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.desktop.screenshot(main.window, os.path.join(SCREENSHOTS, "marked-line-break.png"))
        # An extra full stop is shown too, not only said.
        main.click(*REVEAL)
        main.click(*ANSWER_BOX)
        self.desktop.run("xdotool", "key", "ctrl+a", "BackSpace")
        submit_wrong(self.desktop, main, "I want to give", ["period"])
        main.click(*REVEAL)
        main.wait_for({"编辑框2": "I want to give.", "状态条": "只有标点不同"})

    def test_changing_the_chapter_during_a_review_says_the_review_ended(self):
        self.trainer.write_settings(valid_settings())
        main = self.trainer.open(self.desktop)
        submit_wrong(self.desktop, main, "I want to give", ["period"])
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        # Due again a minute after the wrong answer: a day later here.
        record = os.path.join(self.desktop.env["XDG_DATA_HOME"], "venlorin", "record.sqlite")
        with sqlite3.connect(record) as db:
            db.execute("UPDATE card SET due = '2020-01-01T00:00:00.000Z'")
        main = self.trainer.open(self.desktop)
        main.choose("学习", "今日复习")
        main.wait_for({"标签3": "今日复习，共 1 句"})
        main.click(*NEXT_CHAPTER)
        main.wait_for({"状态条": "已结束复习，第 1 道题目", "编辑框1": "再见。"})

    def test_the_word_grid_is_shuffled_once_chosen_and_the_choice_is_kept(self):
        self.trainer.write_settings(valid_settings(topic="2").replace("input=0", "input=1"))
        main = self.trainer.open(self.desktop)
        slots = ["按钮%d" % n for n in range(7, 7 + len(WORDS))]
        main.wait_for(dict(zip(slots, WORDS)))
        main.choose("学习", "打乱单词顺序")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertIn(b"shufflewords=1\r\n", self.trainer.read("log.ini"))
        main = self.trainer.open(self.desktop)
        shown = main.read(*slots)
        self.assertEqual(sorted(shown), sorted(WORDS))
        self.assertNotEqual(shown, WORDS, "one order in 10! is the sentence's own")


if __name__ == "__main__":
    unittest.main()


def read_only_wrapper(folder):
    """A command that runs the trainer with `folder` read-only, even for root, in a mount namespace
    of its own; None where this machine allows no such namespace."""
    script = 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"'
    wrapper = ["unshare", "-m", "sh", "-c", script, folder]
    probe = subprocess.run(wrapper + ["sh", "-c", '! touch "$0/.writable"', folder], capture_output=True)
    return wrapper if probe.returncode == 0 else None


class ReadOnlyRecord(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["See you.", "Good night."], ["再见。", "晚安。"])
        self.trainer.write_settings(valid_settings())
        self.folder = os.path.join(self.desktop.env["XDG_DATA_HOME"], "venlorin")

    def test_a_record_that_cannot_be_written_shows_the_history_and_a_lasting_mark(self):
        main = self.trainer.open(self.desktop)
        submit_wrong(self.desktop, main, "See me.")
        # The journal files are the learner's alone while the trainer runs.
        for name in ("record.sqlite", "record.sqlite-wal", "record.sqlite-shm"):
            self.assertEqual(os.stat(os.path.join(self.folder, name)).st_mode & 0o777, 0o600, name)
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

        wrapper = read_only_wrapper(self.folder)
        if wrapper is None:
            self.skipTest("this machine gives no mount namespace to make the record's folder read-only")
        self.trainer.start(self.desktop, wrapper=wrapper)
        main = self.trainer.main_window(self.desktop)
        wait_until(lambda: record_mark_shown(self.desktop), 10, "no lasting mark")
        submit_wrong(self.desktop, main, "Good.")
        main.wait_for({"状态条": "学习记录无法保存，本次运行中的答题不再记录"})
        main.click(*NEXT_QUESTION)
        main.wait_for({"编辑框1": "晚安。"})
        self.assertTrue(record_mark_shown(self.desktop), "the mark outlasts the status")
        if SCREENSHOTS:
            self.desktop.screenshot(main.window, os.path.join(SCREENSHOTS, "record-not-kept.png"))
        # The history is there to read: the mistakes book holds the first start's wrong answer.
        main.choose("学习", "错题本")
        self.desktop.wait_for_text("See you.")
