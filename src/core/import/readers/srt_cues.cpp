#include "core/import/readers/srt_cues.hpp"

#include "core/import/readers/sentence_text.hpp"

#include <QRegularExpression>
#include <algorithm>

namespace importing {

namespace {

// Hours may run past two digits in a long recording; a comma or a point before the milliseconds;
// players write positions after the end time.
const QRegularExpression& timeLinePattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,7}):(\d{1,2}):(\d{1,2})[,.](\d{1,3})\s*-->\s*(\d{1,7}):(\d{1,2}):(\d{1,2})[,.])"
        R"((\d{1,3})(\s.*)?$)"));
    return pattern;
}

// A tag's inside is kept short: unbounded, a long line of "<i " without a ">" takes time in the
// square of its length.
const QRegularExpression& tagPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(</?\s*(?:i|b|u|s|font|c|v|span|ruby|rt|lang)(?:[\s.][^<>]{0,256})?>|\{\\[^{}]{0,256}\})"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

struct Times {
    qint64 start = 0;
    qint64 end = 0;
};

qint64 milliseconds(const QRegularExpressionMatch& m, int first) {
    // Three digits of milliseconds at most: "5" after the comma is 500 ms, as players read it.
    QString fraction = m.captured(first + 3);
    fraction = fraction.leftJustified(3, u'0');
    return ((m.captured(first).toLongLong() * 60 + m.captured(first + 1).toLongLong()) * 60 +
            m.captured(first + 2).toLongLong()) *
               1000 +
           fraction.toLongLong();
}

std::optional<Times> timeLine(QStringView line) {
    const QRegularExpressionMatch m = timeLinePattern().match(line);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    return Times{milliseconds(m, 1), milliseconds(m, 5)};
}

bool isCueNumber(QStringView line) {
    const QStringView t = line.trimmed();
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isBlankLine(QStringView line) {
    return line.trimmed().isEmpty();
}

} // namespace

QString withoutTags(QStringView line) {
    QString text = line.toString();
    text.remove(tagPattern());
    return text;
}

CueList readCues(QStringView text, int file, const ProgressReport& progress) {
    CueList list;
    const std::vector<QStringView> lines = splitLines(text);
    const std::size_t count = lines.size();
    std::size_t i = 0;
    while (i < count) {
        if (isBlankLine(lines[i])) {
            ++i;
            continue;
        }
        Cue cue;
        cue.line = static_cast<int>(i) + 1;
        std::optional<Times> times = timeLine(lines[i]);
        if (!times && isCueNumber(lines[i])) {
            if (i + 1 < count) {
                times = timeLine(lines[i + 1]);
            }
            if (!times) {
                list.error = ParseError{ParseError::Kind::malformed,
                                        {file, static_cast<int>(i) + 2},
                                        {FaultKind::cueWithoutTime, {lines[i].trimmed().toString()}}};
                return list;
            }
            ++i;
        } else if (!times) {
            list.error = ParseError{ParseError::Kind::malformed,
                                    {file, static_cast<int>(i) + 1},
                                    {FaultKind::cueWithoutStart, {}}};
            return list;
        }
        cue.start = times->start;
        cue.end = times->end;
        ++i;
        // The text runs to a blank line; a cue number and a time line without the blank line before
        // them start the next cue all the same.
        while (i < count && !isBlankLine(lines[i]) && !timeLine(lines[i]) &&
               !(isCueNumber(lines[i]) && i + 1 < count && timeLine(lines[i + 1]))) {
            const QString line = cleanSentence(withoutTags(lines[i]));
            if (!line.isEmpty()) {
                cue.lines.push_back(line);
            }
            ++i;
        }
        list.cues.push_back(std::move(cue));
        if (progress && list.cues.size() % 2048 == 0) {
            progress(static_cast<double>(i) / static_cast<double>(count));
        }
    }
    if (progress) {
        progress(1.0);
    }
    return list;
}

} // namespace importing
