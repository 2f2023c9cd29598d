"""Importing the learner's own sentences, each format both ways: with venlorin-import, and through
学习 → 导入句子… (a file dialog, then a look at the pairs before anything is written). Both make the
same chapter, and the trainer goes on to it and checks its answers."""

import filecmp
import os
import shutil
import subprocess
import time
import unittest

from desktop import ANSWER_BOX, SUBMIT, Desktop, Trainer, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
IMPORT = os.environ["VENLORIN_IMPORT"]
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "import", "fixtures")
DIALOG = "选择句子文件：一个文件，或英文、中文两个文件"

# The files, as the menu's dialog is given them (two files in either order); the pairs found; the
# first pair; what the command needs besides the files.
FORMATS = [
    ("tsv", ["words.tsv"], 3, ("I like apples.", "我喜欢苹果。")),
    ("csv", ["words.csv"], 4, ("I like apples.", "我喜欢苹果。")),
    ("json", ["words.json"], 2, ("I like apples.", "我喜欢苹果。")),
    ("bilingual srt", ["bilingual.srt"], 2, ("I like apples.", "我喜欢苹果。")),
    ("srt pair, Chinese picked first", ["chinese.srt", "english.srt"], 2, ("I like apples.", "我喜欢苹果。")),
    ("text pair, Chinese picked first", ["chinese.txt", "english.txt"], 2, ("I like apples.", "我喜欢苹果。")),
]


def fixture(name):
    return os.path.abspath(os.path.join(FIXTURES, name))


def english_first(files):
    return sorted(files, key=lambda name: not name.startswith("english"))


class Import(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["See you."], ["再见。"])

    def import_by_command(self, files):
        # The command wants the English file first.
        made = subprocess.run([IMPORT, "--folder", self.trainer.folder] + [fixture(f) for f in english_first(files)],
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
        self.assertIn("Chapter 2:", made.stdout)

    def import_by_menu(self, main, files):
        main.choose("学习", "导入句子…")
        dialog = self.desktop.wait_for_window(DIALOG)
        # The dialog's file name box has the focus; several names go in quotes.
        paths = [fixture(f) for f in files]
        names = " ".join('"%s"' % p for p in paths) if len(paths) == 2 else paths[0]
        for _ in range(3):
            self.desktop.type(names)
            # A busy machine can lose a typed key; the name box is read back before it is used.
            if self.name_box_says(names):
                break
            self.desktop.key(dialog, "ctrl+a", "BackSpace")
        self.desktop.key(dialog, "Return")
        try:
            self.desktop.wait_gone(DIALOG, 3)
        except AssertionError:
            # The name box's list of completions, when it popped up in time, takes the first Return
            # (it completes the name to itself); the second opens the file.
            self.desktop.key(dialog, "Return")
            self.desktop.wait_gone(DIALOG)

    def name_box_says(self, names):
        try:
            wait_until(lambda: any(e.get("text") == names for e in self.desktop.accessible() or []), 5, "")
            return True
        except AssertionError:
            return False

    def test_each_format_makes_the_same_chapter_by_command_and_by_menu(self):
        for name, files, pairs, (answer, prompt) in FORMATS:
            with self.subTest(format=name):
                try:
                    for chapter in (2, 3):
                        shutil.rmtree(self.trainer.path("res/section%d" % chapter), ignore_errors=True)
                    self.trainer.write_settings(valid_settings())
                    self.import_by_command(files)
                    main = self.trainer.open(self.desktop)
                    self.import_by_menu(main, files)
                    self.desktop.wait_for_text("%s：找到 %d 对句子，将写入第 3 章（%s，GBK 编码）" % (
                        " 和 ".join(english_first(files)), pairs,
                        self.trainer.path("res/section3")))
                    self.assertFalse(os.path.exists(self.trainer.path("res/section3")), "written before 导入")
                    os.makedirs(os.environ["VENLORIN_SCREENSHOTS"], exist_ok=True)
                    self.desktop.screenshot(self.desktop.wait_for_window("导入句子"), os.path.join(
                        os.environ["VENLORIN_SCREENSHOTS"], "import-%s.png" % name.split(",")[0].replace(" ", "-")))
                    self.desktop.click(*self.desktop.centre_of("导入", ("push button",)))
                    box = self.desktop.wait_for_window("导入句子")
                    self.desktop.wait_for_text("已导入为第 3 章，共 %d 句。\n现在就学习这一章吗？" % pairs)
                    self.desktop.key(box, "Return")
                    main.wait_for({"编辑框1": prompt, "标签3": "当前第 3 章，共 %d 道题目" % pairs})
                    for text in ("TXT1.TXT", "TXT2.TXT"):
                        self.assertTrue(filecmp.cmp(self.trainer.path("res/section2/" + text),
                                                    self.trainer.path("res/section3/" + text), shallow=False), text)

                    main.click(*ANSWER_BOX)
                    self.desktop.type(answer)
                    main.click(*SUBMIT)
                    box = self.desktop.wait_for_window("消息")
                    self.desktop.wait_for_text("恭喜你，答案正确，你又进步了哦！是否要进入下一题？")
                    self.desktop.key(box, "Escape")
                    self.desktop.close("Venlorin")
                    self.assertEqual(self.trainer.wait(), 0)
                finally:
                    # A subtest that fails ends its trainer, so that the next starts with no window left over.
                    self.trainer.stop()

    def test_a_column_of_other_answers_becomes_the_chapters_also_txt(self):
        words = self.trainer.path("words with also.tsv")
        with open(words, "w", encoding="utf-8") as f:
            f.write("english\tchinese\talso\n"
                    "I like apples.\t我喜欢苹果。\tI love apples. | i like apples.|I like apples!\n"
                    "She has two cats.\t她有两只猫。\t\n"
                    "Yes, I do.\t是的，我会。\tYes.\n")
        made = subprocess.run([IMPORT, "--folder", self.trainer.folder, words], capture_output=True, text=True,
                              timeout=120)
        self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
        self.assertIn("2 pairs accept other answers too (ALSO.TXT).", made.stdout)
        # Line for line with the sentences; the one that differs from its sentence only in letter case is left out.
        self.assertEqual(self.trainer.read("res/section2/ALSO.TXT"),
                         b"I love apples. | I like apples!\r\n\r\nYes.\r\n")
        self.assertEqual(self.trainer.read("res/section2/TXT1.TXT"),
                         b"I like apples.\r\nShe has two cats.\r\nYes, I do.\r\n")

    def test_a_file_that_gives_no_chapter_is_explained_and_nothing_is_written(self):
        self.trainer.write_settings(valid_settings())
        broken = self.trainer.path("broken.csv")
        with open(broken, "w", encoding="utf-8") as f:
            f.write('english,chinese\nI like apples.,我喜欢苹果。\n"She has two cats.,她有两只猫。\n')
        only_english = self.trainer.path("only english.json")
        with open(only_english, "w", encoding="utf-8") as f:
            f.write('[{"english": "I like apples.", "chinese": ""}]')
        main = self.trainer.open(self.desktop)

        self.import_by_menu(main, [broken])
        box = self.desktop.wait_for_window("导入句子")
        message = wait_until(lambda: next((t for t in self.desktop.shown_texts() if "格式有误" in t), None), 10,
                             "no message on the malformed file")
        # In the program's language, what is wrong as well as where.
        self.assertEqual(message, "broken.csv 第 3 行 格式有误：从这一行开始的带引号的字段没有结束（缺少一个 \"）")
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("导入句子")

        # Nothing found: the window shows why, and 导入 cannot be pressed.
        self.import_by_menu(main, [only_english])
        self.desktop.wait_for_text("only english.json 中没有找到句子对，无法导入")
        self.desktop.wait_for_text("有一边是空的")
        [import_button] = [e for e in self.desktop.accessible() if e["name"] == "导入" and e["role"] == "push button"]
        self.assertFalse(import_button["enabled"])
        self.desktop.close("导入句子")
        self.desktop.wait_gone("导入句子")
        self.assertEqual(sorted(os.listdir(self.trainer.path("res"))), ["section1"])
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def current_cells(self):
        """The texts of the cells the program's tables have as their current one."""
        return [e["name"] for e in self.desktop.accessible() or [] if e["role"] == "table cell" and e["focused"]]

    def test_the_preview_closes_with_esc_and_letters_typed_do_not_move_its_table(self):
        self.trainer.write_settings(valid_settings())
        main = self.trainer.open(self.desktop)
        self.import_by_menu(main, ["words.tsv"])
        preview = self.desktop.wait_for_window("导入句子")
        self.desktop.click(*self.desktop.centre_of("I like apples.", ("table cell",)))
        wait_until(lambda: self.current_cells() == ["I like apples."], 10, "the clicked cell is not the current one")
        # A search by the first letters would go to "She has two cats." or "Yes, I do.".
        self.desktop.type("she")
        self.desktop.type("yes")
        # The arrow keys still move, from where the learner left the table: once that is shown, every
        # letter before has been handled.
        self.desktop.key(preview, "Down")
        wait_until(lambda: self.current_cells() == ["She has two cats."], 10,
                   lambda: "after the letters and Down, the current cell is %s" % self.current_cells())

        self.desktop.key(preview, "Escape")
        self.desktop.wait_gone("导入句子")
        self.assertEqual(sorted(os.listdir(self.trainer.path("res"))), ["section1"])
        main.wait_for({"编辑框1": "再见。"})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def test_bytes_that_are_no_text_are_read_as_replacement_characters_when_the_learner_chooses(self):
        self.trainer.write_settings(valid_settings())
        broken = self.trainer.path("broken.tsv")
        with open(broken, "wb") as f:
            # A GBK file with a broken character before CR LF on line 1 and a byte GBK never uses on line 3.
            f.write("I like apples.\t我喜欢苹".encode("gbk") + b"\xb9\r\n" + "She has two cats.\t她有两只猫。\r\n"
                    .encode("gbk") + b"Yes\xff, I do.\t" + "是的。\r\n".encode("gbk"))
        question = ("broken.tsv 第 1、3 行：不是 UTF-8 或 GBK 文本（UTF-16 文件须带 BOM）。\n"
                    "要把其中无法识别的字节读作 �，其余照常导入吗？")
        main = self.trainer.open(self.desktop)

        # 否: nothing is read on, and nothing written.
        self.import_by_menu(main, [broken])
        box = self.desktop.wait_for_window("导入句子")
        self.desktop.wait_for_text(question)
        self.desktop.key(box, "Escape")
        self.desktop.wait_gone("导入句子")
        time.sleep(1)
        self.assertEqual(self.desktop.shown_windows("导入句子"), [], "a preview after 否")

        # 是: the preview shows the pairs with a � for each bad sequence, and 导入 writes them.
        self.import_by_menu(main, [broken])
        box = self.desktop.wait_for_window("导入句子")
        self.desktop.wait_for_text(question)
        self.desktop.key(box, "Return")
        self.desktop.wait_for_text("broken.tsv：找到 3 对句子，将写入第 2 章（%s，带 BOM 的 UTF-8 编码）"
                                   % self.trainer.path("res/section2"))
        self.desktop.wait_for_text("我喜欢苹�")
        self.desktop.click(*self.desktop.centre_of("导入", ("push button",)))
        box = self.desktop.wait_for_window("导入句子")
        self.desktop.wait_for_text("已导入为第 2 章，共 3 句。\n现在就学习这一章吗？")
        self.desktop.key(box, "Return")
        main.wait_for({"编辑框1": "我喜欢苹�", "标签3": "当前第 2 章，共 3 道题目"})
        for name, lines in (("TXT1.TXT", ["I like apples.", "She has two cats.", "Yes�, I do."]),
                            ("TXT2.TXT", ["我喜欢苹�", "她有两只猫。", "是的。"])):
            self.assertEqual(self.trainer.read("res/section2/" + name),
                             ("\ufeff" + "".join(line + "\r\n" for line in lines)).encode("utf-8"), name)
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
