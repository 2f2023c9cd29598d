"""The learning record through the real program: answers kept in record.sqlite across starts, each
first answer grading its sentence's card, and a record that cannot be read moved aside with a word."""

import datetime
import os
import sqlite3
import stat
import unittest

from desktop import Desktop, Trainer, NEXT_QUESTION, SLOT_CELLS, SUBMIT, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]


def moment(iso):
    return datetime.datetime.fromisoformat(iso.replace("Z", "+00:00"))


class Record(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["I am a student.", "Good morning.", "See you."],
                                   ["我是一名学生。", "早上好。", "再见。"])
        self.trainer.write_settings(valid_settings().replace("input=0", "input=1"))
        self.record = os.path.join(self.desktop.env["XDG_DATA_HOME"], "venlorin", "record.sqlite")

    def answer(self, main, cells, title, text):
        for x, y in cells:
            main.click(x, y, 112, 32)
        main.click(*SUBMIT)
        box = self.desktop.wait_for_window(title)
        self.desktop.wait_for_text(text)
        self.desktop.key(box, "Return")
        self.desktop.wait_gone(title)

    def rows(self, sql):
        with sqlite3.connect(self.record) as db:
            return db.execute(sql).fetchall()

    def test_answers_are_kept_across_starts_and_grade_their_cards(self):
        main = self.trainer.open(self.desktop)
        self.answer(main, SLOT_CELLS, "消息", "恭喜你，答案正确，你又进步了哦！是否要进入下一题？")
        main.wait_for({"编辑框1": "早上好。"})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertEqual(stat.S_IMODE(os.stat(self.record).st_mode), 0o600)
        self.assertEqual(self.rows("PRAGMA journal_mode"), [("wal",)])
        [(at, chapter, question, sentence, typed, correct, mode, seconds)] = self.rows(
            "SELECT at, chapter, question, sentence, typed, correct, mode, seconds FROM attempt")
        self.assertEqual((chapter, question, sentence, typed, correct, mode),
                         (1, 1, "iamastudent.", "I am a student.", 1, "grid"))
        self.assertGreater(seconds, 0)
        [(due, state, reps, answer, prompt)] = self.rows("SELECT due, state, reps, answer, prompt FROM card")
        self.assertEqual((state, reps, answer, prompt), (1, 1, "I am a student.", "我是一名学生。"))
        self.assertEqual(moment(due) - moment(at), datetime.timedelta(minutes=10), "Good at once: ten minutes")

        main = self.trainer.open(self.desktop)  # resumes at question 2
        self.answer(main, [SLOT_CELLS[1]], "信息：", "对不起，答案错误，请再仔细思考一下！")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertEqual(self.rows("SELECT sentence, correct FROM attempt ORDER BY id"),
                         [("iamastudent.", 1), ("goodmorning.", 0)])
        [(due, last)] = self.rows("SELECT due, last_review FROM card WHERE sentence = 'goodmorning.'")
        self.assertEqual(moment(due) - moment(last), datetime.timedelta(minutes=1), "Again: one minute")
        self.assertEqual(self.rows("PRAGMA integrity_check"), [("ok",)])

    def dismiss(self, title, text):
        box = self.desktop.wait_for_window(title)
        self.desktop.wait_for_text(text)
        self.desktop.key(box, "Return")
        self.desktop.wait_gone(title)

    def test_a_review_takes_the_due_sentences_and_returns_to_the_chapter(self):
        main = self.trainer.open(self.desktop)
        main.choose("学习", "今日复习")
        self.dismiss("信息：", "今天没有要复习的句子")
        self.answer(main, [SLOT_CELLS[1]], "信息：", "对不起，答案错误，请再仔细思考一下！")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        with sqlite3.connect(self.record) as db:
            db.execute("UPDATE card SET due = '2020-01-01T00:00:00.000Z'")

        main = self.trainer.open(self.desktop)
        main.click(*NEXT_QUESTION)
        main.wait_for({"编辑框1": "早上好。", "状态条": "第 2 题"})
        main.choose("学习", "今日复习")
        main.wait_for({"编辑框1": "我是一名学生。", "状态条": "复习 第 1/1 题", "标签3": "今日复习，共 1 句"})
        self.answer(main, SLOT_CELLS, "消息", "复习完成！本次复习 1 句，回到刚才学习的章节。")
        main.wait_for({"编辑框1": "早上好。", "状态条": "第 2 道题目", "标签3": "当前第 1 章，共 3 道题目"})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertIn(b"topic=2\r\n", self.trainer.read("log.ini"))
        self.assertEqual(self.rows("SELECT sentence, correct, mode, graded FROM attempt ORDER BY id"),
                         [("iamastudent.", 0, "grid", 1), ("iamastudent.", 1, "review", 1)])
        [(reps, due)] = self.rows("SELECT reps, due FROM card")
        self.assertEqual(reps, 2)
        self.assertGreater(moment(due), datetime.datetime.now(datetime.timezone.utc))

    def test_the_mistakes_book_reviews_what_was_answered_wrong_and_the_record_window_shows_the_work(self):
        main = self.trainer.open(self.desktop)
        self.answer(main, [SLOT_CELLS[1]], "信息：", "对不起，答案错误，请再仔细思考一下！")

        main.choose("学习", "错题本")
        self.desktop.wait_for_window("错题本")
        self.desktop.wait_for_text("错题本里有 1 句")
        self.desktop.wait_for_text("I am a student.")
        self.desktop.click(*self.desktop.centre_of("复习错题", ("push button",)))
        self.desktop.wait_gone("错题本")
        main.wait_for({"编辑框1": "我是一名学生。", "状态条": "复习 第 1/1 题", "标签3": "错题复习，共 1 句"})
        main.choose("学习", "结束复习")
        main.wait_for({"编辑框1": "我是一名学生。", "状态条": "第 1 道题目", "标签3": "当前第 1 章，共 3 道题目"})

        main.choose("学习", "学习记录")
        self.desktop.wait_for_window("学习记录")
        self.desktop.wait_for_text("今天待复习 1 句，明天 0 句")
        self.desktop.close("学习记录")
        self.desktop.wait_gone("学习记录")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def test_a_record_that_cannot_be_read_is_moved_aside_with_a_word(self):
        os.makedirs(os.path.dirname(self.record))
        with open(self.record, "wb") as broken:
            broken.write(b"not a database at all")
        self.trainer.start(self.desktop)
        box = self.desktop.wait_for_window("信息：")
        said = "学习记录无法读取，已原样移到 " + self.record + ".broken-"
        wait_until(lambda: any(text.startswith(said) for text in self.desktop.shown_texts()), 10,
                   lambda: "no word of the moved record; shown: %s" % sorted(self.desktop.shown_texts()))
        self.desktop.key(box, "Return")
        self.trainer.main_window(self.desktop)
        aside = [name for name in os.listdir(os.path.dirname(self.record)) if ".broken-" in name]
        self.assertEqual(len(aside), 1)
        with open(os.path.join(os.path.dirname(self.record), aside[0]), "rb") as moved:
            self.assertEqual(moved.read(), b"not a database at all")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertEqual(self.rows("PRAGMA integrity_check"), [("ok",)])


if __name__ == "__main__":
    unittest.main()
