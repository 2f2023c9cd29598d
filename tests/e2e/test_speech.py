"""Reading aloud with real clicks on 朗 读: a chapter's recordings made by venlorin-record, a chapter
or a question without one, and speech synthesis into voice_synthesis/tem.wav."""

import os
import subprocess
import unittest

from desktop import Desktop, Trainer, NEXT_CHAPTER, READ_ALOUD, valid_settings, wait_until

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
RECORD = os.environ["VENLORIN_RECORD"]
class ReadAloud(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ["Nice to meet you.", "Good morning."], ["很高兴见到你。", "早上好。"])
        self.trainer.write_chapter(2, ["See you later."], ["回头见。"])

    @staticmethod
    def read_log(path):
        """What the sound back end wrote to VENLORIN_SOUND_LOG so far."""
        try:
            with open(path, encoding="utf-8") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def sound_module_loaded(self):
        # The sound back end is opened on the first sound the trainer plays, never before.
        return self.trainer.mapped("libvenlorin_sound")

    def test_the_recording_is_played_and_a_missing_one_is_reported(self):
        made = subprocess.run([RECORD, "--folder", self.trainer.folder, "1"], capture_output=True, text=True,
                              timeout=300)
        self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
        self.assertTrue(os.path.isfile(self.trainer.path("res/section1_Music/split_1.mp3")))
        self.trainer.write_settings(valid_settings(extra="video=false\r\n"))
        sound_log = os.path.join(self.trainer.root, "sound.log")
        self.desktop.env["VENLORIN_SOUND_LOG"] = sound_log
        main = self.trainer.open(self.desktop)
        status = main.read("状态条")
        self.assertEqual(self.sound_module_loaded(), [])
        main.click(*READ_ALOUD)
        recording = self.trainer.path("res/section1_Music/split_1.mp3")
        wait_until(lambda: "mp3 %s playing" % recording in self.read_log(sound_log), 10,
                   lambda: "朗 读 did not play %s; sound log: %r" % (recording, self.read_log(sound_log)))
        # Success has no status text of its own.
        self.assertEqual(main.read("状态条"), status)

        os.remove(self.trainer.path("res/section1_Music/split_1.mp3"))
        main.click(*READ_ALOUD)
        main.wait_for({"状态条": "第 1 章第 1 个MP3资源不存在"})

    def test_a_chapter_without_recordings_says_so(self):
        self.trainer.write_settings(valid_settings(extra="video=false\r\n"))
        main = self.trainer.open(self.desktop)
        main.click(*NEXT_CHAPTER)
        main.wait_for({"编辑框1": "回头见。"})
        main.click(*READ_ALOUD)
        main.wait_for({"状态条": "本章没有MP3资源"})
        self.assertEqual(self.sound_module_loaded(), [])

    def test_synthesis_speaks_the_answer_into_tem_wav(self):
        self.trainer.write_settings(valid_settings(extra="video=true\r\n"))
        main = self.trainer.open(self.desktop)
        main.click(*READ_ALOUD)
        main.wait_for({"状态条": "成功获取会话信息！"}, timeout=30)
        with open(self.trainer.path("voice_synthesis/tem.wav"), "rb") as wav:
            header = wav.read(12)
        self.assertEqual((header[:4], header[8:12]), (b"RIFF", b"WAVE"))
        wait_until(self.sound_module_loaded, 10, "the synthesised sentence was not played")

    def test_synthesis_needs_no_network(self):
        """A learner on a train: the trainer in a network namespace of its own, whose only interface,
        loopback, is down."""
        self.trainer.write_settings(valid_settings(extra="video=true\r\n"))
        sound_log = os.path.join(self.trainer.root, "sound.log")
        self.desktop.env["VENLORIN_SOUND_LOG"] = sound_log
        self.trainer.start(self.desktop, wrapper=("unshare", "--net"))
        main = self.trainer.main_window(self.desktop, readable=False)
        with open("/proc/%d/net/dev" % self.trainer.process.pid) as devices:
            self.assertEqual([line.split(":")[0].strip() for line in devices.readlines()[2:]], ["lo"])
        main.click(*READ_ALOUD)
        output = self.trainer.path("voice_synthesis/tem.wav")
        wait_until(lambda: "wav %s playing" % output in self.read_log(sound_log), 30,
                   lambda: "nothing was spoken; sound log: %r; output: %s" % (self.read_log(sound_log),
                                                                              self.trainer.output()))
        self.assertEqual(self.desktop.windows(), ["Venlorin"], "no message box")

    def test_the_speech_window_stores_a_picked_engine_at_once(self):
        self.trainer.write_settings(valid_settings())
        main = self.trainer.open(self.desktop)
        main.click_menu(1)
        window = self.desktop.wait_for_window("关于语音合成：")
        x, y, _, _ = self.desktop.geometry(window)
        self.desktop.open_popup(x + 32 + 64, y + 64 + 10)  # the engine list
        self.desktop.run("xdotool", "key", "Down", "Return")
        wait_until(lambda: b"engine=vivi21\r\n" in self.trainer.read("log.ini"), 10,
                   "the personal engine was not stored")
        self.assertIn(b"Voicepeople=xiaoyu\r\n", self.trainer.read("log.ini"), "the voice waits for its own pick")
        self.assertIn("关于语音合成：", self.desktop.windows(), "picking does not close the window")
        self.desktop.close("关于语音合成：")
        self.desktop.wait_gone("关于语音合成：")
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)


if __name__ == "__main__":
    unittest.main()
