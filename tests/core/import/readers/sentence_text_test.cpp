// What a chapter line may hold, lines as an editor numbers them, and which language text is in.
#include "core/import/readers/sentence_text.hpp"

#include <gtest/gtest.h>

using namespace importing;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(CleanSentence, KeepsAChapterLineToOneLineOfText) {
    const std::pair<const char*, const char*> cases[] = {
        {"  I like apples.  ", "I like apples."},
        {"\xE3\x80\x80我喜欢苹果。\xE3\x80\x80", "我喜欢苹果。"}, // full-width spaces
        {"Hello\r\nworld", "Hello world"},
        {"Hello\nworld\rnow", "Hello world now"},
        {"a\tb", "a b"},
        {"a\u2028b", "a b"},        // line separator
        {"a\032b\007c\177", "abc"}, // the trainer's end-of-text byte, a bell, DEL
        {"\xEF\xBB\xBFHi", "Hi"},   // a byte order mark inside the file
        {"\r\n \t", ""},
    };
    for (const auto& [field, clean] : cases) {
        EXPECT_EQ(cleanSentence(u(field)).toStdString(), clean) << field;
    }
}

TEST(SplitLines, BreaksAtCrLfLfAndLoneCr) {
    const std::tuple<const char*, std::vector<std::string>, int> cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, 4},
        {"a\n", {"a"}, 2},
        {"a\n\nb", {"a", "", "b"}, 3},
        {"", {}, 1},
    };
    for (const auto& [text, lines, lastLine] : cases) {
        const QString t = u(text);
        std::vector<std::string> found;
        for (const QStringView line : splitLines(t)) {
            found.push_back(line.toString().toStdString());
        }
        EXPECT_EQ(found, lines) << text;
        EXPECT_EQ(lineNumberAt(t, t.size()), lastLine) << text;
    }
}

TEST(Language, HanMakesChineseLatinLettersEnglish) {
    const std::tuple<const char*, bool, bool> cases[] = {
        // text, has Chinese, has a Latin letter
        {"我喜欢苹果。", true, false},
        {"I like apples.", false, true},
        {"Café", false, true},
        {"OK，好的", true, true},
        {"，。！？", false, false}, // Chinese punctuation alone is no Chinese
                                    // sentence
        {"123 ...", false, false},
        {"\xF0\xA0\x80\x80", true, false}, // U+20000, beyond the first plane
        {"こんにちは", false, false},      // kana is not Han
    };
    for (const auto& [text, chinese, latin] : cases) {
        EXPECT_EQ(hasChinese(u(text)), chinese) << text;
        EXPECT_EQ(hasLatinLetter(u(text)), latin) << text;
    }
}

} // namespace
