// A sentence made of a recording: slowed with its pitch kept, repeated with pauses, within limits.
#include "platform/sound/sentence_audio.hpp"
#include "platform/sound/sound_formats.hpp"
#include "sound_fixtures.hpp"
#include "tones.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>
#include <wav.hpp>

using namespace sound_fixtures;
using namespace tones;

// atPace makes the output round(samples / pace) samples long: 2 s at 44100 Hz is 88200 samples, so
// pace 0.5 gives 176400. Pitch must stay within 2% of 440 Hz and loudness within 10%.
TEST(SentenceAudio, ASlowerPaceLengthensTheSoundAndKeepsItsPitch) {
    const wav::Pcm tone = sine(440, 2000, 44100);
    for (const double pace : {0.5, 0.75, 1.25}) {
        SCOPED_TRACE(pace);
        const wav::Pcm stretched = sentence_audio::atPace(tone, pace);
        EXPECT_EQ(stretched.samples.size(),
                  static_cast<std::size_t>(std::llround(tone.samples.size() / pace)));
        EXPECT_NEAR(pitchHz(stretched), 440, 440 * 0.02);
        // As loud as before: not faded, no silence let in.
        EXPECT_NEAR(rms(stretched), rms(tone), rms(tone) * 0.1);
    }
}

// The samples are interleaved left and right: a tone on the left and silence on the right. The
// length counts frames, doubled for two channels, and the right channel staying near silence shows
// the channels were never mixed.
TEST(SentenceAudio, StereoChannelsStayApart) {
    const wav::Pcm left = sine(440, 1000, 44100);
    wav::Pcm stereo{44100, 2, {}};
    for (const std::int16_t s : left.samples) {
        stereo.samples.insert(stereo.samples.end(), {s, 0});
    }
    const wav::Pcm stretched = sentence_audio::atPace(stereo, 0.75);
    EXPECT_EQ(stretched.samples.size(),
              2 * static_cast<std::size_t>(std::llround(left.samples.size() / 0.75)));
    EXPECT_NEAR(pitchHz(channel(stretched, 0)), 440, 440 * 0.02);
    EXPECT_LT(rms(channel(stretched, 1)), 1.0);
}

// At pace 1.0 the whole Pcm must come back equal: same rate, same channels, same samples.
TEST(SentenceAudio, AtItsOwnPaceTheSoundIsUnchanged) {
    const wav::Pcm tone = sine(440, 300, 22050);
    EXPECT_EQ(sentence_audio::atPace(tone, 1.0), tone);
}

// At 8000 Hz in stereo, 100 ms is 1600 samples and a 50 ms pause is 800. Three plays and two
// pauses give 4800 + 1600 = 6400 samples, or 400 ms, with no pause after the last play. Index i is
// sound while i mod 2400 is below 1600.
TEST(SentenceAudio, PlaysFollowEachOtherWithThePausesBetween) {
    const wav::Pcm once{8000, 2, std::vector<std::int16_t>(2 * 8000 / 10, 1000)}; // 100 ms
    const wav::Pcm sentence = sentence_audio::repeated(once, 3, 50);
    const std::size_t play = once.samples.size();
    const std::size_t pause = 2 * 8000 / 20;
    ASSERT_EQ(sentence.samples.size(), 3 * play + 2 * pause);
    for (std::size_t i = 0; i < sentence.samples.size(); ++i) {
        ASSERT_EQ(sentence.samples[i], i % (play + pause) < play ? 1000 : 0) << i;
    }
    EXPECT_EQ(sentence_audio::lengthMs(sentence), 400);
    // plannedMs predicts the same 400 ms from the unstretched length: 3 × 100 + 2 × 50.
    EXPECT_EQ(sentence_audio::plannedMs(100, {3, 50, 1.0}), 400);
}

// One second at pace 0.75 lasts about 1333.3 ms. Three plays and two 500 ms pauses make about 5000
// ms, which plannedMs must predict to within 1 ms.
TEST(SentenceAudio, TheLengthIsTimesTheSlowedPlayAndThePauses) {
    const wav::Pcm tone = sine(440, 1000, 44100);
    const wav::Pcm sentence = sentence_audio::repeated(sentence_audio::atPace(tone, 0.75), 3, 500);
    EXPECT_EQ(sentence_audio::lengthMs(sentence), 5000);
    EXPECT_NEAR(sentence_audio::plannedMs(1000, {3, 500, 0.75}), 5000, 1);
}

// withinLimits raises times to at least 1 and pauses to at least 0, and keeps pace between 0.5 and
// 2.0. A NaN pace becomes 1.0.
TEST(SentenceAudio, APlanOutsideTheLimitsIsBroughtWithinThem) {
    using sentence_audio::withinLimits;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(withinLimits({.times = 0, .pauseMs = -5, .pace = 0.1}), (SentencePlay{1, 0, 0.5}));
    EXPECT_EQ(withinLimits({.times = -3, .pauseMs = 0, .pace = nan}), (SentencePlay{1, 0, 1.0}));
    EXPECT_EQ(withinLimits({.times = 1000, .pauseMs = 1'000'000, .pace = 9}),
              (SentencePlay{sentence_audio::maxTimes, sentence_audio::maxPauseMs, 2.0}));
    EXPECT_EQ(withinLimits({.times = 2, .pauseMs = 700, .pace = 0.8}), (SentencePlay{2, 700, 0.8}));
    // repeated applies the same limits: zero times with a negative pause still gives one play of
    // 100 ms at 8000 Hz, which is 800 samples.
    EXPECT_EQ(sentence_audio::repeated(sine(440, 100, 8000), 0, -10).samples.size(), 800u);
    // plannedMs limits its plan as well. Pace 0.1 is raised to 0.5, which doubles each 1000 ms
    // play to 2000, and the expected sum counts ten plays with nine pauses of maxPauseMs.
    EXPECT_EQ(sentence_audio::plannedMs(1000, {1000, 1'000'000, 0.1}),
              10 * 2000 + 9 * static_cast<long long>(sentence_audio::maxPauseMs));
}

// Half a stereo frame is dropped, leaving nothing. lengthMs with a sample rate of 0 gives 0
// instead of dividing by zero.
TEST(SentenceAudio, NoSoundGivesNoSound) {
    EXPECT_TRUE(sentence_audio::atPace({}, 0.75).samples.empty());
    EXPECT_TRUE(sentence_audio::repeated({}, 3, 100).samples.empty());
    // Half a frame of stereo is no sound.
    EXPECT_TRUE(sentence_audio::atPace({8000, 2, {5}}, 0.75).samples.empty());
    EXPECT_TRUE(sentence_audio::repeated({8000, 2, {5}}, 2, 0).samples.empty());
    EXPECT_EQ(sentence_audio::lengthMs({0, 1, {1, 2, 3}}), 0);
}

// prepared decodes the WAV bytes, applies the plan and converts to the device's channels and rate.
// One second of 16 kHz mono at 0.75 gives about 1333 ms per play, so two plays and a 250 ms pause
// make about 2916 ms. Channel 1 holds the mono sound.
TEST(SentenceAudio, ARecordingBecomesTheSentenceInTheDevicesFormat) {
    const std::optional<wav::Pcm> sentence =
        sentence_audio::prepared(sound_formats::sineWav(440, 1000, 16000), {2, 250, 0.75}, 2, 44100);
    ASSERT_TRUE(sentence);
    EXPECT_EQ(sentence->channels, 2);
    EXPECT_EQ(sentence->sampleRate, 44100);
    EXPECT_NEAR(sentence_audio::lengthMs(*sentence), 2 * 1333 + 250, 3);
    wav::Pcm firstPlay = channel(*sentence, 1);
    // 44100 × 4 / 3 = 58800 samples is exactly the first slowed play, cut off before the pause.
    firstPlay.samples.resize(44100 * 4 / 3);
    EXPECT_NEAR(pitchHz(firstPlay), 440, 440 * 0.02);
}

// atPace refuses a 384 kHz recording and returns nothing. prepared converts it to the device rate
// first and then stretches it: 500 ms / 0.75 ≈ 667 ms.
TEST(SentenceAudio, ARecordingAtARateTooHighToStretchIsStretchedAtTheDevicesRate) {
    const wav::Pcm tone = sine(440, 500, 384'000);
    EXPECT_TRUE(sentence_audio::atPace(tone, 0.75).samples.empty());
    const std::optional<wav::Pcm> sentence =
        sentence_audio::prepared(sound_formats::sineWav(440, 500, 384'000), {1, 0, 0.75}, 2, 44100);
    ASSERT_TRUE(sentence);
    EXPECT_NEAR(sentence_audio::lengthMs(*sentence), 667, 2);
    EXPECT_NEAR(pitchHz(channel(*sentence, 0)), 440, 440 * 0.02);
}

// A plan is judged by how long it would play, not by the file size. The tiny file alone lasts
// 14400 / 4 = 3600 s. A 60 s sine at pace 0.5 lasts 120 s per play, so ten plays with pauses come
// to 1209 s and are refused, while two plays come to 241 s and are accepted.
TEST(SentenceAudio, ASmallFileThatWouldPlayForHoursIsRefused) {
    // Four samples a second: a 16 kB file of an hour's sound.
    const std::string tiny = wav::encode(std::vector<std::int16_t>(4 * 3600, 100), 4, 1);
    EXPECT_FALSE(sentence_audio::prepared(asBytes(tiny), {}, 2, 44100));
    EXPECT_FALSE(
        sentence_audio::prepared(sound_formats::sineWav(440, 60'000, 8000), {10, 1000, 0.5}, 2, 44100));
    EXPECT_TRUE(sentence_audio::prepared(sound_formats::sineWav(440, 60'000, 8000), {2, 1000, 0.5}, 1, 8000));
}
