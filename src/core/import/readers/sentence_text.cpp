/*
 * Text helpers for the readers. splitLines and lineNumberAt count the same breaks, CR LF, LF and a
 * lone CR, so line numbers agree across the readers. cleanSentence turns a field into a single
 * chapter line. The two script tests walk code points, joining surrogate pairs first, to tell
 * whether text holds Han letters or Latin letters.
 */
#include "core/import/readers/sentence_text.hpp"

namespace importing {

namespace {

bool isBreakInside(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\x85' ||
           c == u'\u2028' || c == u'\u2029';
}

// Calls `f` with each code point of `s` until it returns true; true then.
template <typename F> bool anyCodePoint(QStringView s, F f) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s[i].unicode();
        // A surrogate pair is joined into one code point; a lone surrogate is passed on as it is.
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        if (f(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<QStringView> splitLines(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') {
            lines.push_back(text.sliced(start, i - start));
            // CR LF is one break, so the LF is skipped and no empty line appears between them.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.sliced(start));
    }
    return lines;
}

int lineNumberAt(QStringView text, qsizetype offset) {
    int line = 1;
    for (qsizetype i = 0; i < offset && i < text.size(); ++i) {
        // A CR counts only when no LF follows it, so CR LF adds one line, as splitLines has it.
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) {
            ++line;
        }
    }
    return line;
}

QString cleanSentence(QStringView field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        // The CR of a CR LF is dropped, so the pair becomes one space, not two.
        if (c == u'\r' && i + 1 < field.size() && field[i + 1] == u'\n') {
            continue;
        }
        if (isBreakInside(c.unicode())) {
            out += u' ';
        } else if (c.category() != QChar::Other_Control && c != QChar::ByteOrderMark) {
            out += c;
        }
    }
    return out.trimmed();
}

bool hasChinese(QStringView s) {
    return anyCodePoint(s, [](char32_t c) {
        // The 0x2E80 bound avoids the script lookup for every character below it.
        return c >= 0x2E80 && QChar::script(c) == QChar::Script_Han && QChar::isLetter(c);
    });
}

bool hasLatinLetter(QStringView s) {
    return anyCodePoint(s, [](char32_t c) {
        if (c < 0x80) {
            // Setting bit 0x20 folds ASCII capitals onto lower case: 'A' (0x41) becomes 'a'
            // (0x61).
            return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
        }
        return QChar::script(c) == QChar::Script_Latin && QChar::isLetter(c);
    });
}

} // namespace importing
