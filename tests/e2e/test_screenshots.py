"""Pictures of every window, under each skin, for a person to look at: saved in build/screenshots."""

import os
import subprocess
import unittest

from desktop import Desktop, Trainer, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
FOLDER = os.environ.get("VENLORIN_SCREENSHOTS") or os.path.join(
    os.path.dirname(os.path.dirname(EXECUTABLE)), "screenshots")
SKINS = {"1": "vista", "2": "silver", "3": "none"}
MENU_ITEMS = {"speech": 1, "settings": 2, "hotkeys": 3, "about": 4}
WINDOW_TITLES = {"speech": "关于语音合成：", "settings": "个人设置：", "hotkeys": "注册热键：", "about": "关于作者："}


class Screenshots(unittest.TestCase):
    def setUp(self):
        os.makedirs(FOLDER, exist_ok=True)
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["I am a student.", "Good morning."], ["我是一名学生。", "早上好。"])
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "skn")
        for name in os.listdir(source):
            with open(os.path.join(source, name), "rb") as skin:
                self.trainer.write(os.path.join("skn", name), skin.read())

    def save(self, window, name):
        path = os.path.join(FOLDER, name + ".png")
        if os.path.exists(path):
            os.remove(path)
        self.desktop.screenshot(window, path)
        self.assertTrue(os.path.exists(path), "no screenshot " + name)
        colours = subprocess.run(["identify", "-format", "%k", path], capture_output=True, text=True).stdout
        self.assertGreater(int(colours or 0), 16, "the screenshot %s is nearly blank" % name)

    def open_from_menu(self, main, item):
        main.click_menu(MENU_ITEMS[item])
        return self.desktop.wait_for_window(WINDOW_TITLES[item])

    def test_the_main_window_under_each_skin_and_with_none(self):
        for code, name in SKINS.items():
            with self.subTest(skin=name):
                self.trainer.write_settings(valid_settings().replace("skn=0", "skn=" + code))
                main = self.trainer.open(self.desktop)
                self.save(main.window, "main-" + name)
                self.desktop.close("Venlorin")
                self.assertEqual(self.trainer.wait(), 0)

    def test_the_default_skin_chosen_in_the_settings_and_the_secondary_windows(self):
        self.trainer.write_settings(valid_settings().replace("skn=0", "skn=2"))
        main = self.trainer.open(self.desktop)
        settings = self.open_from_menu(main, "settings")
        x, y, _, _ = self.desktop.geometry(settings)
        self.desktop.open_popup(x + 80 + 80, y + 32 + 10)  # the skin list
        self.desktop.run("xdotool", "key", "Home", "Return")
        wait_until(lambda: b"skn=0\r\n" in self.trainer.read("log.ini"), 10, "the default skin was not chosen")
        self.save(settings, "settings-default")
        self.desktop.close(WINDOW_TITLES["settings"])
        self.desktop.wait_gone(WINDOW_TITLES["settings"])
        self.save(main.window, "main-default")
        for item in ("speech", "hotkeys", "about"):
            window = self.open_from_menu(main, item)
            self.save(window, item + "-default")
            self.desktop.close(WINDOW_TITLES[item])
            self.desktop.wait_gone(WINDOW_TITLES[item])
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)


if __name__ == "__main__":
    unittest.main()
