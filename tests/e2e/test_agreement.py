"""The user agreement at the first start on a computer, through the real program."""

import os
import unittest

from desktop import Desktop, Trainer, agreement_marker, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
TITLE = "首次使用本软件，请仔细阅读用户协议："
ACCEPT = (8, 312, 96, 24)
NEXT = (336, 336, 72, 24)
QUIT = (448, 336, 72, 24)


class Agreement(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop(agreed=False))
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["I am a student."], ["我是一名学生。"])
        self.trainer.write_settings(valid_settings())
        self.marker = agreement_marker(self.desktop.config)

    def click(self, window, place):
        x, y, _, _ = self.desktop.geometry(window)
        left, top, width, height = place
        self.desktop.click(x + left + width // 2, y + top + height // 2)

    def test_accepting_writes_the_marker_and_the_next_start_goes_straight_to_the_main_window(self):
        self.trainer.start(self.desktop)
        window = self.desktop.wait_for_window(TITLE)
        self.assertEqual(self.desktop.shown_windows("Venlorin"), [], "the main window came before the agreement")
        self.assertIn("我接受此协议", self.desktop.shown_texts())
        self.click(window, ACCEPT)
        self.click(window, NEXT)
        self.desktop.wait_gone(TITLE)
        wait_until(lambda: os.path.exists(self.marker), 10, "the marker was not written")
        self.desktop.wait_for_window("Venlorin")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

        main = self.trainer.open(self.desktop)
        self.assertEqual(main.read("编辑框1"), "我是一名学生。")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def test_quitting_ends_the_program_writing_nothing(self):
        before = self.trainer.read("log.ini")
        self.trainer.start(self.desktop)
        window = self.desktop.wait_for_window(TITLE)
        self.click(window, QUIT)
        self.assertEqual(self.trainer.wait(), 0)
        self.assertFalse(os.path.exists(self.marker))
        self.assertEqual(self.trainer.read("log.ini"), before)
        self.assertEqual(self.desktop.shown_windows("Venlorin"), [])


if __name__ == "__main__":
    unittest.main()
