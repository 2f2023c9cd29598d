// Reading the sentence aloud: the chapter's recordings, or synthesis with its one-sentence cache.
#include "core/text/codec.hpp"
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

// Where synthesis writes its wave file, and where a replay of the cached sentence plays it from.
std::filesystem::path synthesisOutput(const Installation& installation) {
    return std::filesystem::path(installation.dir.path()) / "voice_synthesis" / "tem.wav";
}

class ReadAloudTest : public ::testing::Test {
protected:
    ReadAloudTest() {
        // Chapter 1 has two questions, so topic 2 reaches "Good morning."; chapter 2 gives
        // nextChapter a chapter to move to.
        installation.writeChapter(1, {"I am a student.", "Good morning."}, {"我是一名学生。", "早上好。"});
        installation.writeChapter(2, {"See you."}, {"再见。"});
    }
    // loginfoLines is added to the loginfo section that validSettings writes, and topic replaces
    // topic=1 to choose the question.
    void start(const std::string& loginfoLines, const char* topic = "1") {
        installation.writeSettings(
            replaced(validSettings(loginfoLines), "topic=1", std::string("topic=") + topic));
        // The chapter files are held exclusively: the previous session lets them go first.
        session.reset();
        session = std::make_unique<RunningTrainer>(installation);
    }
    Installation installation;
    std::unique_ptr<RunningTrainer> session;
};

// The recordings: all sound stops first, whatever follows.
struct RecordingCase {
    const char* name;
    // Lines added to loginfo. Only a video value of exactly true selects synthesis, so false,
    // absent and TRUE all take the recordings route.
    const char* video;
    const char* chapter; // as stored in the settings
    // Files created before the trainer starts, each holding the text mp3.
    std::vector<std::string> files;
    const char* played; // "" when nothing plays
    // The status line expected after readAloud.
    const char* status;
};

class ReadAloudRecording : public ReadAloudTest, public ::testing::WithParamInterface<RecordingCase> {};

TEST_P(ReadAloudRecording, StopsEverySoundThenPlaysTheQuestionsRecordingIfThere) {
    const RecordingCase& c = GetParam();
    // A section03 chapter, so that the chapter stored as 03 exists with a second question.
    installation.dir.write("res/section03/TXT1.TXT", "One.\r\nTwo.\r\n");
    installation.dir.write("res/section03/TXT2.TXT", "x\r\ny\r\n");
    for (const std::string& file : c.files) {
        installation.dir.write(file, "mp3");
    }
    // The chapter as given and topic 2: the recording looked for is split_2.mp3 in the
    // section<chapter>_Music folder.
    installation.writeSettings(
        replaced(replaced(validSettings(c.video), "section=1", std::string("section=") + c.chapter),
                 "topic=1", "topic=2"));
    RunningTrainer running(installation);
    running.trainer.readAloud();
    const auto& calls = running.fakes.sound.calls;
    ASSERT_FALSE(calls.empty());
    // The stop comes first even when nothing plays after it.
    EXPECT_EQ(calls[0].what, "stop");
    if (std::string(c.played).empty()) {
        EXPECT_EQ(calls.size(), 1u);
    } else {
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].what, "mp3");
        EXPECT_EQ(calls[1].path, std::filesystem::path(installation.dir.file(c.played)));
    }
    EXPECT_EQ(utf8(running.view.status), c.status);
    // The recordings route never synthesises.
    EXPECT_TRUE(running.fakes.speech.syntheses.empty());
}

// Without a section1_Music folder the status says the chapter has no MP3 resource. When the folder
// lacks split_2, the status names the chapter and the question, with the chapter written as
// stored, 03 and not 3.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadAloudRecording,
    ::testing::Values(
        RecordingCase{"NoRecordingsFolder", "video=false\r\n", "1", {"res/other.mp3"}, "", "本章没有MP3资源"},
        RecordingCase{"RecordingOfTheQuestion",
                      "",
                      "1",
                      {"res/section1_Music/split_2.mp3"},
                      "res/section1_Music/split_2.mp3",
                      "第 2 道题目"},
        RecordingCase{"OnlyOtherQuestionsRecorded",
                      "",
                      "1",
                      {"res/section1_Music/split_1.mp3"},
                      "",
                      "第 1 章第 2 个MP3资源不存在"},
        RecordingCase{"ChapterNumberAsWritten",
                      "",
                      "03",
                      {"res/section03_Music/split_2.mp3"},
                      "res/section03_Music/split_2.mp3",
                      "第 2 道题目"},
        RecordingCase{"ChapterNumberAsWrittenInTheStatus",
                      "",
                      "03",
                      {"res/section03_Music/x"},
                      "",
                      "第 03 章第 2 个MP3资源不存在"},
        RecordingCase{"VideoNotExactlyTrue",
                      "video=TRUE\r\n",
                      "1",
                      {"res/section1_Music/split_2.mp3"},
                      "res/section1_Music/split_2.mp3",
                      "第 2 道题目"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadAloudTest, SynthesisRendersTheSentenceThenPlaysIt) {
    // Topic 2 selects the second answer of chapter 1, which is the text synthesised.
    start("video=true\r\n[msc]\r\n", "2");
    session->trainer.readAloud();
    const FakeServices& fakes = session->fakes;
    ASSERT_EQ(fakes.speech.syntheses.size(), 1u);
    const Synthesis& made = fakes.speech.syntheses[0];
    EXPECT_EQ(made.text, "Good morning.");
    EXPECT_EQ(made.wav, synthesisOutput(installation));
    // The engine and voice are the defaults that validSettings writes.
    EXPECT_EQ(made.engine, "intp65");
    EXPECT_EQ(made.voice, "xiaoyu");
    // The library is initialised once, for the first synthesis.
    EXPECT_EQ(fakes.speech.initializations, 1);
    ASSERT_EQ(fakes.sound.calls.size(), 1u) << "the synthesis route stops nothing";
    EXPECT_EQ(fakes.sound.calls[0].what, "wav");
    EXPECT_EQ(fakes.sound.calls[0].path, synthesisOutput(installation));
    const std::vector<Text>& statuses = session->view.statuses;
    // The last three statuses trace the synthesis steps in order: configuring, connecting to the
    // voice library, and obtaining the session.
    ASSERT_GE(statuses.size(), 3u);
    EXPECT_EQ(std::vector<std::string>({utf8(statuses[statuses.size() - 3]),
                                        utf8(statuses[statuses.size() - 2]), utf8(statuses.back())}),
              (std::vector<std::string>{"正在初始化配置……", "成功连接远程语音库……", "成功获取会话信息！"}));
    // A second readAloud of the same sentence plays the cached wave file again, with no new
    // synthesis.
    session->trainer.readAloud();
    EXPECT_EQ(fakes.speech.syntheses.size(), 1u) << "the sentence just spoken is replayed";
    EXPECT_EQ(fakes.sound.calls.back().what, "wav");
}

TEST_F(ReadAloudTest, StatusIsShownBeforeTheBlockingCallsAndEventsRunOnce) {
    start("video=true\r\n");
    std::string shownWhileWaiting;
    // The queued hook runs while readAloud waits for events, so it captures the status on view at
    // that moment.
    session->fakes.events.queued = [&] { shownWhileWaiting = utf8(session->view.status); };
    session->trainer.readAloud();
    EXPECT_EQ(shownWhileWaiting, "正在初始化配置……");
    // Events are processed once, and the library is loaded once, for one readAloud.
    EXPECT_EQ(session->fakes.events.runs, 1);
    EXPECT_EQ(session->fakes.speech.loads, 1);
}

TEST_F(ReadAloudTest, TheCacheReplaysOnlyWhatDiffersInSpaces) {
    start("");
    Trainer& trainer = session->trainer;
    FakeServices& fakes = session->fakes;
    // The steps run in order, each against the cache the previous step left. Differences in
    // spacing, including a full-width space, replay. A change of letter case is a new sentence and
    // synthesises. Going back to the lower-case text synthesises again, because the cache holds
    // only one sentence.
    const struct {
        const char* text;
        bool synthesised;
    } steps[] = {{"I am a student.", true}, {"I am a student.", false}, {" I　am a  student. ", false},
                 {"I AM A STUDENT.", true}, {"I AM A STUDENT.", false}, {"I am a student.", true}};
    for (const auto& step : steps) {
        const std::size_t madeBefore = fakes.speech.syntheses.size();
        const std::size_t statusesBefore = session->view.statuses.size();
        // speakText takes GBK text, so each step is encoded first.
        trainer.speakText(codec::gbk(step.text));
        EXPECT_EQ(fakes.speech.syntheses.size(), madeBefore + (step.synthesised ? 1 : 0)) << step.text;
        // A replay adds no status line.
        if (!step.synthesised) {
            EXPECT_EQ(session->view.statuses.size(), statusesBefore) << step.text;
        }
        ASSERT_FALSE(fakes.sound.calls.empty());
        EXPECT_EQ(fakes.sound.calls.back().what, "wav") << step.text;
    }
}

TEST_F(ReadAloudTest, AtTheStartAnEmptyTextReplaysWhatAnEarlierRunLeft) {
    start("");
    // A blank text right after the start synthesises nothing and plays tem.wav as it is in
    // voice_synthesis.
    session->trainer.speakText("  ");
    EXPECT_TRUE(session->fakes.speech.syntheses.empty());
    ASSERT_EQ(session->fakes.sound.calls.size(), 1u);
    EXPECT_EQ(session->fakes.sound.calls[0].path, synthesisOutput(installation));
}

TEST_F(ReadAloudTest, LibraryFailuresAreReportedAndNothingPlays) {
    struct Case {
        int initialization, synthesis;
        const char* status;
    };
    // An initialisation result of 0 or 2 is a failure to connect. A synthesis result of 0 after a
    // good initialisation fails at the session step.
    for (const Case& c : {Case{0, 1, "连接远程语音库失败！"}, Case{2, 1, "连接远程语音库失败！"},
                          Case{1, 0, "获取会话信息失败！"}}) {
        start("video=true\r\n");
        session->fakes.speech.initialization = c.initialization;
        session->fakes.speech.synthesis = c.synthesis;
        session->trainer.readAloud();
        EXPECT_EQ(utf8(session->view.status), c.status);
        EXPECT_TRUE(session->fakes.sound.calls.empty());
        // Not cached: the same sentence is tried again.
        session->fakes.speech.initialization = 1;
        session->fakes.speech.synthesis = 1;
        session->trainer.readAloud();
        EXPECT_EQ(utf8(session->view.status), "成功获取会话信息！");
    }
}

TEST_F(ReadAloudTest, AMissingLibraryIsReportedAndTheProgramEndsKeepingThePosition) {
    start("video=true\r\n");
    // Moving to question 2 first lets the test check that this position is saved when the program
    // ends.
    session->trainer.nextQuestion();
    session->fakes.speech.problem = codec::gbk("无法加载语音合成库 video");
    session->trainer.readAloud();
    ASSERT_EQ(session->fakes.messages.shown.size(), 1u);
    EXPECT_EQ(session->fakes.messages.shown[0].kind, MessageKind::error);
    EXPECT_EQ(session->lastMessage(), "无法加载语音合成库 video");
    // The error is shown once, the end is requested once, and no initialisation is tried.
    EXPECT_EQ(session->fakes.end.ended, 1);
    EXPECT_EQ(session->fakes.speech.initializations, 0);
    // The settings on disk hold topic=2, the question reached.
    EXPECT_NE(installation.settingsBytes().find("topic=2\r\n"), std::string::npos);
}

TEST_F(ReadAloudTest, TheSentenceSpokenIsTheOneAskedForThoughTheChapterChangesMeanwhile) {
    start("video=true\r\n");
    // The chapter changes while readAloud waits for events. The synthesis still uses the sentence
    // taken before, while the prompt already shows chapter 2's.
    session->fakes.events.queued = [&] { session->trainer.nextChapter(); };
    session->trainer.readAloud();
    ASSERT_EQ(session->fakes.speech.syntheses.size(), 1u);
    EXPECT_EQ(session->fakes.speech.syntheses[0].text, "I am a student.");
    EXPECT_EQ(utf8(session->view.prompt), "再见。");
}

TEST_F(ReadAloudTest, NothingIsReadWhereNoAnswerIsLoaded) {
    // An answers file with only an empty line leaves question 1 without an answer.
    installation.writeChapterFile(1, "TXT1.TXT", "\r\n");
    start("video=true\r\n");
    session->trainer.readAloud();
    EXPECT_TRUE(session->fakes.speech.syntheses.empty());
    EXPECT_TRUE(session->fakes.sound.calls.empty());
    // Not even a message is shown when no answer is loaded.
    EXPECT_TRUE(session->fakes.messages.shown.empty());
}

TEST_F(ReadAloudTest, EngineAndVoiceComeFromTheSettingsWithoutSpaces) {
    // Spaces around and inside both values are removed: " vivi21 " and "vi xq" become vivi21 and
    // vixq.
    installation.writeSettings(
        replaced(replaced(validSettings("video=true\r\n"), "engine=intp65", "engine= vivi21 "),
                 "Voicepeople=xiaoyu", "Voicepeople=vi xq"));
    RunningTrainer running(installation);
    running.trainer.readAloud();
    ASSERT_EQ(running.fakes.speech.syntheses.size(), 1u);
    EXPECT_EQ(running.fakes.speech.syntheses[0].engine, "vivi21");
    EXPECT_EQ(running.fakes.speech.syntheses[0].voice, "vixq");
}

} // namespace

namespace {

// No two sentences at once: moving on ends the sentence of the question left, whatever plays it.
TEST_F(ReadAloudTest, MovingToAnotherQuestionEndsItsSentence) {
    // A recording for question 1, so readAloud takes the mp3 route when video is not set.
    installation.dir.write("res/section1_Music/split_1.mp3", "mp3");
    start("");
    auto& calls = session->fakes.sound.calls;
    EXPECT_TRUE(calls.empty()) << "nothing to end as the first question appears";
    session->trainer.readAloud();
    ASSERT_EQ(calls.back().what, "mp3");
    session->trainer.nextQuestion();
    // nextQuestion stops what was playing.
    EXPECT_EQ(calls.back().what, "stop");
    session->trainer.readAloud();
    session->trainer.nextChapter();
    // nextChapter ends the sentence too.
    EXPECT_EQ(calls.back().what, "stop");
}

} // namespace
