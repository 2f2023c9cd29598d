"""The glossary through the real program and the real dictionary the build made: a word of the
answer shown, clicked, opens its entry and goes into the new-words book, and the demo chapter's word
list, all read here through the accessibility bus."""

import os
import unittest

from desktop import Desktop, Trainer, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
DEMO_CHAPTER = os.path.join(os.path.dirname(__file__), "..", "..", "data", "res", "section1")
SCREENSHOTS = os.environ.get("VENLORIN_SCREENSHOTS")
REVEAL = (9, 184, 81, 40)
# The start of the expected sentence: its first word.
FIRST_WORD = (112, 182, 30, 24)


class Glossary(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["Children like apples."], ["孩子们喜欢苹果。"])
        self.trainer.write_settings(valid_settings())

    def shown_containing(self, part):
        texts = [t for t in self.desktop.shown_texts() if part in t]
        return texts[0] if texts else None

    def test_a_word_of_the_answer_shown_opens_its_entry_with_the_word_it_is_a_form_of(self):
        main = self.trainer.open(self.desktop)
        main.click(*FIRST_WORD)
        self.assertIsNone(self.shown_containing("原形"), "nothing is looked up before the answer is shown")
        main.click(*REVEAL)
        main.wait_for({"编辑框2": "Children like apples."})
        main.click(*FIRST_WORD)
        lines = wait_until(lambda: self.shown_containing("原形：child"), 10,
                           lambda: "the glossary's popup did not show: %s" % sorted(self.desktop.shown_texts()))
        self.assertIn("pl. 孩子, 孩子们", lines)
        self.assertIn("考试：中考、高考、雅思", lines)
        self.assertIn("children  /'tʃildrәn/", self.desktop.shown_texts())
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            x, y, _, _ = self.desktop.geometry(main.window)
            self.desktop.run("import", "-window", "root", "-crop", "660x430+%d+%d" % (x, y),
                             os.path.join(SCREENSHOTS, "glossary-popup.png"))
        self.desktop.click(*self.desktop.centre_of("加入生词本", ("push button",)))
        self.desktop.wait_for_text("已加入生词本")
        self.desktop.key(main.window, "Escape")

        main.choose("学习", "生词本")
        book = self.desktop.wait_for_window("生词本")
        self.desktop.wait_for_text("生词本里有 1 个词")
        for cell in ("children", "pl. 孩子, 孩子们", "Children like apples."):
            self.assertIn(cell, self.desktop.shown_texts())
        if SCREENSHOTS:
            self.desktop.screenshot(book, os.path.join(SCREENSHOTS, "new-words.png"))
        self.desktop.close("生词本")
        self.desktop.wait_gone("生词本")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def test_the_demo_chapters_word_list_gives_each_word_with_its_meaning_and_exams(self):
        for name in ("TXT1.TXT", "TXT2.TXT"):
            with open(os.path.join(DEMO_CHAPTER, name), "rb") as demo:
                self.trainer.write("res/section1/" + name, demo.read())
        main = self.trainer.open(self.desktop)
        main.choose("学习", "本章词汇")
        window = self.desktop.wait_for_window("本章词汇")
        line = wait_until(lambda: self.shown_containing("个词（变形算在原形下）"), 10, "no word list")
        self.assertRegex(line, r"^本章 \d+ 个词")
        texts = self.desktop.shown_texts()
        for cell in ("student", "teacher", "n. 学生, 研究者, 学者", "中考 高考 雅思"):
            self.assertIn(cell, texts)
        if SCREENSHOTS:
            self.desktop.screenshot(window, os.path.join(SCREENSHOTS, "word-list.png"))
        self.desktop.close("本章词汇")
        self.desktop.wait_gone("本章词汇")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)


if __name__ == "__main__":
    unittest.main()
