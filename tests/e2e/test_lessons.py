"""Moving through questions and chapters, and resuming there at the next start."""

import os
import unittest

from desktop import Desktop, Trainer, NEXT_CHAPTER, NEXT_QUESTION, valid_settings

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]


class Lessons(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        for chapter in (1, 2):
            self.trainer.write_chapter(chapter, ["Sentence %d.%d." % (chapter, i) for i in range(1, 6)],
                                       ["第%d章第%d句" % (chapter, i) for i in range(1, 6)])

    def close(self):
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def test_chapter_change_is_resumed_at_the_next_start(self):
        self.trainer.write_settings(valid_settings(section="1", topic="1", log="1"))
        main = self.trainer.open(self.desktop)
        for question in range(2, 5):
            main.click(*NEXT_QUESTION)
            main.wait_for({"编辑框1": "第1章第%d句" % question, "状态条": "第 %d 题" % question})
        main.click(*NEXT_CHAPTER)
        main.wait_for({"编辑框1": "第2章第1句", "标签3": "当前第 2 章，共 5 道题目"})
        self.close()
        settings = self.trainer.read("log.ini")
        self.assertIn(b"section=2\r\n", settings)
        self.assertIn(b"topic=1\r\n", settings)

        main = self.trainer.open(self.desktop)
        self.assertEqual(main.read("编辑框1", "标签3", "状态条", "组合框1"),
                         ["第2章第1句", "当前第 2 章，共 5 道题目", "已获取题目", "第 1 题"])
        main.click(*NEXT_QUESTION)
        main.wait_for({"编辑框1": "第2章第2句", "状态条": "第 2 题"})
        self.close()
        settings = self.trainer.read("log.ini")
        self.assertIn(b"section=2\r\n", settings)
        self.assertIn(b"topic=2\r\n", settings)


if __name__ == "__main__":
    unittest.main()
