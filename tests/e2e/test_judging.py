"""Answers judged beyond the check, through the real program: a chapter's accepted alternatives, the
lenient profile switched on in 判分设置, the sentence typed once more after a wrong answer, and the
learner's own answer accepted (我的答案也对) and withdrawn again in 错题本."""

import os
import sqlite3
import unittest

from desktop import ANSWER_BOX, NEXT_QUESTION, SUBMIT, Desktop, Trainer, gbk, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
SCREENSHOTS = os.environ.get("VENLORIN_SCREENSHOTS")
REVEAL = (9, 184, 81, 40)
MY_ANSWER_TOO = (4, 228, 96, 22)
PREVIOUS_QUESTION = (130, 256, 54, 32)


class Judging(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["I am a student.", "It is two o'clock.", "See you."],
                                   ["我是一名学生。", "两点了。", "再见。"])
        self.trainer.write("res/section1/ALSO.TXT", gbk("I'm a student. | I am a pupil.\r\n"))
        self.record = os.path.join(self.desktop.env["XDG_DATA_HOME"], "venlorin", "record.sqlite")

    def submit(self, main, typed):
        main.click(*ANSWER_BOX)
        self.desktop.run("xdotool", "key", "ctrl+a", "BackSpace")
        self.desktop.type(typed)
        main.wait_for({"编辑框3": typed})
        main.click(*SUBMIT)

    def answer_right_and_go_on(self, main, typed):
        self.submit(main, typed)
        box = self.desktop.wait_for_window("消息")
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("消息")

    def answer_wrong(self, main, typed):
        self.submit(main, typed)
        box = self.desktop.wait_for_window("信息：")
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("信息：")

    def attempts(self):
        with sqlite3.connect(self.record) as db:
            return db.execute("SELECT typed, correct, mode, graded FROM attempt ORDER BY id").fetchall()

    def switch_on(self, main, keys, *boxes):
        main.choose("学习", "判分设置…")
        window = self.desktop.wait_for_window("判分设置")
        for box in boxes:
            self.desktop.click(*self.desktop.centre_of(box, ("check box",)))
        wait_until(lambda: all(b"%s=1" % key in self.trainer.read("log.ini") for key in keys), 10,
                   "the switches %s were not stored" % (keys,))
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.desktop.screenshot(window, os.path.join(SCREENSHOTS, "judging-window.png"))
        self.desktop.close("判分设置")
        self.desktop.wait_gone("判分设置")

    def test_an_alternative_and_a_lenient_rule_are_right_and_the_rule_is_named(self):
        self.trainer.write_settings(valid_settings())
        main = self.trainer.open(self.desktop)
        self.answer_right_and_go_on(main, "I am a pupil.")
        main.wait_for({"编辑框1": "两点了。"})
        self.answer_wrong(main, "It's two o'clock.")

        self.switch_on(main, (b"contractions", b"fullwidth"), "缩写与完整形式相同（I'm = I am，don't = do not）",
                       "全角标点与半角标点相同（。= .）")
        self.submit(main, "It's two o'clock.")
        box = self.desktop.wait_for_window("消息")
        main.wait_for({"状态条": "按宽松规则判对：缩写"})
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("消息")
        main.wait_for({"编辑框1": "再见。"})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertIn(b"[judge]\r\ncontractions=1\r\nfullwidth=1\r\n", self.trainer.read("log.ini"))
        self.assertEqual([(typed, correct) for typed, correct, _, _ in self.attempts()],
                         [("I am a pupil.", 1), ("It's two o'clock.", 0), ("It's two o'clock.", 1)])

    def test_after_a_wrong_answer_the_sentence_is_typed_once_more_before_the_next_question(self):
        self.trainer.write_settings(valid_settings() + "[judge]\r\nretype=1\r\n")
        main = self.trainer.open(self.desktop)
        self.answer_wrong(main, "I am student.")
        main.click(*REVEAL)
        main.wait_for({"编辑框3": "", "状态条": "请照正确答案再输入一遍，输对后才能进入下一题"})
        main.click(*NEXT_QUESTION)
        main.wait_for({"编辑框1": "我是一名学生。", "状态条": "请先照正确答案再输入一遍（再按显示答案可跳过）"})
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.desktop.screenshot(main.window, os.path.join(SCREENSHOTS, "retype-to-correct.png"))
        self.submit(main, "I am a studnet.")
        main.wait_for({"状态条": "还不对，请照正确答案再输入一遍"})
        self.submit(main, "I am a student.")
        main.wait_for({"状态条": "改正了，可以进入下一题"})
        main.click(*NEXT_QUESTION)
        main.wait_for({"编辑框1": "两点了。"})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertEqual(self.attempts(), [("I am student.", 0, "typed", 1), ("I am a studnet.", 0, "retype", 0),
                                           ("I am a student.", 1, "retype", 0)])

    def test_my_answer_is_right_too_regrades_it_counts_from_then_on_and_is_withdrawn_in_the_mistakes_book(self):
        self.trainer.write_settings(valid_settings())
        main = self.trainer.open(self.desktop)
        self.answer_wrong(main, "I am student.")
        main.click(*REVEAL)
        main.wait_for({"超级链接框3": "我的答案也对"})
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.desktop.screenshot(main.window, os.path.join(SCREENSHOTS, "my-answer-too.png"))
        main.click(*MY_ANSWER_TOO)
        box = self.desktop.wait_for_window("信息：")
        self.desktop.wait_for_text("I am student.")
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("信息：")
        main.wait_for({"状态条": "已接受你的答案：这次改判为答对，以后这样回答也算对", "编辑框2": "I am a student."})
        with sqlite3.connect(self.record) as db:
            self.assertEqual(db.execute("SELECT typed, correct, rating, accepted_later FROM attempt").fetchall(),
                             [("I am student.", 1, 3, 1)])
            self.assertEqual(db.execute("SELECT sentence, answer, accepted FROM acceptance").fetchall(),
                             [("iamastudent.", "I am student.", 1)])

        # Right from then on: the next visit takes the same answer.
        main.click(*NEXT_QUESTION)
        main.wait_for({"编辑框1": "两点了。"})
        main.click(*PREVIOUS_QUESTION)
        main.wait_for({"编辑框1": "我是一名学生。"})
        self.answer_right_and_go_on(main, "I am student.")
        main.wait_for({"编辑框1": "两点了。"})

        # Withdrawn in 错题本 → 已接受的答案…, the first answer is wrong again, and so is the answer.
        main.choose("学习", "错题本")
        self.desktop.wait_for_window("错题本")
        self.desktop.wait_for_text("错题本是空的：答错的句子会记在这里")
        self.desktop.click(*self.desktop.centre_of("已接受的答案…", ("push button",)))
        accepted = self.desktop.wait_for_window("已接受的答案")
        self.desktop.click(*self.desktop.centre_of("I am student.", ("table cell",)))
        if SCREENSHOTS:
            self.desktop.screenshot(accepted, os.path.join(SCREENSHOTS, "accepted-answers.png"))
        # The mistakes book's own 撤销 stays disabled behind: nothing was marked mastered.
        withdraw = wait_until(lambda: [e["place"] for e in self.desktop.accessible() or []
                                       if e["name"] == "撤销" and e["role"] == "push button" and e["enabled"]],
                              10, "撤销 was not enabled by the selection")[0]
        self.desktop.click(withdraw[0] + withdraw[2] // 2, withdraw[1] + withdraw[3] // 2)
        self.desktop.wait_for_text("还没有接受过你自己的答案：答错后按“显示答案”，再按“我的答案也对”")
        self.desktop.close("已接受的答案")
        self.desktop.wait_gone("已接受的答案")
        self.desktop.wait_for_text("错题本里有 1 句")
        self.desktop.close("错题本")
        self.desktop.wait_gone("错题本")
        main.click(*PREVIOUS_QUESTION)
        main.wait_for({"编辑框1": "我是一名学生。"})
        self.answer_wrong(main, "I am student.")

        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertEqual(self.attempts(), [("I am student.", 0, "typed", 1), ("I am student.", 1, "typed", 1),
                                           ("I am student.", 0, "typed", 1)])
        with sqlite3.connect(self.record) as db:
            self.assertEqual(db.execute("SELECT accepted FROM acceptance ORDER BY id").fetchall(), [(1,), (0,)])


if __name__ == "__main__":
    unittest.main()
