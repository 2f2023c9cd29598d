/*
 * Encodes chapter lines for the trainer: a line goes to GBK only when its bytes read back, by the
 * trainer's two-byte rule and by the codec, as the same text, and each file's lines are joined
 * with CR LF.
 */
#include "core/import/writing/chapter_text.hpp"

#include "core/text/codec.hpp"

#include <algorithm>

namespace importing {

namespace {

// Every byte from 0x80 up is the first of two, as the trainer's reader takes it.
bool readsAsTwoByteCharacters(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            continue;
        }
        // A lead of 0x80 or 0xFF, or a lead at the very end with no byte after it, cannot start a
        // two-byte character.
        if (lead == 0x80 || lead == 0xFF || i + 1 >= bytes.size()) {
            return false;
        }
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) {
            return false;
        }
    }
    return true;
}

template <typename Line> std::string withLineEnds(std::string bytes, const std::vector<Line>& lines) {
    std::size_t size = bytes.size();
    for (const Line& line : lines) {
        size += bytesOf(line).size() + 2;
    }
    bytes.reserve(size);
    for (const Line& line : lines) {
        bytes += bytesOf(line);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

std::optional<Text> gbkLine(const QString& line) {
    Text bytes = codec::fromUnicode(line);
    // Both checks are needed: the bytes must split into pairs the way the trainer splits them, and
    // must decode to the same text, which fails for characters GBK lacks.
    if (!readsAsTwoByteCharacters(bytes) || codec::toUnicode(bytes) != line) {
        return std::nullopt;
    }
    return bytes;
}

Utf8Text utf8Line(const QString& line) {
    return codec::utf8Of(line);
}

std::string chapterFileBytes(const std::vector<Text>& lines) {
    return withLineEnds({}, lines);
}

std::string chapterFileBytes(const std::vector<Utf8Text>& lines) {
    return withLineEnds("\xEF\xBB\xBF", lines);
}

ChapterBytes chapterBytes(const ChapterLines& lines) {
    return std::visit(
        [](const auto& files) {
            // ALSO.TXT is left out when every line is empty: 3 questions with no other answers
            // give no file rather than three bare CR LF pairs.
            const bool anyAlternatives = std::any_of(files.alternatives.begin(), files.alternatives.end(),
                                                     [](const auto& line) { return !bytesOf(line).empty(); });
            return ChapterBytes{chapterFileBytes(files.answers), chapterFileBytes(files.prompts),
                                anyAlternatives ? chapterFileBytes(files.alternatives) : std::string()};
        },
        lines);
}

} // namespace importing
