/*
 * Reads sentence pairs from a JSON list. Qt parses the whole text, and memberStarts scans the same
 * text separately to find where each top-level member begins, so a skipped member can be reported
 * by its line. parseJson turns a parse failure into a malformed error at the line of the failing
 * offset and rejects a document that is not a list. It then checks each member and sorts it into
 * pairs or skipped. Line numbers are counted on from the previous member's offset, so the scan
 * stays linear in the text's length.
 */
#include "core/import/readers/json_parser.hpp"

#include "core/import/readers/sentence_text.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <optional>

namespace importing {

namespace {

// Where each member of the top-level list starts, as offsets into valid JSON: the parser says
// nothing about positions, and a skipped member is best named by its line.
std::vector<qsizetype> memberStarts(QStringView json) {
    std::vector<qsizetype> starts;
    int depth = 0;
    bool inString = false;
    // Set just after the top-level list's opening bracket or after a comma at depth 1. The next
    // non-space character then starts a member unless it closes the list, which covers an empty
    // list.
    bool awaitingMember = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const QChar c = json[i];
        if (inString) {
            if (c == u'\\') {
                // Skips the escaped character so that an escaped quote does not end the string.
                ++i;
            } else if (c == u'"') {
                inString = false;
            }
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            continue;
        }
        if (awaitingMember && c != u']') {
            starts.push_back(i);
        }
        awaitingMember = false;
        if (c == u'"') {
            inString = true;
        } else if (c == u'[' || c == u'{') {
            ++depth;
            // Only the outermost bracket opens members; brackets and braces deeper down only
            // change the depth.
            awaitingMember = depth == 1 && c == u'[';
        } else if (c == u']' || c == u'}') {
            --depth;
        } else if (c == u',' && depth == 1) {
            awaitingMember = true;
        }
    }
    return starts;
}

QString shortJson(const QJsonValue& value) {
    // Wrapping the value in an array lets any value, a bare string or number included, be written
    // out; the brackets are then cut off, so ["x"] becomes "x".
    QJsonArray holder{value};
    QString text = QString::fromUtf8(QJsonDocument(holder).toJson(QJsonDocument::Compact));
    return text.sliced(1, text.size() - 2);
}

// The other accepted answers an "also" field gives: a list of texts, or one text; none when the
// field is missing or null. Nothing for anything else.
std::optional<QStringList> alternativesOf(const QJsonValue& also) {
    if (also.isUndefined() || also.isNull()) {
        return QStringList();
    }
    if (also.isString()) {
        return QStringList{also.toString()};
    }
    if (!also.isArray()) {
        return std::nullopt;
    }
    QStringList alternatives;
    for (const QJsonValue& member : also.toArray()) {
        if (!member.isString()) {
            return std::nullopt;
        }
        alternatives.push_back(member.toString());
    }
    return alternatives;
}

} // namespace

Parsed parseJson(QStringView text, const ProgressReport& progress) {
    Parsed parsed;
    const QByteArray utf8 = text.toUtf8();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) {
        // The offset counts bytes of the UTF-8 text.
        const QString before =
            QString::fromUtf8(utf8.first(std::clamp<qsizetype>(error.offset, 0, utf8.size())));
        parsed.error = ParseError{ParseError::Kind::malformed,
                                  {0, lineNumberAt(before, before.size())},
                                  {FaultKind::invalidJson, {QString::number(error.error)}}};
        return parsed;
    }
    if (!document.isArray()) {
        parsed.error = ParseError{ParseError::Kind::malformed, {0, 1}, {FaultKind::notAList, {}}};
        return parsed;
    }
    const QJsonArray members = document.array();
    const std::vector<qsizetype> starts = memberStarts(text);
    const auto lineOf = [&](qsizetype member) {
        // Offsets rise: each member's line is counted on from the one before.
        return static_cast<std::size_t>(member) < starts.size() ? starts[static_cast<std::size_t>(member)]
                                                                : 0;
    };
    int line = 1;
    qsizetype counted = 0;
    for (qsizetype i = 0; i < members.size(); ++i) {
        // A member beyond the recorded starts gets offset 0, which is never past counted, so it
        // keeps the previous line.
        const qsizetype start = lineOf(i);
        if (start > counted) {
            line += lineNumberAt(text.sliced(counted, start - counted), start - counted) - 1;
            counted = start;
        }
        const QJsonValue member = members.at(i);
        // A member that is no object gives an empty object here, so the lookups still work and the
        // isObject check below decides.
        const QJsonObject object = member.toObject();
        const QJsonValue english = object.value(QStringLiteral("english"));
        const QJsonValue chinese = object.value(QStringLiteral("chinese"));
        std::optional<QStringList> alternatives = alternativesOf(object.value(QStringLiteral("also")));
        // A member that is no pair is reported as such even when its "also" field is also bad.
        if (!member.isObject() || !english.isString() || !chinese.isString()) {
            parsed.skipped.push_back({{0, line}, SkipReason::notAPair, shortJson(member)});
        } else if (!alternatives) {
            parsed.skipped.push_back({{0, line}, SkipReason::badAlternatives, shortJson(member)});
        } else {
            parsed.pairs.push_back(
                {english.toString(), chinese.toString(), {0, line}, std::move(*alternatives)});
        }
        // Reports once every 4096 members, so the callback costs little on large files.
        if (progress && i % 4096 == 4095) {
            progress(static_cast<double>(i) / static_cast<double>(members.size()));
        }
    }
    if (progress) {
        progress(1.0);
    }
    return parsed;
}

} // namespace importing
