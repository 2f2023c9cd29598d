"""Building the answer on the word grid with real clicks and accepting the next question."""

import os
import unittest

from desktop import Desktop, Trainer, SLOT_CELLS, SUBMIT, valid_settings

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]


class Answering(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["I am a student.", "Good morning.", "See you."],
                                   ["我是一名学生。", "早上好。", "再见。"])
        self.trainer.write_settings(valid_settings().replace("input=0", "input=1"))

    def test_word_grid_answer_is_congratulated_and_enter_moves_on(self):
        main = self.trainer.open(self.desktop)
        self.assertEqual(main.read("按钮7", "按钮8", "按钮9", "按钮10", "按钮11"), ["I", "am", "a", "student.", ""])
        for button, (x, y) in enumerate(SLOT_CELLS, 7):
            main.click(x, y, 112, 32)
            main.wait_for({"按钮%d" % button: ""})  # the word is taken
        self.assertEqual(main.read("编辑框3", "按钮7", "按钮10"), ["I am a student.", "", ""])
        main.click(*SUBMIT)
        box = self.desktop.wait_for_window("消息")
        self.desktop.wait_for_text("恭喜你，答案正确，你又进步了哦！是否要进入下一题？")
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("消息")
        main.wait_for({"编辑框1": "早上好。", "编辑框3": "", "按钮7": "Good", "按钮8": "morning."})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertIn(b"topic=2\r\n", self.trainer.read("log.ini"))

    def test_wrong_answer_is_reported_and_the_trainer_stays_on_the_question(self):
        main = self.trainer.open(self.desktop)
        main.click(*SLOT_CELLS[1], 112, 32)  # "am" first
        main.wait_for({"按钮8": ""})
        main.click(*SUBMIT)
        box = self.desktop.wait_for_window("信息：")
        self.desktop.wait_for_text("对不起，答案错误，请再仔细思考一下！")
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("信息：")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertIn(b"topic=1\r\n", self.trainer.read("log.ini"))


if __name__ == "__main__":
    unittest.main()
