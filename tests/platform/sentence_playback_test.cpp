// Dictation sentences on the SDL service and SDL's dummy driver: played, replaced, stopped,
// replayed from the cache, and logged.
#include "platform/sound/sound_formats.hpp"
#include "platform/sound/sound_log.hpp"
#include "platform/sound/sound_sdl.hpp"
#include "sound_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <SDL_mixer.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace sound_fixtures;
using Clock = std::chrono::steady_clock;

// Collects every line of the file without its line break; a file that cannot be opened makes the
// first getline fail, so the result is an empty vector rather than an error.
std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream read(file);
    std::vector<std::string> all;
    for (std::string line; std::getline(read, line);) {
        all.push_back(line);
    }
    return all;
}

} // namespace

// Each test gets a fresh folder and a fresh service. Members are destroyed in reverse order, so
// the service ends before the folder and its files go away.
class SentencePlayback : public ::testing::Test {
protected:
    // Writes the bytes under the given name in the test folder and returns the full path, so a
    // test can create a file and play it in one expression.
    std::filesystem::path put(const std::string& name, const Bytes& bytes) {
        dir.write(name, asString(bytes));
        return dir.file(name);
    }

    TempDir dir;
    SdlSoundService sound;
};

// Mix_Playing(-1) counts busy mixer channels across the whole mixer. Exactly one while the
// sentence plays shows it occupies a single channel, and zero after stopAll shows the service
// releases it in the mixer too, not only in its own flag.
TEST_F(SentencePlayback, PlaysAndStopAllEndsIt) {
    sound.playSentence(put("s.wav", silentWav(3000)), {});
    EXPECT_TRUE(sound.sentencePlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    sound.stopAll();
    EXPECT_FALSE(sound.sentencePlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// sentenceMs is expected to follow times × length / pace + (times − 1) × pause. For example, {3,
// 500, 0.75} on the 1000 ms WAV gives 3 × 1000 / 0.75 + 2 × 500 = 5000. Pace stretches the sound
// but not the pauses, and there is no pause after the last repeat.
TEST_F(SentencePlayback, TheLengthFollowsThePlan) {
    const std::filesystem::path wav = put("s.wav", silentWav(1000));
    // 200 frames of 1152 samples at 44.1 kHz; the decoder may drop a frame's worth at the start.
    const std::filesystem::path mp3 = put("s.mp3", silentMp3(200));
    struct Case {
        SentencePlay plan;
        double expectedMs;
    };
    // The other cases trace the same way: {1, 0, 1.0} gives 1000; {3, 500, 1.0} gives 3000 + 1000
    // = 4000; {2, 1200, 0.5} gives 2 × 2000 + 1200 = 5200.
    for (const Case& c : {Case{{1, 0, 1.0}, 1000}, Case{{3, 500, 1.0}, 4000}, Case{{3, 500, 0.75}, 5000},
                          Case{{2, 1200, 0.5}, 5200}}) {
        SCOPED_TRACE(std::to_string(c.plan.times) + " x, pace " + std::to_string(c.plan.pace));
        // No stopAll comes between cases. Each playSentence replaces the one before it, and the
        // length reported is always that of the newest plan.
        sound.playSentence(wav, c.plan);
        EXPECT_TRUE(sound.sentencePlaying());
        EXPECT_NEAR(sound.sentenceMs(), c.expectedMs, 5);
    }
    // 200 × 1152 samples at 44100 Hz is about 5224.5 ms of sound.
    const double mp3Ms = 200 * 1152 * 1000.0 / 44100;
    sound.playSentence(mp3, {2, 400, 0.75});
    EXPECT_TRUE(sound.sentencePlaying());
    // Expected about 2 × 5224.5 / 0.75 + 400 ≈ 14332 ms. The tolerance, 2 × 30 / 0.75 = 80 ms,
    // allows one dropped frame of roughly 26 ms in each repeat, stretched by the pace.
    EXPECT_NEAR(sound.sentenceMs(), 2 * mp3Ms / 0.75 + 400, 2 * 30 / 0.75);
}

TEST_F(SentencePlayback, ItPlaysForItsWholeLengthAndThenEnds) {
    // Two plays of 150 ms with one 200 ms pause between them give 500 ms in all.
    sound.playSentence(put("s.wav", silentWav(150)), {2, 200, 1.0});
    ASSERT_NEAR(sound.sentenceMs(), 500, 2);
    const Clock::time_point start = Clock::now();
    // Polls every 5 ms but gives up after 3 s, so a sentence that never ends fails the checks
    // below instead of hanging the test.
    while (sound.sentencePlaying() && Clock::now() - start < std::chrono::seconds(3)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto played = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_FALSE(sound.sentencePlaying());
    // The bounds leave room on both sides of the 500 ms length for the timing of the dummy driver
    // and the polling loop.
    EXPECT_GE(played, 400);
    EXPECT_LT(played, 1500);
}

TEST_F(SentencePlayback, ASentenceEndsEverySoundInProgressAndTheSentenceBefore) {
    const std::filesystem::path first = put("a.wav", silentWav(3000));
    // A WAV and an MP3 are started first, so the checks below can show that a sentence ends both
    // kinds of sound.
    sound.playWav(put("w.wav", silentWav(3000)));
    sound.playMp3(put("m.mp3", silentMp3(200)));
    sound.playSentence(first, {});
    EXPECT_EQ(sound.wavsPlaying(), 0);
    EXPECT_FALSE(sound.musicPlaying());
    // An MP3 sentence with a new plan replaces the WAV sentence, and is then replaced in turn. One
    // busy mixer channel at the end shows the earlier sentences left nothing behind.
    sound.playSentence(put("b.mp3", silentMp3(200)), {2, 100, 0.75});
    sound.playSentence(first, {3, 0, 1.0});
    EXPECT_TRUE(sound.sentencePlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SentencePlayback, AReplayComesFromTheCache) {
    const std::filesystem::path wav = put("s.wav", silentWav(1000));
    const SentencePlay plan{2, 300, 0.75};
    sound.playSentence(wav, plan);
    sound.stopAll();
    sound.playSentence(wav, plan);
    EXPECT_TRUE(sound.sentencePlaying());
    // sentenceDecodes counts real decodes. The second play of the same file with the same plan,
    // even after stopAll, adds none.
    EXPECT_EQ(sound.sentenceDecodes(), 1);
    // Another plan, another file, or the same file rewritten, is decoded afresh.
    sound.playSentence(wav, {2, 300, 1.0});
    EXPECT_EQ(sound.sentenceDecodes(), 2);
    sound.playSentence(put("copy.wav", silentWav(1000)), {2, 300, 1.0});
    EXPECT_EQ(sound.sentenceDecodes(), 3);
    // This file and plan were already decoded for the second count, yet coming back to them after
    // copy.wav decodes again. The cache kept only the most recent sentence.
    sound.playSentence(wav, {2, 300, 1.0});
    EXPECT_EQ(sound.sentenceDecodes(), 4);
    // 2 × 1000 + 300 = 2300 ms at pace 1.
    EXPECT_NEAR(sound.sentenceMs(), 2300, 5);
}

TEST_F(SentencePlayback, AFileRewrittenWithTheSameSizeAndTimeIsDecodedAfresh) {
    // The synthesis writes every sentence to one file; two sentences of one length within the
    // time stamp's resolution must not replay the first.
    const std::filesystem::path wav = put("tem.wav", silentWav(1000));
    // The write time is saved so it can be put back after the rewrite. Size and time then both
    // match the first version, and only the content differs.
    const auto written = std::filesystem::last_write_time(wav);
    sound.playSentence(wav, {});
    // A 1000 ms tone at 22050 Hz, the same rate silentWav uses by default, so both files have the
    // same byte size; the assertion below checks that.
    const std::string tone = asString(sound_formats::sineWav(440, 1000, 22050));
    ASSERT_EQ(tone.size(), asString(silentWav(1000)).size());
    dir.write("tem.wav", tone);
    // Restores the old write time, so a cache keyed on size and time alone would wrongly replay
    // the silent version.
    std::filesystem::last_write_time(wav, written);
    sound.playSentence(wav, {});
    EXPECT_EQ(sound.sentenceDecodes(), 2);
}

TEST_F(SentencePlayback, FilesThatAreNoSoundPlayNothingAndPrintNothing) {
    // Writing a file inside folder.wav makes folder.wav a directory.
    dir.write("folder.wav/inside", "");
    const std::string fifo = dir.file("fifo.wav");
    // A FIFO with no writer: a plain blocking open or read of it would wait for ever, so the test
    // finishing at all shows the service does not.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::filesystem::path> paths{
        dir.file("missing.wav"),
        put("empty.wav", {}),
        put("noise.mp3", randomBytes(65536)),
        put("riff-noise.wav", asBytes(std::string_view("RIFF\xf8\xff\0\0WAVE", 12)) + randomBytes(65524)),
        put("text.mp3", asBytes(std::string(5000, 'a'))),
        put("one-frame.mp3", silentMp3(1)),
        put("an ID3 tag and noise.mp3", id3v2Tag(100) + randomBytes(4096)),
        dir.file("folder.wav"),
        fifo,
        std::filesystem::path(),
    };
    // A good sentence is started first, so the first bad path must also end a sentence in
    // progress, not merely fail to start one.
    sound.playSentence(put("good.wav", silentWav(3000)), {});
    ASSERT_TRUE(sound.sentencePlaying());
    for (const std::filesystem::path& path : paths) {
        ::testing::internal::CaptureStderr();
        // Even with repeats, a pause and a pace, a file that cannot be played reports a length of
        // 0.
        sound.playSentence(path, {2, 100, 0.75});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << path;
        EXPECT_FALSE(sound.sentencePlaying()) << path;
        EXPECT_EQ(sound.sentenceMs(), 0) << path;
        EXPECT_EQ(Mix_Playing(-1), 0) << path;
    }
}

TEST_F(SentencePlayback, TheFileDecidesWhatItIsNotItsName) {
    // Recordings cut from a longer stream, or renamed by hand.
    for (const auto& [name, bytes] :
         {std::pair{"cut.mp3", randomBytes(300) + silentMp3(40)},
          std::pair{"tagged.mp3", id3v2Tag(200) + silentMp3(40)}, std::pair{"mp3-named.wav", silentMp3(40)},
          std::pair{"wav-named.mp3", silentWav(1000)}}) {
        // Each file carries a misleading prefix or extension: a random lead-in, an ID3 tag, or a
        // WAV and an MP3 with each other's extension. Each must still play.
        sound.playSentence(put(name, bytes), {});
        EXPECT_TRUE(sound.sentencePlaying()) << name;
    }
}

TEST_F(SentencePlayback, ClosesTheAudioWhenDestroyedWhileASentencePlays) {
    const std::filesystem::path wav = put("s.wav", silentWav(3000));
    {
        // A second service in its own scope is destroyed while its sentence plays. The outer
        // service can then still play, so the first one released the audio device when it ended.
        SdlSoundService playing;
        playing.playSentence(wav, {3, 500, 0.75});
        ASSERT_TRUE(playing.sentencePlaying());
    }
    sound.playSentence(wav, {});
    EXPECT_TRUE(sound.sentencePlaying());
}

TEST(SentenceLog, RecordsThePlanTheLengthAndWhetherItPlays) {
    TempDir dir;
    // At the output rate, so that the lengths come out exact.
    dir.write("s.wav", asString(silentWav(1000, 44100)));
    dir.write("bad.mp3", "plain text");
    const std::filesystem::path log = dir.file("sound.log");
    {
        // The scope ends the service before the log is read below.
        LoggedSoundService sound(log);
        sound.playSentence(dir.file("s.wav"), {3, 500, 1.0});
        sound.playSentence(dir.file("s.wav"), {3, 500, 0.75});
        sound.playSentence(dir.file("bad.mp3"), {1, 0, 1.0});
        sound.playSentence(dir.file("missing.wav"), {2, 0, 0.5});
    }
    // Each line gives the path, the repeat count, the pause, the pace in shortest form (1, 0.75,
    // 0.5), the planned length and the outcome. Files that cannot play log 0 ms and "silent".
    EXPECT_EQ(lines(log), (std::vector<std::string>{
                              "sentence " + dir.file("s.wav") + " x3 pause 500 ms pace 1 4000 ms playing",
                              "sentence " + dir.file("s.wav") + " x3 pause 500 ms pace 0.75 5000 ms playing",
                              "sentence " + dir.file("bad.mp3") + " x1 pause 0 ms pace 1 0 ms silent",
                              "sentence " + dir.file("missing.wav") + " x2 pause 0 ms pace 0.5 0 ms silent",
                          }));
}
