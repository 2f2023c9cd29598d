"""Chapters written in UTF-8 (with or without its mark) and UTF-16, walked with real clicks and keys:
shown, checked and read aloud as their GBK twin, and a sentence beyond GBK typed and checked as is."""

import codecs
import math
import os
import struct
import unittest

from desktop import Desktop, Trainer, ANSWER_BOX, NEXT_CHAPTER, READ_ALOUD, SUBMIT, gbk, valid_settings

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
SHOW_ANSWER = (9, 184, 81, 40)
RIGHT = "恭喜你，答案正确，你又进步了哦！是否要进入下一题？"
WRONG = "对不起，答案错误，请再仔细思考一下！"
SPOKEN = "成功获取会话信息！"
SYNTHESISED = "voice_synthesis/tem.wav"
WAV_HEADER = 44
FRAME = 800  # samples: 50 ms of the synthesiser's 16 kHz
# The curly quotes put bytes beyond ASCII into the answers too, so that the mark-less UTF-8 answers
# file is told from GBK by its contents rather than read as plain ASCII.
ANSWERS = ["I am a student.", "She said “Good morning.”"]
PROMPTS = ["我是一名学生。", "她说“早上好。”"]
TWINS = [
    ("GBK", gbk),
    ("UTF-8 with its mark", lambda text: text.encode("utf-8-sig")),
    ("UTF-8 without a mark", lambda text: text.encode("utf-8")),
    ("UTF-16LE with its mark", lambda text: codecs.BOM_UTF16_LE + text.encode("utf-16-le")),
    ("UTF-16BE with its mark", lambda text: codecs.BOM_UTF16_BE + text.encode("utf-16-be")),
]


def loudness(wav):
    """The root mean square of each frame of a 16-bit mono WAV file's samples."""
    samples = struct.unpack_from("<%dh" % ((len(wav) - WAV_HEADER) // 2), wav, WAV_HEADER)
    frames = [samples[i:i + FRAME] for i in range(0, len(samples), FRAME)]
    return [math.sqrt(sum(s * s for s in frame) / len(frame)) for frame in frames]


class ChapterEncodings(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(Desktop())
        self.trainer = self.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_settings(valid_settings(extra="video=true\r\n"))

    def dismiss(self, title, text):
        box = self.desktop.wait_for_window(title)
        self.desktop.wait_for_text(text)
        self.desktop.key(box, "Return")
        self.desktop.wait_gone(title)

    def answer(self, main, typed):
        """Types into the answer box and submits once the box holds exactly what was typed."""
        main.click(*ANSWER_BOX)
        self.desktop.type(typed)
        main.wait_for({"编辑框3": typed})
        main.click(*SUBMIT)

    def speak(self, main):
        """The sound 朗 读 synthesises for the question on screen."""
        # A fresh file and a status that changes prove this click synthesised, not replayed.
        self.assertNotEqual(main.read("状态条"), SPOKEN)
        if os.path.exists(self.trainer.path(SYNTHESISED)):
            os.remove(self.trainer.path(SYNTHESISED))
        main.click(*READ_ALOUD)
        main.wait_for({"状态条": SPOKEN}, timeout=30)
        return self.trainer.read(SYNTHESISED)

    def walk(self, main, chapter):
        """Answers the chapter's first question right and its second wrong; the sounds read aloud."""
        main.wait_for({"编辑框1": PROMPTS[0], "编辑框3": "", "标签3": "当前第 %d 章，共 2 道题目" % chapter,
                       "标签2": "当前章节主题：%s（%s）" % (ANSWERS[0], PROMPTS[0])})
        first = self.speak(main)
        self.answer(main, ANSWERS[0])
        self.dismiss("消息", RIGHT)
        main.wait_for({"编辑框1": PROMPTS[1], "编辑框3": "", "编辑框2": ""})
        main.click(*SHOW_ANSWER)
        main.wait_for({"编辑框2": ANSWERS[1]})
        second = self.speak(main)
        self.answer(main, "She said good evening.")
        self.dismiss("信息：", WRONG)
        return first, second

    def assertSoundsAlike(self, sound, twin):
        # The synthesiser's noise source runs on from one sentence to the next, so the same sentence
        # never gives the same samples twice in a run; its length to the sample and its loudness do.
        self.assertEqual(sound[:WAV_HEADER], twin[:WAV_HEADER], "a different length or format")
        peak = max(loudness(twin))
        deviation = max(abs(a - b) for a, b in zip(loudness(sound), loudness(twin)))
        self.assertLess(deviation, 0.2 * peak, "a different loudness over time")

    def test_each_encoding_is_shown_checked_and_read_aloud_as_its_gbk_twin(self):
        for chapter, (_, encode) in enumerate(TWINS, 1):
            self.trainer.write_chapter(chapter, ANSWERS, PROMPTS, encode=encode)
        main = self.trainer.open(self.desktop)
        twin = self.walk(main, 1)
        self.assertTrue(all(sound.startswith(b"RIFF") for sound in twin))
        self.assertNotEqual(twin[0][:WAV_HEADER], twin[1][:WAV_HEADER], "the header tells sentences apart")
        for chapter, (encoding, _) in enumerate(TWINS[1:], 2):
            with self.subTest(encoding):
                main.click(*NEXT_CHAPTER)
                for sound, twin_sound in zip(self.walk(main, chapter), twin):
                    self.assertSoundsAlike(sound, twin_sound)
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)

    def test_a_sentence_beyond_gbk_is_typed_shown_and_checked_as_is(self):
        sentence, prompt = "Søren's café is naïve.", "索伦的咖啡馆很天真。"
        self.trainer.write_chapter(1, [sentence, "Good morning."], [prompt, "早上好。"],
                                   encode=lambda text: text.encode("utf-8"))
        # xdotool types a character the keyboard lacks by binding a spare key for that one press, and
        # a busy program that reads the binding after it was undone drops the character: bound for good
        # before the program starts, they are typed like any other key.
        for keysym in ("oslash", "eacute", "idiaeresis"):
            bound = self.desktop.run("xmodmap", "-e", "keycode any = %s" % keysym)
            self.assertEqual(bound.returncode, 0, bound.stderr)
        main = self.trainer.open(self.desktop)
        main.wait_for({"编辑框1": prompt, "标签2": "当前章节主题：%s（%s）" % (sentence, prompt)})
        main.click(*SHOW_ANSWER)
        main.wait_for({"编辑框2": sentence})
        self.answer(main, sentence)
        self.dismiss("消息", RIGHT)
        main.wait_for({"编辑框1": "早上好。"})
        self.desktop.close("Venlorin")
        self.assertEqual(self.trainer.wait(), 0)


if __name__ == "__main__":
    unittest.main()
