// Dictation through the trainer: each question read aloud as it appears with its prompt kept back
// until the answer is in or shown, replays once or slowly, the word grid kept away, and a sentence
// that cannot be heard shown instead.
#include "core/text/codec.hpp"
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

// The dictation keys as one settings text. The test expects each question's sentence played three
// times with a 2000 ms pause at pace 1 when the question appears. Slow replays use the 0.6 pace.
const char* const dictating = "dictation=1\r\ndictationplays=3\r\ndictationpause=2\r\ndictationpace=0.6\r\n";

class DictationTest : public ::testing::Test {
protected:
    DictationTest() {
        // Chapter 1 holds two sentences with their Chinese prompts. Tests that need recordings
        // write split_1.mp3 and split_2.mp3 for them under res/section1_Music.
        installation.writeChapter(1, {"I am a student.", "Good morning."}, {"我是一名学生。", "早上好。"});
    }
    std::filesystem::path file(const char* relative) const {
        return std::filesystem::path(installation.dir.path()) / relative;
    }
    // The sentences played, in order: "<file name> x<times> <pause> ms <pace>".
    static std::vector<std::string> sentencesPlayed(const RunningTrainer& session) {
        std::vector<std::string> played;
        // Only calls whose what is "sentence" count, so a plain "mp3" play is left out.
        // QString::number prints pace 1.0 as "1" and 0.6 as "0.6", giving lines such as
        // "split_1.mp3 x3 2000 ms 1".
        for (const SoundCall& call : session.fakes.sound.calls) {
            if (call.what == "sentence") {
                played.push_back(call.path.filename().string() + " x" + std::to_string(call.plan.times) +
                                 " " + std::to_string(call.plan.pauseMs) + " ms " +
                                 QString::number(call.plan.pace).toStdString());
            }
        }
        return played;
    }
    Installation installation;
};

TEST_F(DictationTest, TheRecordingIsPlayedAsTheQuestionAppearsAndThePromptKeptBack) {
    installation.dir.write("res/section1_Music/split_1.mp3", "mp3");
    installation.dir.write("res/section1_Music/split_2.mp3", "mp3");
    installation.writeSettings(validSettings(dictating));
    RunningTrainer session(installation);
    // The first question appears already dictated. The grid is hidden and both prompt and topic
    // show the placeholder, not the sentence. One sound call has played the recording with the
    // full plan.
    EXPECT_TRUE(session.view.dictating);
    EXPECT_FALSE(session.view.gridShown);
    EXPECT_EQ(utf8(session.view.prompt), "（听写）");
    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：（听写）") << "not the first sentence";
    EXPECT_EQ(sentencesPlayed(session), (std::vector<std::string>{"split_1.mp3 x3 2000 ms 1"}));

    // Replays after the first play use one play and no pause: readAloud at pace 1, slowReplay at
    // 0.6. Neither reveals the prompt.
    session.trainer.readAloud();
    session.trainer.slowReplay();
    EXPECT_EQ(sentencesPlayed(session),
              (std::vector<std::string>{"split_1.mp3 x3 2000 ms 1", "split_1.mp3 x1 0 ms 1",
                                        "split_1.mp3 x1 0 ms 0.6"}));
    EXPECT_EQ(utf8(session.view.prompt), "（听写）");

    // A misspelt answer still ends the question: the Chinese prompt appears and the attempt is
    // recorded under mode "dictation".
    session.view.answer = "I am a studnet.";
    session.submit();
    EXPECT_EQ(utf8(session.view.prompt), "我是一名学生。") << "the answer is in";
    ASSERT_EQ(session.fakes.record.attempts().size(), 1u);
    EXPECT_EQ(session.fakes.record.attempts()[0].mode, "dictation");

    // Moving on hides the prompt again and plays the next recording with the full plan.
    // toggleAnswer reveals it without any answer being submitted.
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.prompt), "（听写）");
    EXPECT_EQ(sentencesPlayed(session).back(), "split_2.mp3 x3 2000 ms 1");
    session.trainer.toggleAnswer();
    EXPECT_EQ(utf8(session.view.prompt), "早上好。") << "the answer is shown";
}

// The read-aloud hotkey with Shift stands for the slow replay (the hotkeys' own test).
TEST_F(DictationTest, TheSlowReplayIsSlowDictatingOrNot) {
    installation.dir.write("res/section1_Music/split_1.mp3", "mp3");
    // Each pass builds a fresh session: once with dictation, once with only the pace key set. The
    // calls made while the first question appeared are cleared, so only the replays are compared.
    for (const bool dictation : {true, false}) {
        SCOPED_TRACE(dictation);
        installation.writeSettings(validSettings(dictation ? dictating : "dictationpace=0.6\r\n"));
        RunningTrainer session(installation);
        session.fakes.sound.calls.clear();
        session.trainer.slowReplay();
        // In both modes the slow replay is a sentence call at the 0.6 pace.
        EXPECT_EQ(sentencesPlayed(session), (std::vector<std::string>{"split_1.mp3 x1 0 ms 0.6"}));
        session.trainer.readAloud();
        // Without dictation 朗 读 plays the recording as it always has.
        EXPECT_EQ(session.fakes.sound.calls.back().what, dictation ? "sentence" : "mp3");
        // The "mp3" call is skipped by sentencesPlayed, so without dictation the last sentence
        // listed is still the slow replay.
        EXPECT_EQ(sentencesPlayed(session).back(),
                  dictation ? "split_1.mp3 x1 0 ms 1" : "split_1.mp3 x1 0 ms 0.6");
    }
}

TEST_F(DictationTest, SpeechSpeaksSlowlyItselfAndKeepsEachRendering) {
    // With "video=true" and no recording written, the sentences come from synthesis into tem.wav.
    installation.writeSettings(validSettings(std::string(dictating) + "video=true\r\n"));
    RunningTrainer session(installation);
    session.trainer.slowReplay();
    session.trainer.slowReplay();
    session.trainer.readAloud();
    const auto& syntheses = session.fakes.speech.syntheses;
    // Pace 1.0 is rendered when the question appears, and 0.6 on the first slow replay. The second
    // slow replay and readAloud reuse those files, so only two syntheses happen.
    ASSERT_EQ(syntheses.size(), 2u) << "each pace rendered once";
    EXPECT_EQ(syntheses[0].pace, 1.0);
    EXPECT_EQ(syntheses[1].pace, 0.6);
    EXPECT_EQ(syntheses[1].wav.filename(), "tem_slow.wav");
    // tem_slow.wav is played at pace 1 because its slowness is already in the rendering.
    EXPECT_EQ(sentencesPlayed(session),
              (std::vector<std::string>{"tem.wav x3 2000 ms 1", "tem_slow.wav x1 0 ms 1",
                                        "tem_slow.wav x1 0 ms 1", "tem.wav x1 0 ms 1"}));
}

TEST_F(DictationTest, ASentenceThatCannotBeHeardIsShownInstead) {
    installation.dir.write("res/section1_Music/split_1.mp3", "mp3");
    struct Case {
        const char* name;
        const char* settings;
        std::function<void(FakeServices&)> fault;
    };
    // Two faults hit synthesized speech and one a recording; each leaves the question unheard.
    const Case cases[] = {
        {"the voice fails", "video=true\r\n", [](FakeServices& fakes) { fakes.speech.synthesis = 0; }},
        {"no sound device, speech", "video=true\r\n",
         [](FakeServices& fakes) { fakes.sound.deviceThere = false; }},
        {"no sound device, recording", "", [](FakeServices& fakes) { fakes.sound.deviceThere = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installation.writeSettings(validSettings(std::string(dictating) + c.settings));
        // Each case builds its own session with its own fault applied to the fakes, so faults
        // never add up. The status line reports the problem and the Chinese prompt replaces the
        // placeholder.
        RunningTrainer session(installation, true, c.fault);
        EXPECT_EQ(utf8(session.view.status), "无法朗读本题");
        EXPECT_EQ(utf8(session.view.prompt), "我是一名学生。");
        // Checked and kept as ever.
        session.view.answer = "I am a student.";
        session.submit();
        ASSERT_EQ(session.fakes.record.attempts().size(), 1u);
        EXPECT_EQ(session.fakes.record.attempts()[0].mode, "dictation");
        EXPECT_TRUE(session.fakes.record.attempts()[0].correct);
    }
}

TEST_F(DictationTest, SwitchedOnAndOffTheQuestionOnScreenFollows) {
    // Starts without dictation, with input switched from 0 to 1 so the word grid is shown and its
    // first slot holds "I".
    installation.writeSettings(replaced(validSettings("video=true\r\n"), "input=0", "input=1"));
    RunningTrainer session(installation);
    EXPECT_EQ(utf8(session.view.prompt), "我是一名学生。");
    EXPECT_EQ(utf8(session.view.wordSlots[0]), "I");

    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：I am a student.（我是一名学生。）");
    // Switching on stores dictation=1 under loginfo and puts the placeholder in topic and prompt.
    // It hides the grid and plays the synthesized sentence once, with a 2000 ms pause.
    session.trainer.switchDictation();
    EXPECT_TRUE(session.view.dictating);
    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：（听写）");
    EXPECT_EQ(installation.storedSetting("loginfo", "dictation"), "1");
    EXPECT_EQ(utf8(session.view.prompt), "（听写）");
    EXPECT_FALSE(session.view.gridShown);
    EXPECT_EQ(sentencesPlayed(session), (std::vector<std::string>{"tem.wav x1 2000 ms 1"}));
    // While dictating the grid cannot be brought back; only the status line changes.
    session.trainer.toggleWordGrid();
    EXPECT_EQ(utf8(session.view.status), "听写时不显示单词点阵");
    EXPECT_FALSE(session.view.gridShown);

    // Switching off stores 0 and brings back the topic sentence, the prompt and the grid.
    session.trainer.switchDictation();
    EXPECT_EQ(installation.storedSetting("loginfo", "dictation"), "0");
    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：I am a student.（我是一名学生。）");
    EXPECT_EQ(utf8(session.view.prompt), "我是一名学生。");
    EXPECT_TRUE(session.view.gridShown);
}

} // namespace
