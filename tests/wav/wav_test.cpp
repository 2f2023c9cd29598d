// WAV files of 16-bit PCM: the bytes written, and what is read from well-formed, unusual and
// broken files.
#include "wav.hpp"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace wav {

// Used by Google Test when a comparison of Pcm values fails, so a failure shows the rate, the
// channel count and every sample instead of raw bytes.
void PrintTo(const Pcm& pcm, std::ostream* out) {
    *out << pcm.sampleRate << " Hz, " << pcm.channels << " channels, samples";
    for (const std::int16_t sample : pcm.samples) {
        *out << ' ' << sample;
    }
}

} // namespace wav

namespace {

using namespace std::string_literals;
using wav::Pcm;

// Writes the lowest `bytes` bytes of value, least significant first: littleEndian(22050, 4) gives
// 0x22, 0x56, 0, 0.
std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

// A chunk's eight-byte header: the four-character id, then the body's size in four little-endian
// bytes.
std::string chunkHeader(std::string_view id, std::uint32_t size) {
    return std::string(id) + littleEndian(size, 4);
}

// With its pad byte when the body's size is odd.
std::string chunk(std::string_view id, const std::string& body) {
    // The size field counts only the body and not the pad byte, so chunk("note", "abc") is 12
    // bytes whose header declares 3.
    return chunkHeader(id, static_cast<std::uint32_t>(body.size())) + body +
           (body.size() % 2 == 1 ? "\0"s : "");
}

std::string riffWave(const std::string& chunks) {
    // The RIFF size counts the form type "WAVE" and every chunk after it, but not the eight bytes
    // of "RIFF" and the size field.
    return "RIFF" + littleEndian(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string format(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    // The 16 bytes of a PCM format body. Bytes a second and bytes a frame are derived from the
    // other fields: format(1, 2, 44100, 16) declares 176400 bytes a second and 4 bytes a frame.
    return littleEndian(tag, 2) + littleEndian(channels, 2) + littleEndian(rate, 4) +
           littleEndian(rate * channels * bits / 8, 4) + littleEndian(channels * bits / 8, 2) +
           littleEndian(bits, 2);
}

TEST(WavEncode, WritesTheHeaderThenTheSamplesLittleEndian) {
    const std::string expected = "RIFF"
                                 "\x2c\0\0\0" // 44 bytes follow
                                 "WAVE"
                                 "fmt "
                                 "\x10\0\0\0"
                                 "\x01\0"         // PCM
                                 "\x02\0"         // channels
                                 "\x22\x56\0\0"   // 22050 Hz
                                 "\x88\x58\x01\0" // bytes a second
                                 "\x04\0"         // bytes a frame
                                 "\x10\0"         // bits a sample
                                 "data"
                                 "\x08\0\0\0"
                                 "\x01\0"     // 1
                                 "\xff\xff"   // -1
                                 "\0\x80"     // -32768
                                 "\xff\x7f"s; // 32767
    // Samples are written interleaved and in the order given, each as two bytes with the low byte
    // first, so -32768 (0x8000) becomes 0x00, 0x80.
    EXPECT_EQ(wav::encode(std::vector<std::int16_t>{1, -1, -32768, 32767}, 22050, 2), expected);
}

TEST(WavEncode, WhatItWritesReadsBackTheSame) {
    const Pcm cases[] = {
        {16000, 1, {0, 1, -1, -32768, 32767}},
        {44100, 2, {100, -100, 2000, -2000}},
        {8000, 1, {}},
        {22050, 32767, {}},
        {INT_MAX, 1, {7}},
    };
    for (const Pcm& pcm : cases) {
        const std::string bytes = wav::encode(pcm.samples, pcm.sampleRate, pcm.channels);
        // Encoding adds nothing beyond the 44-byte header and two bytes per sample. An empty
        // sample list gives the header alone.
        EXPECT_EQ(bytes.size(), 44 + 2 * pcm.samples.size()) << testing::PrintToString(pcm);
        // The edge cases fit exactly. 32767 channels make a frame of 65534 bytes, and a rate of
        // INT_MAX with one channel makes 4294967294 bytes a second. Both fields still fit.
        EXPECT_EQ(wav::parse(bytes), pcm);
    }
}

TEST(WavEncode, RefusesWhatNoWavFileCanHold) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> samples;
        int sampleRate, channels;
    };
    const Case cases[] = {
        {"no channel", {1, 2}, 16000, 0},
        {"fewer than no channels", {}, 16000, -1},
        {"a rate of zero", {1}, 0, 1},
        {"a negative rate", {1}, -8000, 1},
        {"a frame cut short", {1, 2, 3}, 16000, 2},
        {"more channels than a frame's size can count", {}, 16000, 32768},
        {"more bytes a second than the header can count", {}, INT_MAX, 2},
    };
    for (const Case& c : cases) {
        // Refusal is an empty string. The limit cases go one step past the round-trip cases: 32768
        // channels need a 65536-byte frame, and INT_MAX Hz in stereo needs more bytes a second
        // than 32 bits can hold.
        EXPECT_EQ(wav::encode(c.samples, c.sampleRate, c.channels), "") << c.name;
    }
}

TEST(WavRecognition, KnowsARiffWaveFileByItsHeaderAlone) {
    struct Case {
        const char* name;
        std::string bytes;
        bool wave;
    };
    const Case cases[] = {
        {"a WAV", wav::encode(std::vector<std::int16_t>(100), 22050, 1), true},
        {"a WAV header alone", "RIFF\x24\0\0\0WAVE"s, true},
        {"a WAV header and noise", "RIFF\xf8\xff\0\0WAVE"s + std::string(500, '\x93'), true},
        {"a RIFF of another form", "RIFF\x24\0\0\0AVI LIST"s, false},
        {"big-endian RIFX", "RIFX\0\0\0\x24WAVEfmt "s, false},
        {"cut before the form", "RIFF\x24\0\0\0WAV"s, false},
        {"empty", "", false},
        {"an MP3 frame", "\xff\xfb\x90\xc0"s + std::string(413, '\0'), false},
    };
    for (const Case& c : cases) {
        // Only the first twelve bytes are judged. The RIFF size may disagree with the length, and
        // noise may follow. Eleven bytes, or a RIFX or AVI form, do not count as a WAV.
        EXPECT_EQ(wav::isRiffWave(c.bytes), c.wave) << c.name;
    }
}

struct ParseCase {
    const char* name;
    std::string bytes;
    // Empty when parse must refuse the bytes.
    std::optional<Pcm> read;
};

// Names the case by its name alone, so a failing case is not printed as its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class WavParse : public testing::TestWithParam<ParseCase> {};

TEST_P(WavParse, ReadsSixteenBitPcmAndNothingElse) {
    EXPECT_EQ(wav::parse(GetParam().bytes), GetParam().read);
}

// Three mono samples, 1, -1 and -32768, in six little-endian bytes. Most cases below reuse them.
const std::string samples = "\x01\0\xff\xff\0\x80"s;
const std::string monoFormat = chunk("fmt ", format(1, 1, 16000, 16));
const std::string stereoFormat = chunk("fmt ", format(1, 2, 44100, 16));
const std::string data = chunk("data", samples);
// What every accepted mono case must read back, whatever other chunks surround the format and
// data.
const Pcm mono{16000, 1, {1, -1, -32768}};

// The case names become test names, which Google Test restricts to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, WavParse,
    testing::Values(
        ParseCase{"mono", riffWave(monoFormat + data), mono},
        ParseCase{"stereo", riffWave(stereoFormat + chunk("data", samples + "\xff\x7f")),
                  Pcm{44100, 2, {1, -1, -32768, 32767}}},
        ParseCase{"three_channels_at_96_kHz", riffWave(chunk("fmt ", format(1, 3, 96000, 16)) + data),
                  Pcm{96000, 3, {1, -1, -32768}}},
        ParseCase{"a_chunk_before_the_format", riffWave(chunk("LIST", "INFO") + monoFormat + data), mono},
        ParseCase{"a_chunk_of_odd_size_and_its_pad_byte", riffWave(chunk("note", "abc") + monoFormat + data),
                  mono},
        ParseCase{"a_chunk_between_the_format_and_the_data",
                  riffWave(monoFormat + chunk("fact", littleEndian(3, 4)) + data), mono},
        ParseCase{"a_format_chunk_of_18_bytes",
                  riffWave(chunk("fmt ", format(1, 1, 16000, 16) + "\0\0"s) + data), mono},
        ParseCase{"chunks_after_the_data", riffWave(monoFormat + data + chunk("LIST", "more")), mono},
        ParseCase{"a_RIFF_size_that_is_not_the_files", "RIFF\0\0\0\0WAVE"s + monoFormat + data, mono},
        ParseCase{"a_frame_cut_short_at_the_end", riffWave(stereoFormat + data), Pcm{44100, 2, {1, -1}}},
        ParseCase{"an_odd_number_of_data_bytes", riffWave(monoFormat + chunk("data", samples + "\x05")),
                  mono},
        ParseCase{"no_samples", riffWave(monoFormat + chunk("data", "")), Pcm{16000, 1, {}}},
        ParseCase{"empty", "", std::nullopt},
        ParseCase{"big_endian_RIFX", "RIFX" + riffWave(monoFormat + data).substr(4), std::nullopt},
        ParseCase{"not_a_WAV", "not a wav file at all", std::nullopt},
        ParseCase{"the_RIFF_header_alone", "RIFF\x04\0\0\0WAVE"s, std::nullopt},
        ParseCase{"cut_inside_the_first_chunks_header", "RIFF\x10\0\0\0WAVEdata"s, std::nullopt},
        ParseCase{"no_data", riffWave(monoFormat), std::nullopt},
        ParseCase{"no_format", riffWave(data), std::nullopt},
        ParseCase{"the_data_before_the_format", riffWave(data + monoFormat), std::nullopt},
        ParseCase{"data_longer_than_the_file", riffWave(monoFormat + chunkHeader("data", 800) + samples),
                  std::nullopt},
        ParseCase{"data_of_4_GiB", riffWave(monoFormat + chunkHeader("data", 0xFFFFFFFF) + samples),
                  std::nullopt},
        ParseCase{"a_chunk_before_the_format_longer_than_the_file",
                  riffWave(chunkHeader("LIST", 100) + "INFO" + monoFormat + data), std::nullopt},
        ParseCase{"a_format_cut_by_the_end_of_the_file",
                  riffWave(chunkHeader("fmt ", 16) + format(1, 1, 16000, 16).substr(0, 10)), std::nullopt},
        ParseCase{"a_chunk_of_odd_size_without_its_pad_byte",
                  riffWave(chunkHeader("note", 3) + "abc" + monoFormat + data), std::nullopt},
        ParseCase{"a_format_of_14_bytes",
                  riffWave(chunk("fmt ", format(1, 1, 16000, 16).substr(0, 14)) + data), std::nullopt},
        ParseCase{"32_bit_floating_point", riffWave(chunk("fmt ", format(3, 1, 16000, 32)) + data),
                  std::nullopt},
        ParseCase{"8_bit_PCM", riffWave(chunk("fmt ", format(1, 1, 16000, 8)) + data), std::nullopt},
        ParseCase{"24_bit_PCM", riffWave(chunk("fmt ", format(1, 1, 16000, 24)) + data), std::nullopt},
        ParseCase{"the_extensible_format", riffWave(chunk("fmt ", format(0xFFFE, 1, 16000, 16)) + data),
                  std::nullopt},
        ParseCase{"no_channel", riffWave(chunk("fmt ", format(1, 0, 16000, 16)) + data), std::nullopt},
        ParseCase{"a_rate_of_zero", riffWave(chunk("fmt ", format(1, 1, 0, 16)) + data), std::nullopt},
        ParseCase{"a_rate_beyond_an_int", riffWave(chunk("fmt ", format(1, 1, 0x80000000u, 16)) + data),
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
