"""Where and how the program is installed: folder names, file modes and names, what it loads."""

import os
import shutil
import unittest

from desktop import Desktop, Trainer, ANSWER_BOX, NEXT_QUESTION, SUBMIT, poll, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
ERROR_SOUND = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Error_voice", "1.wav")
ANSWERS = ["I am a student.", "Good morning.", "See you.", "Thank you."]
PROMPTS = ["我是一名学生。", "早上好。", "再见。", "谢谢你。"]
NOBODY = 65534


class InstallationFolder(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())

    def start_resume_and_store(self, folder):
        trainer = self.enterContext(Trainer(EXECUTABLE, folder=folder))
        trainer.write_chapter(1, ANSWERS, PROMPTS)
        trainer.write_settings(valid_settings(topic="1"))
        before = trainer.read("log.ini")
        main = trainer.open(self.desktop)
        self.assertEqual(main.read("状态条", "编辑框1"), ["已获取题目", "我是一名学生。"])
        main.click(*NEXT_QUESTION)
        main.wait_for({"状态条": "第 2 题"})
        self.desktop.close("Venlorin")
        self.assertEqual(trainer.wait(), 0)
        self.assertEqual(trainer.read("log.ini"), before.replace(b"topic=1\r\n", b"topic=2\r\n"))

    def test_folder_name_with_a_backslash_as_second_gbk_byte(self):
        self.start_resume_and_store("课文淺")  # 淺 is 9C 5C in GBK

    def test_folder_name_outside_gbk(self):
        self.start_resume_and_store("Bjørn")


class ChapterFiles(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_settings(valid_settings(topic="1"))

    def test_chapter_files_named_in_lower_case_are_found(self):
        self.trainer.write_chapter(1, ANSWERS, PROMPTS, names=("txt1.txt", "txt2.txt"))
        main = self.trainer.open(self.desktop)
        self.assertEqual(main.read("状态条", "编辑框1", "标签3"), ["已获取题目", "我是一名学生。", "当前第 1 章，共 4 道题目"])
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def test_a_read_only_chapter_is_learnt_from_by_an_ordinary_user(self):
        self.trainer.write_chapter(1, ANSWERS, PROMPTS)
        # The user's own installation and settings, and a chapter that user may only read. Root may
        # write to any file, so only an ordinary user meets the fault.
        os.chown(self.trainer.folder, NOBODY, NOBODY)
        os.chown(self.trainer.path("log.ini"), NOBODY, NOBODY)
        os.chmod(self.trainer.path("log.ini"), 0o644)
        for name in ("TXT1.TXT", "TXT2.TXT"):
            os.chmod(self.trainer.path("res/section1/" + name), 0o444)
        os.chmod(self.trainer.path("res/section1"), 0o555)
        os.chmod(self.trainer.path("res"), 0o755)
        # That user cannot reach root's accessibility bus: its controls stay unread.
        main = self.trainer.open(self.desktop, user=NOBODY)
        main.click(*NEXT_QUESTION)
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertIn(b"topic=2\r\n", self.trainer.read("log.ini"))


class FirstActivation(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop(focus_new=False))
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ANSWERS, PROMPTS)

    def test_closing_before_the_first_activation_keeps_the_stored_position(self):
        self.trainer.write_settings(valid_settings(topic="3"))
        before = self.trainer.read("log.ini")
        self.trainer.start(self.desktop)
        window = self.desktop.wait_for_window("Venlorin")
        # Managed by the window manager, which then leaves it inactive.
        wait_until(lambda: "Venlorin" in self.desktop.windows(), 10, "the window manager did not take the window")
        self.assertIsNone(poll(lambda: self.desktop.active_window() == window, 1.0), "the main window was activated")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertEqual(self.trainer.read("log.ini"), before, "the stored position changed")


class Sound(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ANSWERS, PROMPTS)
        self.trainer.write_settings(valid_settings(extra="play=true\r\nbeep=custom\r\n"))
        os.makedirs(self.trainer.path("Error_voice"))
        shutil.copy(ERROR_SOUND, self.trainer.path("Error_voice/1.wav"))

    def test_the_sound_library_is_loaded_at_the_first_sound(self):
        main = self.trainer.open(self.desktop)
        # libSDL2 names libSDL2_mixer too.
        self.assertEqual(self.trainer.mapped("libSDL2"), [], "a sound library is loaded before any sound")
        main.click(*ANSWER_BOX)
        self.desktop.type("I am a teacher.")
        main.wait_for({"编辑框3": "I am a teacher."})
        main.click(*SUBMIT)
        box = self.desktop.wait_for_window("信息：")
        self.desktop.wait_for_text("对不起，答案错误，请再仔细思考一下！")
        wait_until(lambda: self.trainer.mapped("libSDL2_mixer"), 10, "the sound library was not loaded for the sound")
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("信息：")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)


if __name__ == "__main__":
    unittest.main()
