"""The two system-wide hotkeys, pressed as real keys on the X server: they act while the main window
is in front, whatever the lock keys, and a combination another program holds is reported."""

import os
import subprocess
import time
import unittest

from desktop import Desktop, Trainer, ANSWER_BOX, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
KEY_GRABBER = os.environ["VENLORIN_KEY_GRABBER"]
CONTROL_MASK = 0x4
REFUSED = "热键注册失败！可能是因为此热键已被其它程序注册！"
CONGRATULATION = "恭喜你，答案正确，你又进步了哦！是否要进入下一题？"


def hotkey_settings(reading="1/82", submit="1/83"):
    """Ctrl+R reads aloud and Ctrl+S submits, unless told otherwise."""
    settings = valid_settings()
    settings = settings[:settings.index("[reading]")]
    sections = ""
    for name, combination in (("reading", reading), ("submit", submit)):
        function, main = combination.split("/")
        sections += "[%s]\r\nfunction=%s\r\nmain=%s\r\n" % (name, function, main)
    return settings + sections


class Hotkeys(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["I am a student.", "Good morning."], ["我是一名学生。", "早上好。"])

    def press(self, *keys):
        """Keys pressed on the desktop, to whatever window is in front."""
        self.desktop.run("xdotool", "key", *keys)

    def type_answer(self, main, text):
        main.click(*ANSWER_BOX)
        self.desktop.type(text)
        main.wait_for({"编辑框3": text})

    def assert_no_window(self, title, seconds=2.0):
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.assertNotIn(title, self.desktop.windows())
            time.sleep(0.2)

    def lock_state(self):
        return self.desktop.run("xset", "q").stdout

    def test_submit_hotkey_congratulates_a_correct_answer_with_or_without_num_lock(self):
        self.trainer.write_settings(hotkey_settings())
        main = self.trainer.open(self.desktop)
        self.type_answer(main, "I am a student.")
        self.press("ctrl+s")
        box = self.desktop.wait_for_window("消息")
        self.desktop.wait_for_text(CONGRATULATION)
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("消息")
        main.wait_for({"编辑框1": "早上好。", "编辑框3": ""})

        self.press("Num_Lock")
        self.assertIn("Num Lock:    on", self.lock_state())
        self.type_answer(main, "good morning.")
        self.press("ctrl+s")
        box = self.desktop.wait_for_window("消息")
        finished = "恭喜你已学完本章！\r\n本章 2 题，练习 2 题，一次答对 2 题（100%），0 题记入错题本"
        wait_until(lambda: any(text.replace("\r\n", "\n") == finished.replace("\r\n", "\n")
                               for text in self.desktop.shown_texts()), 10,
                   lambda: "no summary of the chapter; shown: %s" % sorted(self.desktop.shown_texts()))
        self.desktop.key(box, "Return")
        self.desktop.wait_gone("消息")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def test_hotkeys_do_nothing_while_another_window_is_in_front(self):
        self.trainer.write_settings(hotkey_settings())
        main = self.trainer.open(self.desktop)
        self.type_answer(main, "I am a student.")
        main.click_menu(2)
        self.desktop.wait_for_window("个人设置：")
        self.press("ctrl+s")
        self.assert_no_window("消息")
        self.desktop.close("个人设置：")
        self.desktop.wait_gone("个人设置：")
        self.assertEqual(main.read("编辑框3"), "I am a student.")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def test_a_combination_held_by_another_program_is_reported_at_start(self):
        self.trainer.write_settings(hotkey_settings())
        grabber = subprocess.Popen([KEY_GRABBER, str(ord("r")), str(CONTROL_MASK)], env=self.desktop.env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(grabber.wait, 10)
        self.addCleanup(grabber.stdout.close)
        self.addCleanup(grabber.stdin.close)
        self.assertEqual(grabber.stdout.readline().strip(), "grabbed")
        self.trainer.start(self.desktop)
        box_title = "朗读语音"
        box = self.desktop.wait_for_window(box_title)
        self.desktop.wait_for_text(REFUSED)
        self.desktop.key(box, "Return")
        self.desktop.wait_gone(box_title)
        main = self.trainer.main_window(self.desktop)
        self.assertEqual(self.desktop.windows().count("提交答案"), 0)
        self.type_answer(main, "I am a student.")
        self.press("ctrl+s")
        self.desktop.wait_for_window("消息")
        self.desktop.wait_for_text(CONGRATULATION)

    def test_both_on_one_combination_reports_submit_and_reads_aloud(self):
        self.trainer.write_settings(hotkey_settings(reading="1/82", submit="1/82"))
        self.trainer.start(self.desktop)
        box_title = "提交答案"
        box = self.desktop.wait_for_window(box_title)
        self.desktop.wait_for_text(REFUSED)
        self.desktop.key(box, "Return")
        self.desktop.wait_gone(box_title)
        main = self.trainer.main_window(self.desktop)
        self.type_answer(main, "I am a student.")
        self.press("ctrl+r")
        main.wait_for({"状态条": "本章没有MP3资源"})
        self.assert_no_window("消息")


if __name__ == "__main__":
    unittest.main()
