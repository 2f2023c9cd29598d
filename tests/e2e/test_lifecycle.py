"""The program's start and end, run for real on a virtual desktop."""

import os
import signal
import subprocess
import unittest

from desktop import NEXT_CHAPTER, Desktop, Trainer, poll, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
NEXT_QUESTION = (242, 256, 62, 32)


class Lifecycle(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["I am a student.", "Good morning."], ["我是一名学生。", "早上好。"])

    def test_missing_settings_file_shows_the_error_and_ends_with_0(self):
        self.trainer.start(self.desktop)
        box = self.desktop.wait_for_window("信息：")
        self.assertIsNone(poll(lambda: self.desktop.shown_windows("Venlorin"), 0.5), "the main window opened")
        self.desktop.wait_for_text("缺少配置文件log.ini，程序无法继续运行！")
        self.desktop.key(box, "Return")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertFalse(os.path.exists(self.trainer.path("log.ini")))

    def test_missing_or_marked_required_key_shows_the_read_failure(self):
        for broken in ("skn=0\r\n", "skn=假\r\n"):
            with self.subTest(broken=broken):
                settings = valid_settings().replace("skn=0\r\n", "" if broken == "skn=0\r\n" else broken)
                self.trainer.write_settings(settings)
                before = self.trainer.read("log.ini")
                self.trainer.start(self.desktop)
                box = self.desktop.wait_for_window("信息：")
                self.desktop.wait_for_text("读取配置信息失败！")
                self.desktop.key(box, "Return")
                self.assertEqual(self.trainer.wait(), 0)
                self.assertEqual(self.trainer.read("log.ini"), before)

    def test_close_box_stores_the_position_and_keeps_every_other_line(self):
        self.trainer.write_settings(valid_settings(topic="1", extra="video=false\r\n"))
        before = self.trainer.read("log.ini")
        main = self.trainer.open(self.desktop)
        main.click(*NEXT_QUESTION)
        main.wait_for({"状态条": "第 2 题"})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertEqual(self.trainer.read("log.ini"), before.replace(b"topic=1\r\n", b"topic=2\r\n"))

    def test_a_logout_or_a_kill_stores_the_position_as_the_close_box_does(self):
        self.trainer.write_settings(valid_settings(topic="1", extra="video=false\r\n"))
        before = self.trainer.read("log.ini")
        for signal_number in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=signal_number.name):
                main = self.trainer.open(self.desktop)
                main.click(*NEXT_QUESTION)
                main.wait_for({"状态条": "第 2 题"})
                self.trainer.process.send_signal(signal_number)
                self.assertEqual(self.trainer.wait(), 0)
                self.assertEqual(self.trainer.read("log.ini"), before.replace(b"topic=1\r\n", b"topic=2\r\n"))
                self.trainer.write("log.ini", before)

    def test_nothing_is_written_when_the_position_is_not_to_be_stored(self):
        self.trainer.write_settings(valid_settings(log="0"))
        before = self.trainer.read("log.ini")
        main = self.trainer.open(self.desktop)
        main.click(*NEXT_QUESTION)
        main.wait_for({"状态条": "第 2 题"})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)
        self.assertEqual(self.trainer.read("log.ini"), before)


    def test_typing_at_once_fills_the_answer_box_at_the_start_and_after_a_chapter_change(self):
        self.trainer.write_chapter(2, ["See you."], ["再见。"])
        self.trainer.write_settings(valid_settings())
        main = self.trainer.open(self.desktop)
        self.desktop.type("I am")
        main.wait_for({"编辑框3": "I am", "编辑框1": "我是一名学生。"})
        main.click(*NEXT_CHAPTER)
        main.wait_for({"编辑框1": "再见。"})
        self.desktop.type("See")
        main.wait_for({"编辑框3": "See"})

    def second_start(self):
        return subprocess.run([self.trainer.executable], env=self.desktop.env, cwd="/", capture_output=True,
                              timeout=60)

    def test_a_second_start_brings_the_first_to_the_front_and_ends_quietly(self):
        self.trainer.write_settings(valid_settings())
        main = self.trainer.open(self.desktop)
        self.desktop.run("xdotool", "windowminimize", "--sync", main.window)
        wait_until(lambda: self.desktop.active_window() != main.window, 10, "the main window stayed active")
        second = self.second_start()
        self.assertEqual(second.returncode, 0, second.stderr)
        wait_until(lambda: self.desktop.active_window() == main.window, 10,
                   lambda: "the running trainer did not come to the front; windows: %s" % self.desktop.windows())
        self.assertEqual(self.desktop.windows(), ["Venlorin"], "the second start showed a window")
        self.assertIsNone(self.trainer.process.poll(), "the first trainer ended")

    def test_a_second_start_that_gets_no_answer_says_the_trainer_runs(self):
        self.trainer.write_settings(valid_settings())
        self.trainer.open(self.desktop)
        self.trainer.process.send_signal(signal.SIGSTOP)
        try:
            second = subprocess.Popen([self.trainer.executable], env=self.desktop.env, cwd="/",
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            box = self.desktop.wait_for_window("信息：", timeout=30)
        finally:
            # The first answers the accessibility bus again, so the box can be read.
            self.trainer.process.send_signal(signal.SIGCONT)
        self.desktop.wait_for_text("Venlorin 已在运行")
        self.desktop.key(box, "Return")
        self.assertEqual(second.wait(30), 0)
        self.assertIsNone(self.trainer.process.poll(), "the first trainer ended")

if __name__ == "__main__":
    unittest.main()
