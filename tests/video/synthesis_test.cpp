// The speech library through its C functions, as the program calls it.
#include "video.h"
#include "wav_reading.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iconv.h>
#include <limits>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using video_test::readWav;
using video_test::rms;
using video_test::seconds;

namespace {

// Turns UTF-8 test text into the GBK bytes StartSynthesis takes; twice the input plus one is more
// room than needed, since no character takes more bytes in GBK than in UTF-8.
std::string gbk(const std::string& utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* at = out.data();
    std::size_t outLeft = out.size();
    const auto result = iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
    // A failed conversion marks the test failed and still returns what was converted up to that
    // point.
    EXPECT_NE(result, static_cast<std::size_t>(-1)) << utf8;
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

// Sorted names in the folder; a missing folder lists as empty.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Synthesis : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so each test gets its own root.
        char pattern[] = "/tmp/venlorin-video-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        folder_ = root_ / "voice_synthesis";
        fs::create_directory(folder_);
        // tem.wav inside voice_synthesis is the default target of speak() and render().
        wav_ = folder_ / "tem.wav";
    }
    void TearDown() override {
        std::error_code ignored;
        // Gives back write permission to the folder AnUnwritablePlaceGivesZeroAndLeavesNothing
        // locks, so remove_all can clear it; the error code swallows the case where it does not
        // exist.
        fs::permissions(root_ / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }
    // Returns StartSynthesis's result, 1 when a file was written and 0 when refused, always with
    // engine intp65.
    int speak(const std::string& gbkText, const char* voice = "xiaoyu", const fs::path& path = {}) {
        const std::string target = (path.empty() ? wav_ : path).string();
        return StartSynthesis(gbkText.c_str(), target.c_str(), "intp65", voice);
    }
    wav::Pcm render(const std::string& gbkText, const char* voice = "xiaoyu") {
        // The failure message names the text and voice; an unreadable file becomes an empty Pcm so
        // the caller's checks fail on it.
        EXPECT_EQ(speak(gbkText, voice), 1) << gbkText << " / " << voice;
        auto read = readWav(wav_);
        EXPECT_TRUE(read.has_value());
        return read.value_or(wav::Pcm{});
    }

    fs::path root_;
    fs::path folder_;
    fs::path wav_;
};

TEST(Initialization, ReadyAndCheapToRepeat) {
    // Initialization returns 1 and repeats cost little: a thousand more calls within 100
    // milliseconds.
    ASSERT_EQ(SetInitialization(), 1);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(SetInitialization(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST_F(Synthesis, ASentenceBecomesAWaveOfSpeech) {
    const auto wav = render("I would like a cup of tea, please.");
    EXPECT_EQ(wav.sampleRate, 16000);
    EXPECT_EQ(wav.channels, 1);
    // Eight words at an ordinary speaking rate.
    EXPECT_GT(seconds(wav), 8 * 0.15);
    EXPECT_LT(seconds(wav), 8 * 0.7);
    EXPECT_GT(rms(wav), 300.0) << "silence";
    // The voice_synthesis folder holds only the result, nothing written on the way to it.
    EXPECT_EQ(entries(folder_), std::vector<std::string>{"tem.wav"}) << "a temporary file was left behind";
}

TEST_F(Synthesis, LengthFollowsTheText) {
    const double shortOne = seconds(render("Open the window."));
    const double longOne =
        seconds(render("Open the window, close the door, water the flowers and then sit down by the fire."));
    // Three words against sixteen.
    EXPECT_GT(longOne / shortOne, 2.5);
    // The bounds 2.5 and 8 surround 16 / 3, about 5.3, with room for pauses and word lengths.
    EXPECT_LT(longOne / shortOne, 8.0);
}

TEST_F(Synthesis, TheThreeVoicesSoundDifferent) {
    const std::string sentence = "She reads a story to her little brother every evening.";
    const auto female = render(sentence, "xiaoyan");
    const auto male = render(sentence, "xiaoyu");
    const auto personal = render(sentence, "vixq");
    const double f = video_test::medianPitchHz(female);
    const double m = video_test::medianPitchHz(male);
    const double p = video_test::medianPitchHz(personal);
    // Female above 150 Hz, male below 125 Hz, and the female at least one and a half times the
    // male.
    EXPECT_GT(f, 150.0);
    EXPECT_LT(m, 125.0);
    EXPECT_GT(f, 1.5 * m);
    // The two voices also differ in timing, not only in pitch.
    EXPECT_NE(female.samples.size(), male.samples.size());
    // vixq is the female speaker again, about 20 % higher and 8 % slower, and still a woman's voice
    // rather than a child's.
    EXPECT_GT(p, 1.1 * f);
    EXPECT_LT(p, 1.35 * f);
    // With the female at 200 Hz, the personal voice must lie between 220 and 255 Hz.
    EXPECT_LT(p, 255.0);
    const double slower = seconds(personal) / seconds(female);
    // Between 4 % and 15 % longer than the female rendering.
    EXPECT_GT(slower, 1.04);
    EXPECT_LT(slower, 1.15);
}

TEST_F(Synthesis, TheSecondFemaleVoiceLeavesTheFirstAsItWas) {
    // Both speak with one Flite voice; what sets vixq apart must stay with its own utterances.
    const std::string sentence = "Where is the nearest bus stop?";
    const auto before = render(sentence, "xiaoyan").samples.size();
    const auto personal = render(sentence, "vixq").samples.size();
    // xiaoyan rendered again after vixq keeps its first length.
    EXPECT_EQ(render(sentence, "xiaoyan").samples.size(), before);
    EXPECT_GT(personal, before);
}

TEST_F(Synthesis, AnUnknownVoiceNameSpeaksAsXiaoyu) {
    const std::string sentence = "Where is the nearest bus stop?";
    // Durations do not vary from one rendering to the next; the breath noise does.
    const auto reference = render(sentence, "xiaoyu").samples.size();
    EXPECT_EQ(render(sentence, "someone").samples.size(), reference);
    EXPECT_EQ(render(sentence, "").samples.size(), reference);
    // xiaoyan differs in length, which shows that length tells the voices apart.
    EXPECT_NE(render(sentence, "xiaoyan").samples.size(), reference);
}

TEST_F(Synthesis, AnyEngineNameIsAccepted) {
    // The engine name changes nothing here; every name, empty included, gives 1.
    for (const char* engine : {"intp65", "vivi21", "", "anything"}) {
        const std::string target = wav_.string();
        EXPECT_EQ(StartSynthesis("Good morning.", target.c_str(), engine, "xiaoyan"), 1) << engine;
    }
}

TEST_F(Synthesis, EnglishAmongChinesePunctuationIsStillSpoken) {
    const auto plain = render("Hello, world!");
    const auto mixed = render(gbk("Hello，world！"));
    // Full-width comma and exclamation mark give the same length as their ASCII forms.
    EXPECT_EQ(mixed.samples.size(), plain.samples.size());
    EXPECT_GT(rms(mixed), 300.0);
    // Chinese words among English ones are left out, not spelt.
    const auto withChinese = render(gbk("I like 苹果 very much."));
    EXPECT_EQ(withChinese.samples.size(), render("I like very much.").samples.size());
}

TEST_F(Synthesis, NothingSpeakableGivesZeroAndNoFile) {
    const std::vector<std::string> texts = {gbk("你好世界"), gbk("，。！？“”"), "", "   ", "...!?",
                                            "\t\r\n",        gbk("我喜欢。")};
    // The folder is removed first, so the check below shows that a refusal creates nothing.
    fs::remove(folder_);
    for (const auto& text : texts) {
        EXPECT_EQ(speak(text), 0) << text;
        EXPECT_FALSE(fs::exists(folder_)) << text;
    }
}

TEST_F(Synthesis, InvalidGbkGivesZero) {
    // Each text holds bytes that are not GBK, among ASCII or alone.
    for (const std::string text : {"Hello \x81", "\xC4", "ok \xFF\xFF ok", "a\x81\x7F"})
        EXPECT_EQ(speak(text), 0) << text;
    // A refusal leaves no file in the folder.
    EXPECT_TRUE(entries(folder_).empty());
}

TEST_F(Synthesis, NullArgumentsGiveZero) {
    const std::string target = wav_.string();
    EXPECT_EQ(StartSynthesis(nullptr, target.c_str(), "intp65", "xiaoyu"), 0);
    EXPECT_EQ(StartSynthesis("Hello.", nullptr, "intp65", "xiaoyu"), 0);
    EXPECT_EQ(StartSynthesis("Hello.", target.c_str(), nullptr, "xiaoyu"), 0);
    EXPECT_EQ(StartSynthesis("Hello.", target.c_str(), "intp65", nullptr), 0);
    // An empty target path is refused like a null one.
    EXPECT_EQ(StartSynthesis("Hello.", "", "intp65", "xiaoyu"), 0);
    EXPECT_TRUE(entries(folder_).empty());
}

TEST_F(Synthesis, ASlowerPaceLengthensTheSpeechAndKeepsTheVoice) {
    const std::string sentence = "Please write down the sentence you hear.";
    const std::string target = wav_.string();
    for (const char* voice : {"xiaoyan", "xiaoyu", "vixq"}) {
        SCOPED_TRACE(voice);
        const wav::Pcm own = render(sentence, voice);
        // Pace 1.0 gives exactly the length StartSynthesis gives.
        ASSERT_EQ(StartSynthesisAtPace(sentence.c_str(), target.c_str(), "intp65", voice, 1.0), 1);
        EXPECT_EQ(readWav(wav_).value_or(wav::Pcm{}).samples.size(), own.samples.size());
        for (const double pace : {0.75, 0.5}) {
            ASSERT_EQ(StartSynthesisAtPace(sentence.c_str(), target.c_str(), "intp65", voice, pace), 1)
                << pace;
            const wav::Pcm slow = readWav(wav_).value_or(wav::Pcm{});
            // Length scales with 1/pace within 4 % of it: at 0.5 the ratio must be 2.0 ± 0.08, at
            // 0.75 it must be 1.333 ± 0.053; pitch stays within 10 %.
            EXPECT_NEAR(seconds(slow) / seconds(own), 1 / pace, 0.04 / pace) << pace;
            EXPECT_NEAR(video_test::medianPitchHz(slow), video_test::medianPitchHz(own),
                        0.1 * video_test::medianPitchHz(own))
                << pace;
        }
    }
}

TEST_F(Synthesis, APaceOutsideHalfToWholeSpeedIsTakenAsTheNearerEnd) {
    const std::string target = wav_.string();
    auto lengthAt = [&](double pace) {
        EXPECT_EQ(StartSynthesisAtPace("Good morning, everyone.", target.c_str(), "intp65", "xiaoyan", pace),
                  1)
            << pace;
        return readWav(wav_).value_or(wav::Pcm{}).samples.size();
    };
    // Clamped to the range 0.5 to 1: anything below 0.5, zero and negatives included, speaks at
    // 0.5; anything above 1, infinity included, speaks at 1; NaN also speaks at 1.
    const std::size_t half = lengthAt(0.5);
    const std::size_t whole = lengthAt(1.0);
    EXPECT_EQ(lengthAt(0.1), half);
    EXPECT_EQ(lengthAt(0.0), half);
    EXPECT_EQ(lengthAt(-2.0), half);
    EXPECT_EQ(lengthAt(1.5), whole);
    EXPECT_EQ(lengthAt(std::numeric_limits<double>::infinity()), whole);
    EXPECT_EQ(lengthAt(std::numeric_limits<double>::quiet_NaN()), whole);
}

TEST_F(Synthesis, AtAnyPaceWithinTheRangeEverySentenceIsSpoken) {
    const std::string target = wav_.string();
    const std::vector<std::string> sentences = {"Yes.", "I would like a cup of tea, please.",
                                                gbk("Hello，world！"), "It's 9 o'clock."};
    // Every step of 0.05 from 0.5 up to 1 with vixq, over sentences with a digit, an apostrophe
    // and full-width punctuation.
    for (double pace = 0.5; pace <= 1.0; pace += 0.05) {
        for (const std::string& sentence : sentences) {
            EXPECT_EQ(StartSynthesisAtPace(sentence.c_str(), target.c_str(), "intp65", "vixq", pace), 1)
                << sentence << " at " << pace;
        }
    }
    // What is refused at its own pace is refused at any.
    EXPECT_EQ(StartSynthesisAtPace(gbk("你好").c_str(), target.c_str(), "intp65", "xiaoyu", 0.75), 0);
    EXPECT_EQ(StartSynthesisAtPace("Hello \x81", target.c_str(), "intp65", "xiaoyu", 0.75), 0);
    EXPECT_EQ(StartSynthesisAtPace(nullptr, target.c_str(), "intp65", "xiaoyu", 0.75), 0);
    EXPECT_EQ(StartSynthesisAtPace("Hello.", nullptr, "intp65", "xiaoyu", 0.75), 0);
    EXPECT_EQ(StartSynthesisAtPace("Hello.", target.c_str(), nullptr, "xiaoyu", 0.75), 0);
    EXPECT_EQ(StartSynthesisAtPace("Hello.", target.c_str(), "intp65", nullptr, 0.75), 0);
}

TEST_F(Synthesis, AMissingVoiceSynthesisFolderIsCreated) {
    // Removing voice_synthesis shows that synthesis creates that last folder itself.
    fs::remove(folder_);
    ASSERT_EQ(speak("Thank you very much."), 1);
    EXPECT_TRUE(fs::is_directory(folder_));
    EXPECT_TRUE(readWav(wav_).has_value());
}

TEST_F(Synthesis, OnlyTheLastFolderIsCreated) {
    // With its parent missing the call is refused, and neither folder is created.
    EXPECT_EQ(speak("Thank you.", "xiaoyu", root_ / "nowhere" / "voice_synthesis" / "tem.wav"), 0);
    EXPECT_FALSE(fs::exists(root_ / "nowhere"));
}

TEST_F(Synthesis, AnUnwritablePlaceGivesZeroAndLeavesNothing) {
    std::ofstream(root_ / "plain-file") << "x";
    // A plain file where a folder should be, whether as the target's parent or its grandparent,
    // gives 0.
    EXPECT_EQ(speak("Thank you.", "xiaoyu", root_ / "plain-file" / "tem.wav"), 0);
    EXPECT_EQ(speak("Thank you.", "xiaoyu", root_ / "plain-file" / "voice_synthesis" / "tem.wav"), 0);
    // A folder cannot be created under /proc, so this target fails too.
    EXPECT_EQ(speak("Thank you.", "xiaoyu", "/proc/venlorin-video-test/voice_synthesis/tem.wav"), 0);
    // The target taken by a folder: the rename fails and the partial file goes.
    fs::create_directory(folder_ / "tem.wav");
    EXPECT_EQ(speak("Thank you."), 0);
    // Only the folder named tem.wav remains.
    EXPECT_EQ(entries(folder_), std::vector<std::string>{"tem.wav"});
    EXPECT_TRUE(fs::is_directory(folder_ / "tem.wav"));
    // Permissions hold back everyone but root.
    if (geteuid() != 0) {
        const fs::path locked = root_ / "locked";
        fs::create_directory(locked);
        // Read and search only, no write, so neither the file nor a voice_synthesis folder can be
        // made inside.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(speak("Thank you.", "xiaoyu", locked / "tem.wav"), 0);
        EXPECT_EQ(speak("Thank you.", "xiaoyu", locked / "voice_synthesis" / "tem.wav"), 0);
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_TRUE(entries(locked).empty());
    }
}

TEST_F(Synthesis, ANewRecordingReplacesTheOldOne) {
    // A non-wav file already at the target is overwritten by a readable recording, and no second
    // file is left.
    std::ofstream(wav_) << "an older file";
    const auto wav = render("Good night.");
    EXPECT_GT(wav.samples.size(), 0u);
    EXPECT_EQ(entries(folder_), std::vector<std::string>{"tem.wav"});
}

TEST_F(Synthesis, CallsFromTwoThreadsEachGetTheirWholeFile) {
    std::atomic<int> failures{0};
    auto work = [&](int id) {
        for (int i = 0; i < 4; ++i) {
            // Names 0 to 3 for the first thread and 10 to 13 for the second, so no two calls share
            // a file.
            const fs::path path = folder_ / (std::to_string(id * 10 + i) + ".wav");
            // A call counts as failed when it returns other than 1 or its file does not read as a
            // wav.
            if (StartSynthesis("We meet at the station at nine.", path.c_str(), "intp65",
                               id == 0 ? "xiaoyan" : "vixq") != 1 ||
                !readWav(path).has_value())
                ++failures;
        }
    };
    std::thread a(work, 0);
    std::thread b(work, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    // Eight distinct files, none lost and no extra one left.
    EXPECT_EQ(entries(folder_).size(), 8u);
}

TEST_F(Synthesis, AThousandCallsDoNotGrowTheHeap) {
    // Leaks of lost memory are LeakSanitizer's in the sanitizer build; this catches memory that is
    // kept, in the others.
    const std::string unspeakable = gbk("你好");
    // glibc's count of bytes in allocated blocks.
    const auto heapInUse = [] { return mallinfo2().uordblks; };
    // Cycles through four calls: one spoken, one with nothing speakable, one with bytes that are
    // not GBK, and one into a missing parent folder; only the first gives 1, so a thousand rounds
    // speak 250 times.
    auto round = [&](int i) {
        switch (i % 4) {
        case 0:
            return speak("Yes.", i % 8 == 0 ? "xiaoyan" : "vixq");
        case 1:
            return speak(unspeakable);
        case 2:
            return speak("No \x81");
        default:
            return speak("Fine.", "xiaoyu", root_ / "nowhere" / "here" / "tem.wav");
        }
    };
    // Forty warm-up rounds let one-time allocations happen before the baseline is taken.
    for (int i = 0; i < 40; ++i)
        round(i);
    const std::size_t before = heapInUse();
    int spoken = 0;
    for (int i = 0; i < 1000; ++i)
        spoken += round(i);
    EXPECT_EQ(spoken, 250);
    if (before > 0) { // mallinfo2 means nothing under a sanitizer's allocator
        // The heap may grow by 256 KiB at most over the thousand rounds.
        EXPECT_LT(heapInUse(), before + 256 * 1024);
    }
}

} // namespace
