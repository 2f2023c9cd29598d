// Recordings decoded in their own format, MP3 by mpg123 and WAV by our reader or SDL's, and
// brought to the device's format.
#include "platform/sound/sound_decoding.hpp"
#include "platform/sound/sound_formats.hpp"
#include "sound_fixtures.hpp"
#include "tones.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <wav.hpp>

namespace {

using namespace sound_fixtures;
using namespace tones;

// Unsigned 8-bit PCM, which SDL reads rather than our own reader: 100 ms of a square wave at 8 kHz.
Bytes eightBitWav() {
    // The explicit length of 44 keeps the embedded zero bytes, which the string literal alone
    // would cut short. 800 one-byte samples follow the header.
    Bytes riff = asBytes(std::string_view("RIFF\x44\x03\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0"
                                          "\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\x20\x03\0\0",
                                          44));
    for (int i = 0; i < 800; ++i) {
        // Each run of 10 samples alternates: indices 0–9 take 0xC0 and 10–19 take 0x40. These sit
        // 64 above and below the unsigned midpoint 0x80, so the test below expects the first run
        // positive and the second negative.
        riff.push_back(i / 10 % 2 == 0 ? 0xC0 : 0x40);
    }
    return riff;
}

// A WAV of 44-byte header whose data chunk claims `size` bytes, whatever it holds.
Bytes withDataSize(Bytes riff, std::uint32_t size) {
    for (std::size_t i = 0; i < 4; ++i) {
        // Writes size little-endian into bytes 40–43. For example, 0x01020304 is written as 04 03
        // 02 01.
        riff[40 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    return riff;
}

} // namespace

TEST(SoundDecoding, AWavKeepsItsOwnRateAndChannels) {
    const std::optional<wav::Pcm> tone =
        sound_decoding::decoded(sound_formats::sineWav(440, 500, 22050), 60'000);
    ASSERT_TRUE(tone);
    EXPECT_EQ(*tone, sine(440, 500, 22050));
}

TEST(SoundDecoding, AnMp3DecodesEveryFrameAtItsOwnRate) {
    for (const auto& [name, bytes] :
         {std::pair{"plain", silentMp3(200)}, std::pair{"tagged", id3v2Tag(200) + silentMp3(200)},
          std::pair{"cut from a longer stream", randomBytes(300) + silentMp3(200)}}) {
        const std::optional<wav::Pcm> sound = sound_decoding::decoded(bytes, 60'000);
        ASSERT_TRUE(sound) << name;
        EXPECT_EQ(sound->sampleRate, 44100) << name;
        EXPECT_EQ(sound->channels, 1) << name;
        // Allows one frame of 1152 samples either way around the 200 frames written.
        EXPECT_NEAR(static_cast<double>(sound->samples.size()), 200 * 1152, 1152) << name;
    }
}

TEST(SoundDecoding, AWavInAnotherEncodingIsDecodedToo) {
    const std::optional<wav::Pcm> sound = sound_decoding::decoded(eightBitWav(), 60'000);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 8000);
    EXPECT_EQ(sound->channels, 1);
    ASSERT_EQ(sound->samples.size(), 800u);
    EXPECT_GT(sound->samples[0], 8000);
    EXPECT_LT(sound->samples[10], -8000);
}

TEST(SoundDecoding, ASoundLongerThanAskedIsNone) {
    // The limit is inclusive. 200 MP3 frames last about 5225 ms, so they fail a 5000 ms limit and
    // pass 6000. The 1000 ms WAV passes exactly 1000 and fails 900.
    EXPECT_FALSE(sound_decoding::decoded(silentMp3(200), 5000));
    EXPECT_TRUE(sound_decoding::decoded(silentMp3(200), 6000));
    EXPECT_FALSE(sound_decoding::decoded(silentWav(1000), 900));
    EXPECT_TRUE(sound_decoding::decoded(silentWav(1000), 1000));
}

TEST(SoundDecoding, WhatIsNoSoundDecodesToNothingQuietly) {
    ::testing::internal::CaptureStderr();
    // Covers empty input, noise, text, a lone MP3 frame, an ID3 tag followed by noise, and a RIFF
    // header followed by noise. It also covers two WAVs whose data chunk claims far more bytes
    // than they hold.
    for (const Bytes& bytes :
         {Bytes{}, randomBytes(65536), asBytes(std::string(5000, 'a')), silentMp3(1),
          id3v2Tag(100) + randomBytes(4096),
          asBytes(std::string_view("RIFF\xf8\xff\0\0WAVE", 12)) + randomBytes(65524),
          withDataSize(silentWav(100), 0xFF0001B8), withDataSize(eightBitWav(), 0xFF000320)}) {
        EXPECT_FALSE(sound_decoding::decoded(bytes, 60'000));
    }
    // Stderr is captured across the whole loop, so any message from any case fails the test.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(SoundDecoding, ConvertingToTheDevicesFormatKeepsLengthAndPitch) {
    const wav::Pcm tone = sine(440, 1000, 16000);
    // A one-second mono tone at 16 kHz is brought to 2 channels at 44100 Hz.
    const std::optional<wav::Pcm> device = sound_decoding::converted(tone, 2, 44100);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->channels, 2);
    EXPECT_EQ(device->sampleRate, 44100);
    // Samples are interleaved, so half the count is the frame count: one second gives about 44100
    // frames, within 90.
    EXPECT_NEAR(static_cast<double>(device->samples.size()) / 2, 44100, 90);
    EXPECT_NEAR(pitchHz(channel(*device, 0)), 440, 440 * 0.02);
    // The single source channel is copied into both output channels unchanged.
    EXPECT_EQ(channel(*device, 0).samples, channel(*device, 1).samples);
    // Zero channels, a zero rate, or a source with no samples all yield no result.
    EXPECT_FALSE(sound_decoding::converted(tone, 0, 44100));
    EXPECT_FALSE(sound_decoding::converted(tone, 2, 0));
    EXPECT_FALSE(sound_decoding::converted({16000, 0, {}}, 2, 44100));
}
