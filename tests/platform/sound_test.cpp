// The SDL sound service on SDL's dummy driver: what plays, what replaces what, what ends, and
// that bad files neither play nor talk.
#include "platform/sound/sound_formats.hpp"
#include "platform/sound/sound_log.hpp"
#include "platform/sound/sound_sdl.hpp"
#include "sound_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <vector>
#include <wav.hpp>

namespace {

using namespace std::string_view_literals;
using namespace sound_fixtures;
using Clock = std::chrono::steady_clock;

// Whole milliseconds elapsed since start on the steady clock, which cannot jump with wall-clock
// changes.
long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Polls every 5 ms until done holds or the limit passes. done is asked once more at the end, so a
// condition met just at the deadline still counts.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(2)) {
    const Clock::time_point end = Clock::now() + limit;
    while (!done() && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied at once because the pointer getenv returns may no longer be valid
    // after setenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    // Puts back the value there was, or removes the variable when there was none, so later tests
    // see the environment they started with.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so name must outlive the object; every caller here passes a string
    // literal.
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(SoundToneLimits, DurationFollowsTheFrequencyRangeAndTheCap) {
    constexpr int cap = SdlSoundService::maxToneDurationMs;
    // Checked at compile time, so the cases below that are written around 10'000 stay in step with
    // the constant.
    static_assert(cap == 10'000);
    struct Case {
        int frequencyHz, durationMs, expectedMs;
    };
    // Frequencies outside 37–32767 Hz and durations of 0 or less give 0. Longer durations are
    // capped: 20'000 and INT_MAX both give the cap. INT_MIN Hz with INT_MAX ms still gives 0,
    // because the frequency is out of range.
    const Case cases[] = {
        {37, 200, 200},      {32767, 200, 200},  {36, 200, 0},        {32768, 200, 0},       {0, 200, 0},
        {-440, 200, 0},      {440, 0, 0},        {440, -1, 0},        {440, 1, 1},           {440, cap, cap},
        {440, cap + 1, cap}, {440, 20'000, cap}, {440, INT_MAX, cap}, {INT_MIN, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlSoundService::toneDurationMs(c.frequencyHz, c.durationMs), c.expectedMs)
            << c.frequencyHz << " Hz, " << c.durationMs << " ms";
    }
}

TEST(SoundFormats, RecognisesMp3ByFramesThatFollowEachOther) {
    // This header is given a 208-byte frame, so recognition must work out the frame length from
    // the header rather than assume 417.
    const Bytes mpeg2At22kHz = silentMp3(5, {0xFF, 0xF3, 0x80, 0xC0}, 208);
    // A padded first frame is one byte longer, 418, and the 417-byte frames that follow must still
    // be found at that distance.
    const Bytes withPadding = silentMp3(1, {0xFF, 0xFB, 0x92, 0xC0}, 418) + silentMp3(4);
    Bytes rateChanges;
    for (int i = 0; i < 4; ++i) {
        // Alternates 417-byte frames with 384-byte frames under another header. The expected false
        // shows the rate must stay the same from frame to frame.
        rateChanges = rateChanges + silentMp3(1) + silentMp3(1, {0xFF, 0xFB, 0x94, 0xC0}, 384);
    }
    struct Case {
        const char* name;
        Bytes data;
        bool mp3;
    };
    const Case cases[] = {
        {"MPEG 1 frames", silentMp3(10), true},
        {"MPEG 2 frames at 22.05 kHz", mpeg2At22kHz, true},
        {"a padded frame first", withPadding, true},
        {"behind an ID3v2 tag", id3v2Tag(300) + silentMp3(10), true},
        {"behind two ID3v2 tags and zero padding", id3v2Tag(20) + id3v2Tag(5) + Bytes(64, 0) + silentMp3(4),
         true},
        {"exactly one frame", silentMp3(1), false},
        {"exactly two frames", silentMp3(2), true},
        {"a frame and a half",
         [] {
             Bytes b = silentMp3(2);
             // Keeps the first frame and 200 bytes of the second. Like a single frame, this is not
             // enough to be called MP3.
             b.resize(417 + 200);
             return b;
         }(),
         false},
        {"cut inside a frame", randomBytes(300) + silentMp3(10), true},
        {"after too much of something else", randomBytes(5000) + silentMp3(10), false},
        {"frames at the wrong distance", silentMp3(10, {0xFF, 0xFB, 0x90, 0xC0}, 400), false},
        {"the sample rate changes from frame to frame", rateChanges, false},
        {"free format", silentMp3(10, {0xFF, 0xFB, 0x00, 0xC0}, 417), false},
        {"layer II", silentMp3(10, {0xFF, 0xFD, 0x90, 0xC0}, 417), false},
        {"reserved MPEG version", silentMp3(10, {0xFF, 0xEB, 0x90, 0xC0}, 417), false},
        {"an ID3v2 tag and noise", id3v2Tag(100) + randomBytes(4096), false},
        {"noise", randomBytes(65536), false},
        {"a WAV", silentWav(200), false},
        {"text", asBytes(std::string(2000, 'x')), false},
        {"empty", {}, false},
    };
    // Taken together, the cases show a lone frame or a frame and a half is refused, and two whole
    // frames suffice. A short lead-in of noise is skipped, but 5000 bytes of it are too much.
    for (const Case& c : cases) {
        EXPECT_EQ(sound_formats::isMp3(c.data), c.mp3) << c.name;
    }
}

TEST(SoundFormats, SineWavHasTheAskedPitchLengthAndLevelAndStartsWithoutAClick) {
    struct Case {
        int frequencyHz, durationMs, rate;
    };
    for (const Case c : {Case{440, 200, 44100}, Case{1000, 100, 22050}, Case{37, 500, 48000}}) {
        SCOPED_TRACE(std::to_string(c.frequencyHz) + " Hz at " + std::to_string(c.rate));
        const std::optional<wav::Pcm> tone =
            wav::parse(asString(sound_formats::sineWav(c.frequencyHz, c.durationMs, c.rate)));
        ASSERT_TRUE(tone);
        EXPECT_EQ(tone->channels, 1);
        EXPECT_EQ(tone->sampleRate, c.rate);
        // The exact sample count expected, for example 44100 × 200 / 1000 = 8820.
        const std::size_t samples = static_cast<std::size_t>(c.rate) * c.durationMs / 1000;
        ASSERT_EQ(tone->samples.size(), samples);

        const std::vector<std::int16_t>& pcm = tone->samples;
        int crossings = 0;
        int peak = 0;
        for (std::size_t i = 1; i < samples; ++i) {
            // A sign change between neighbours counts as one zero crossing, and a sine crosses
            // zero twice a cycle.
            crossings += (pcm[i - 1] < 0) != (pcm[i] < 0);
            peak = std::max(peak, std::abs(pcm[i]));
        }
        // For example, 440 Hz for 200 ms gives 2 × 440 × 0.2 = 176 crossings, within 2.
        const double expectedCrossings = 2.0 * c.frequencyHz * c.durationMs / 1000;
        EXPECT_NEAR(crossings, expectedCrossings, 2);
        // The level must lie between a quarter and three quarters of full scale.
        EXPECT_GT(peak, 32767 / 4);
        EXPECT_LT(peak, 32767 * 3 / 4);
        // Starting and ending near zero means no jump at either edge that would be heard as a
        // click.
        EXPECT_LT(std::abs(pcm.front()), 200);
        EXPECT_LT(std::abs(pcm.back()), 200);
    }
}

TEST(SoundFormats, SineWavIsSilentAtOrAboveHalfTheSampleRate) {
    for (const int frequencyHz : {22050, 30000, 32767}) {
        const std::optional<wav::Pcm> tone =
            wav::parse(asString(sound_formats::sineWav(frequencyHz, 100, 44100)));
        ASSERT_TRUE(tone) << frequencyHz;
        // 4410 zero samples: 100 ms at 44100 Hz. A tone at or above half the sample rate comes out
        // silent but keeps its length.
        EXPECT_EQ(tone->samples, std::vector<std::int16_t>(4410)) << frequencyHz;
    }
}

class SoundPlayback : public ::testing::Test {
protected:
    // Writes the file and gives its path.
    std::filesystem::path put(const std::string& name, const Bytes& bytes) {
        dir.write(name, asString(bytes));
        return at(name);
    }
    // Only the path; nothing is written, which lets tests name files that do not exist.
    std::filesystem::path at(const std::string& name) const { return dir.file(name); }

    TempDir dir;
    SdlSoundService sound;
};

TEST_F(SoundPlayback, AnMp3ReplacesTheOneInProgress) {
    const std::filesystem::path first = put("a.mp3", silentMp3(200));
    const std::filesystem::path second = put("b.mp3", silentMp3(200));
    sound.playMp3(first);
    ASSERT_TRUE(sound.musicPlaying());
    EXPECT_EQ(sound.musicPath(), first);
    sound.playMp3(second);
    EXPECT_TRUE(sound.musicPlaying());
    // Mix_PlayingMusic confirms in SDL_mixer itself that one music stream is still playing after
    // the replacement.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(sound.musicPath(), second);
}

TEST_F(SoundPlayback, AnMp3ThatCannotPlayStillEndsTheOneInProgress) {
    sound.playMp3(put("a.mp3", silentMp3(200)));
    ASSERT_TRUE(sound.musicPlaying());
    sound.playMp3(at("missing.mp3"));
    EXPECT_FALSE(sound.musicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // A failed MP3 still stops the one before it, and the recorded path is cleared to the empty
    // path.
    EXPECT_EQ(sound.musicPath(), "");
}

TEST_F(SoundPlayback, WavsOverlapEachOtherAndTheMp3AndAnMp3StopsNoWav) {
    const std::filesystem::path wav = put("w.wav", silentWav(3000));
    sound.playMp3(put("a.mp3", silentMp3(200)));
    sound.playWav(wav);
    sound.playWav(wav);
    EXPECT_EQ(sound.wavsPlaying(), 2);
    EXPECT_TRUE(sound.musicPlaying());
    sound.playMp3(put("b.mp3", silentMp3(200)));
    // Starting a new MP3 leaves both WAVs playing.
    EXPECT_EQ(sound.wavsPlaying(), 2);
}

TEST_F(SoundPlayback, MoreWavsThanTheMixerHasChannelsAllPlay) {
    const std::filesystem::path wav = put("w.wav", silentWav(3000));
    // Mix_AllocateChannels(-1) only asks for the channel count. It gives 0 while no audio is open,
    // so 8 is used then.
    const int channels = Mix_AllocateChannels(-1) > 0 ? Mix_AllocateChannels(-1) : 8;
    for (int i = 0; i < channels + 5; ++i) {
        sound.playWav(wav);
    }
    // Five more WAVs than channels must all play, so the service cannot be limited to the mixer's
    // channels at the start.
    EXPECT_EQ(sound.wavsPlaying(), channels + 5);
}

TEST_F(SoundPlayback, StopAllEndsTheMp3AndEveryWav) {
    // stopAll with nothing playing, and before any audio is opened, must do no harm.
    sound.stopAll(); // nothing has played yet
    const std::filesystem::path wav = put("w.wav", silentWav(3000));
    sound.playWav(wav);
    sound.playWav(wav);
    sound.playMp3(put("a.mp3", silentMp3(200)));
    ASSERT_EQ(sound.wavsPlaying(), 2);
    sound.stopAll();
    EXPECT_EQ(sound.wavsPlaying(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(sound.musicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // wavsHeld counts the WAVs the service keeps loaded; 0 after stopAll means every one was let
    // go.
    EXPECT_EQ(sound.wavsHeld(), 0u);
}

TEST_F(SoundPlayback, SoundsEndOnTheirOwnAndEndedWavsAreFreed) {
    const std::filesystem::path shortWav = put("short.wav", silentWav(60));
    sound.playMp3(put("short.mp3", silentMp3(4)));
    for (int i = 0; i < 3; ++i) {
        sound.playWav(shortWav);
    }
    // The 60 ms WAVs and the four-frame MP3 (about 104 ms) must end on their own well within the 2
    // s limit.
    ASSERT_TRUE(waitUntil([&] { return sound.wavsPlaying() == 0 && !sound.musicPlaying(); }));
    EXPECT_EQ(sound.musicPath(), "");
    sound.playWav(put("long.wav", silentWav(3000)));
    // Of the four WAVs played, only the one still playing is held, so the three that ended were
    // freed.
    EXPECT_EQ(sound.wavsHeld(), 1u);
    EXPECT_EQ(sound.wavsPlaying(), 1);
}

TEST_F(SoundPlayback, AToneBlocksForItsDurationAndStopsNothing) {
    sound.playWav(put("w.wav", silentWav(3000)));
    // 32767 Hz cannot be played at the output rate and is silent, but it blocks all the same.
    for (const int frequencyHz : {440, 32767}) {
        const Clock::time_point start = Clock::now();
        sound.tone(frequencyHz, 200);
        const long long elapsed = msSince(start);
        // 180 leaves 20 ms of slack below the 200 ms asked for; 2000 ms catches a tone that does
        // not return.
        EXPECT_GE(elapsed, 180) << frequencyHz;
        EXPECT_LT(elapsed, 2000) << frequencyHz;
    }
    EXPECT_EQ(sound.wavsPlaying(), 1);
    // The WAV started before the tones still plays, and no channel is left busy by the tones.
    EXPECT_EQ(Mix_Playing(-1), 1); // the tone's channel is free again
}

TEST_F(SoundPlayback, AToneOutsideTheRangeReturnsAtOnce) {
    struct Case {
        int frequencyHz, durationMs;
    };
    for (const Case c : {Case{36, 300}, Case{32768, 300}, Case{0, 300}, Case{440, 0}, Case{440, -300}}) {
        const Clock::time_point start = Clock::now();
        sound.tone(c.frequencyHz, c.durationMs);
        // Out-of-range frequencies and durations of 0 or less must return without blocking; 100 ms
        // is the allowance.
        EXPECT_LT(msSince(start), 100) << c.frequencyHz << " Hz, " << c.durationMs << " ms";
    }
}

TEST_F(SoundPlayback, FilesThatAreNoSoundOfTheirKindPlayNothingAndPrintNothing) {
    enum class Kind { mp3, wav };
    const Bytes noise = randomBytes(65536);
    // A RIFF/WAVE header followed by noise, 12 + 65524 = 65536 bytes in all.
    Bytes riffNoise = asBytes("RIFF\xf8\xff\0\0WAVE"sv) + randomBytes(65524);
    struct Case {
        const char* name;
        Kind kind;
        std::optional<Bytes> content; // none: the file is not there
    };
    const Case cases[] = {
        {"missing.mp3", Kind::mp3, std::nullopt},
        {"missing.wav", Kind::wav, std::nullopt},
        {"empty.mp3", Kind::mp3, Bytes{}},
        {"empty.wav", Kind::wav, Bytes{}},
        {"noise.mp3", Kind::mp3, noise},
        {"noise.wav", Kind::wav, noise},
        {"riff-noise.wav", Kind::wav, riffNoise},
        {"text.mp3", Kind::mp3, asBytes(std::string(5000, 'a'))},
        // The MP3 decoder would refuse it too, after complaining on stderr.
        {"wav-named.mp3", Kind::mp3, silentWav(500)},
        // SDL would decode it, but a WAV path must hold a WAV.
        {"mp3-named.wav", Kind::wav, silentMp3(50)},
        {"an ID3 tag and noise.mp3", Kind::mp3, id3v2Tag(100) + noise},
        {"one-frame.mp3", Kind::mp3, silentMp3(1)},
    };
    // A 1 ms tone opens the audio, so that Mix_Playing reports on a real mixer below.
    sound.tone(440, 1); // opens the audio, so that the mixer itself can be asked below
    for (const Case& c : cases) {
        const std::filesystem::path path = c.content ? put(c.name, *c.content) : at(c.name);
        ::testing::internal::CaptureStderr();
        // The kind decides which call is made, whatever the file's extension says.
        c.kind == Kind::mp3 ? sound.playMp3(path) : sound.playWav(path);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_FALSE(sound.musicPlaying()) << c.name;
        EXPECT_EQ(sound.wavsPlaying(), 0) << c.name;
        EXPECT_EQ(Mix_Playing(-1), 0) << c.name;
    }
}

TEST_F(SoundPlayback, NamesThatAreNoFilesPlayNothingAndDoNotHang) {
    // Writing a file inside folder.wav makes folder.wav a directory.
    dir.write("folder.wav/inside", "");
    const std::string fifo = dir.file("fifo.wav");
    // The FIFO has no writer; the test completing shows neither call blocked on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Each name is tried as a WAV and as an MP3; the empty path is included.
    for (const std::filesystem::path& path : {at("folder.wav"), at("fifo.wav"), std::filesystem::path()}) {
        sound.playWav(path);
        sound.playMp3(path);
        EXPECT_EQ(sound.wavsPlaying(), 0) << path;
        EXPECT_FALSE(sound.musicPlaying()) << path;
    }
}

TEST_F(SoundPlayback, PathsWithNamesOutsideAscii) {
    // Folder names in Chinese and with an ø check that non-ASCII UTF-8 paths reach the file.
    dir.write("错误/1.wav", asString(silentWav(2000)));
    dir.write("jørgen/1.mp3", asString(silentMp3(100)));
    sound.playWav(at("错误/1.wav"));
    sound.playMp3(at("jørgen/1.mp3"));
    EXPECT_EQ(sound.wavsPlaying(), 1);
    EXPECT_TRUE(sound.musicPlaying());
}

TEST_F(SoundPlayback, PlaysTheDemoErrorSound) {
    // The shipped error sound from the source tree must be playable as a WAV.
    sound.playWav(VENLORIN_SOURCE_DIR "/data/Error_voice/1.wav");
    EXPECT_EQ(sound.wavsPlaying(), 1);
}

TEST_F(SoundPlayback, ClosesTheAudioWhenDestroyedWhilePlaying) {
    const std::filesystem::path wav = put("w.wav", silentWav(3000));
    const std::filesystem::path mp3 = put("a.mp3", silentMp3(200));
    {
        SdlSoundService playing;
        playing.playMp3(mp3);
        playing.playWav(wav);
        ASSERT_TRUE(playing.musicPlaying());
    }
    // SDL_WasInit returning 0 shows that destroying the service shut down SDL's audio subsystem.
    // The outer service then starts it again on its first play.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    sound.playWav(wav);
    EXPECT_EQ(sound.wavsPlaying(), 1);
}

TEST_F(SoundPlayback, LeavesTheTerminationSignalsToTheProgram) {
    // Calling sigaction with no new action only reads the handler currently installed.
    auto handlerOf = [](int signal) {
        struct sigaction action {};
        ::sigaction(signal, nullptr, &action);
        return action.sa_handler;
    };
    const auto interrupt = handlerOf(SIGINT);
    const auto terminate = handlerOf(SIGTERM);
    // Playing a sound opens the audio. The handlers afterwards must be the ones from before,
    // whatever SDL's start-up may set.
    sound.playWav(put("w.wav", silentWav(500)));
    ASSERT_EQ(sound.wavsPlaying(), 1);
    EXPECT_EQ(handlerOf(SIGINT), interrupt);
    EXPECT_EQ(handlerOf(SIGTERM), terminate);
}

// Without a usable device (here: a driver that does not exist, or ALSA without a sound card)
// the service falls back to the dummy driver without a word.
TEST(SoundWithoutADevice, FallsBackToTheDummyDriverSilently) {
    TempDir dir;
    dir.write("w.wav", asString(silentWav(2000)));
    // An unknown driver name and ALSA are both tried; each must end on the dummy driver.
    for (const char* driver : {"no-such-driver", "alsa"}) {
        SCOPED_TRACE(driver);
        // Sets SDL_AUDIODRIVER only until the end of this pass, so the next driver and later tests
        // are not affected.
        const ScopedEnv env("SDL_AUDIODRIVER", driver);
        ::testing::internal::CaptureStderr();
        {
            SdlSoundService sound;
            sound.playWav(dir.file("w.wav"));
            EXPECT_EQ(sound.wavsPlaying(), 1);
            const Clock::time_point start = Clock::now();
            sound.tone(440, 100);
            // Without a device, a tone still blocks for about its length; 90 ms leaves slack below
            // the 100 ms asked for.
            EXPECT_GE(msSince(start), 90);
            EXPECT_FALSE(sound.audible());
            // playSentence returns whether the sentence is heard. It is false here, though the
            // sentence still runs for its length.
            EXPECT_FALSE(sound.playSentence(dir.file("w.wav"), {})) << "nobody hears it";
            EXPECT_TRUE(sound.sentencePlaying()) << "though it takes its time";
        }
        // Stderr stays empty through the whole fallback, including the destruction of the service.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

// The log says what a learner hears: nothing without a device, though the sound is played.
TEST(SoundLog, SaysSilentWithoutADevice) {
    TempDir dir;
    dir.write("w.wav", asString(silentWav(2000)));
    dir.write("music.mp3", asString(silentMp3(200)));
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        const ScopedEnv env("SDL_AUDIODRIVER", driver);
        const std::filesystem::path log = dir.file(std::string(driver) + ".log");
        {
            LoggedSoundService sound(log);
            sound.playMp3(dir.file("music.mp3"));
            sound.playWav(dir.file("w.wav"));
            // The return value tracks the driver. The dummy driver asked for by name counts as
            // heard, while the fallback after a failed driver does not.
            EXPECT_EQ(sound.playSentence(dir.file("w.wav"), {1, 0, 1.0}), driver == std::string("dummy"));
        }
        std::ifstream read(log);
        std::string line;
        std::vector<std::string> endings;
        while (std::getline(read, line)) {
            // Keeps the last word of each line. If a line had no space, rfind would give npos, and
            // npos + 1 would wrap to 0, keeping the whole line.
            endings.push_back(line.substr(line.rfind(' ') + 1));
        }
        const std::string expected = driver == std::string("dummy") ? "playing" : "silent";
        // All three requests end the same way: "playing" on the dummy driver asked for by name,
        // "silent" on the fallback.
        EXPECT_EQ(endings, (std::vector<std::string>{expected, expected, expected}));
    }
}

TEST(SoundLog, RecordsEachRequestAndWhetherItPlays) {
    TempDir dir;
    dir.write("music.mp3", asString(silentMp3(200)));
    dir.write("not.mp3", "plain text");
    dir.write("w.wav", asString(silentWav(2000)));
    const std::filesystem::path log = dir.file("sound.log");
    {
        LoggedSoundService sound(log);
        sound.playMp3(dir.file("music.mp3"));
        sound.playMp3(dir.file("not.mp3"));
        sound.playMp3(dir.file("missing.mp3"));
        sound.playWav(dir.file("w.wav"));
        sound.stopAll();
        sound.tone(440, 10);
    }
    std::ifstream read(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(read, line);) {
        lines.push_back(line);
    }
    // Lines follow the order of the requests. An MP3 that is text or missing logs "silent"; stop
    // and tone lines carry no outcome, and the tone gives its frequency and duration.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "mp3 " + dir.file("music.mp3") + " playing",
                         "mp3 " + dir.file("not.mp3") + " silent",
                         "mp3 " + dir.file("missing.mp3") + " silent",
                         "wav " + dir.file("w.wav") + " playing",
                         "stop",
                         "tone 440 Hz 10 ms",
                     }));
}
