"""Qt's own texts in the program's language: the file dialog Qt makes is in Chinese on a desktop whose
language Qt has no texts for."""

import os
import unittest

from desktop import Desktop, Trainer, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
DIALOG = "选择句子文件：一个文件，或英文、中文两个文件"


class Language(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["See you."], ["再见。"])
        self.trainer.write_settings(valid_settings())

    def test_the_file_dialog_speaks_chinese_under_an_english_locale(self):
        desktop_env = dict(self.desktop.env)
        self.desktop.env.update(LANG="en_US.UTF-8", LANGUAGE="en_US", LC_ALL="en_US.UTF-8")
        self.trainer.start(self.desktop)
        # Only the trainer speaks English: the tools that drive it keep the desktop's language.
        self.desktop.env = desktop_env
        main = self.trainer.main_window(self.desktop)
        main.choose("学习", "导入句子…")
        # Its title is set in the trainer's language settings: the window manager's list names it.
        wait_until(lambda: DIALOG in self.desktop.windows(), 15, lambda: "no dialog; windows: %s" % self.desktop.windows())
        for chinese in ("查找范围：", "取消"):
            self.desktop.wait_for_text(chinese)
        shown = self.desktop.shown_texts()
        for english in ("Look in:", "Cancel", "&Open", "Open", "File name:"):
            self.assertNotIn(english, shown)
        self.desktop.run("xdotool", "key", "Escape")
        wait_until(lambda: DIALOG not in self.desktop.windows(), 10, "the dialog stayed")


if __name__ == "__main__":
    unittest.main()
