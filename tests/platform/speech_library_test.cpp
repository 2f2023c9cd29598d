// The program's loader of the speech library: the library beside the program, and one without
// all the functions the program calls.
#include "core/text/codec.hpp"
#include "platform/speech/speech_library.hpp"
#include "support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <wav.hpp>

namespace {

std::optional<wav::Pcm> readWav(const TempDir& dir, const std::string& name) {
    return wav::parse(dir.read(name));
}

} // namespace

// Synthesizes one sentence twice, once at its own pace and once at pace 0.75, then compares how
// many samples the two WAV files hold.
TEST(SpeechLibraryLoader, SpeaksAtThePaceAsked) {
    LoadedSpeechLibrary library(VENLORIN_APP_DIR);
    ASSERT_EQ(library.load(), "");
    ASSERT_EQ(library.setInitialization(), 1);
    TempDir dir;
    const Text sentence = "Turn left at the second corner.";
    ASSERT_EQ(library.startSynthesis(sentence, dir.file("own.wav"), "intp65", "xiaoyan"), 1);
    ASSERT_EQ(library.startSynthesisAtPace(sentence, dir.file("slow.wav"), "intp65", "xiaoyan", 0.75), 1);
    const std::optional<wav::Pcm> own = readWav(dir, "own.wav");
    const std::optional<wav::Pcm> slow = readWav(dir, "slow.wav");
    ASSERT_TRUE(own && slow);
    // A pace of 0.75 should stretch the audio by 1/0.75, about 1.33, so 10000 samples at its own
    // pace should give about 13333 slow ones. The ratio may stray by 0.1.
    EXPECT_NEAR(double(slow->samples.size()) / double(own->samples.size()), 1 / 0.75, 0.1);
}

TEST(SpeechLibraryLoader, ALibraryWithoutThePacedSynthesisIsALoadProblem) {
    // The library in this folder lacks StartSynthesisAtPace, so load() returns a non-empty problem
    // that names the missing function.
    LoadedSpeechLibrary library(VIDEO_WITHOUT_PACE_DIR);
    const Text problem = library.load();
    EXPECT_NE(problem.find("StartSynthesisAtPace"), Text::npos) << problem;
    // rfind(prefix, 0) returning 0 means the problem begins with the GBK-encoded prefix.
    EXPECT_EQ(problem.rfind(codec::gbk("语音合成库中没有函数 "), 0), 0u) << problem;
    TempDir dir;
    // After the failed load, the paced call still answers 0 and writes no file.
    EXPECT_EQ(library.startSynthesisAtPace("Hello.", dir.file("x.wav"), "intp65", "xiaoyan", 0.75), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.wav")));
}
