#include "core/chapter_files/chapter_encoding.hpp"
#include "support/unicode_samples.hpp"

#include <QStringDecoder>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace unicodesamples;

// A chapter as it was read before: a mark names the encoding and is dropped, and so is a second one
// right after it; without one, valid UTF-8 beyond ASCII is UTF-8 and the rest is GBK.
std::optional<Text> readAsBefore(std::string_view file) {
    if (const std::optional<MarkedEncoding> marked = markedEncoding(file)) {
        return throughQString(marked->encoding, file.substr(static_cast<std::size_t>(marked->markLength)),
                              QStringConverter::Flag::Default);
    }
    QStringDecoder check(Encoding::Utf8);
    const QString checked = check.decode(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())));
    const bool beyondAscii =
        std::any_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (check.hasError() || !beyondAscii) {
        return std::nullopt;
    }
    return throughQString(Encoding::Utf8, file);
}

TEST(UnicodeChapter, RandomFilesReadAsBefore) {
    std::mt19937 random(7);
    const std::string marks[] = {"",         "\xEF\xBB\xBF",     "\xEF\xBB\xBF\xEF\xBB\xBF",
                                 "\xEF\xBB", "\xFF\xFE",         "\xFF\xFE\xFF\xFE",
                                 "\xFE\xFF", "\xFE\xFF\xFE\xFF", "\xFE\xFF\xFF\xFE"};
    for (int round = 0; round < 5000; ++round) {
        const std::string& mark = marks[random() % std::size(marks)];
        const std::size_t length = random() % 20;
        std::string body = mark.starts_with('\xEF') || mark.empty() ? randomUtf8(random, length)
                                                                    : randomUtf16(random, length);
        if (mark.empty() && random() % 2 == 0) {
            // Mostly valid UTF-8, the case that is not settled by its first bytes.
            body = QString::fromUtf8(body).toStdString();
        }
        const std::string file = mark + body;
        const std::optional<Text> before = readAsBefore(file);
        const std::optional<Text> now = unicodeChapterAsGbk(file);
        ASSERT_EQ(before.has_value(), now.has_value()) << hex(file);
        if (before) {
            ASSERT_EQ(hex(*now), hex(*before)) << hex(file);
        }
    }
}

// The rule every valid UTF-8 file must pass whole: a broken byte anywhere, even the last of
// megabytes, makes it GBK.
TEST(UnicodeChapter, ABrokenByteAfterManyPiecesMakesTheFileGbk) {
    std::string file;
    while (file.size() < 300 * 1024) {
        file += "line of text \xE4\xBD\xA0\xE5\xA5\xBD\r\n";
    }
    EXPECT_TRUE(unicodeChapterAsGbk(file).has_value());
    EXPECT_FALSE(unicodeChapterAsGbk(file + "\xC4\xE3").has_value()) << "GBK 你 at the end";
    // A character the end of the file cuts off is no proof of GBK, as before.
    EXPECT_TRUE(unicodeChapterAsGbk(file + "\xE4\xBD").has_value());
}

} // namespace
