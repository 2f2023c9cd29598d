#pragma once
// A chapter's lines as bytes: GBK as the trainer reads its chapters, or UTF-8 for a chapter that
// holds characters GBK has no room for. The lines' type says which.
#include "core/text/text.hpp"
#include "core/text/utf8_text.hpp"

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace importing {

enum class ChapterEncoding { gbk, utf8 };

// The lines of TXT1.TXT, TXT2.TXT and ALSO.TXT, without line ends.
template <typename Line> struct FileLines {
    std::vector<Line> answers;
    std::vector<Line> prompts;
    // Each question's other accepted answers apart by " | "; empty for a question with none.
    std::vector<Line> alternatives{};
};
using ChapterLines = std::variant<FileLines<Text>, FileLines<Utf8Text>>;

// A line as the file holds it.
inline const std::string& bytesOf(const Text& line) {
    return line;
}
inline const std::string& bytesOf(const Utf8Text& line) {
    return line.bytes();
}

// The answer box takes any length; a sentence is kept to the longest line the trainer keeps
// elsewhere (a settings value), in the chapter's own bytes.
inline constexpr std::size_t longestAnswerBytes = 10239;

// The line in GBK, when the trainer reads those bytes back as the very same line: not when a
// character is missing from GBK, nor for the euro sign, which GBK writes as the single byte 0x80
// and the trainer takes for the first of two.
std::optional<Text> gbkLine(const QString& line);
Utf8Text utf8Line(const QString& line);

// The bytes of a chapter file: the lines each ending with CR LF; UTF-8 starts with a byte order mark.
std::string chapterFileBytes(const std::vector<Text>& lines);
std::string chapterFileBytes(const std::vector<Utf8Text>& lines);

struct ChapterBytes {
    std::string answers; // TXT1.TXT
    std::string prompts; // TXT2.TXT
    // ALSO.TXT; empty, and the file not written, when no question has other answers.
    std::string alternatives{};
};

ChapterBytes chapterBytes(const ChapterLines& lines);

} // namespace importing
