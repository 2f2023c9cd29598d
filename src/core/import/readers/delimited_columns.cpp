/*
 * Finds which columns of a delimited file hold the English and the Chinese. It first matches
 * header cells against fixed lists of names. Otherwise it counts, for each column, the fields
 * holding Han characters or Latin letters. It picks the Chinese column first, then the best
 * English one among the rest, and gives a Fault instead when no column fits or two rank alike. It
 * also judges whether the first record is a row of names. Columns are counted from 0 in choices,
 * and from 1 in faults and in `ignored`.
 */
#include "core/import/readers/delimited_columns.hpp"

#include "core/import/readers/sentence_text.hpp"

#include <QStringList>
#include <algorithm>
#include <tuple>

namespace importing {

namespace {

// The byte order mark is removed so that a first header cell starting with one still matches;
// after trimming and lowering, a name must equal a list entry exactly.
bool named(const QString& name, const QStringList& names) {
    QString n = name.trimmed().toLower();
    n.remove(QChar::ByteOrderMark);
    return names.contains(n);
}

// Built once, on the first call, and returned by reference.
const QStringList& englishNames() {
    static const QStringList names{
        QStringLiteral("english"), QStringLiteral("en"),   QStringLiteral("eng"),  QStringLiteral("en-us"),
        QStringLiteral("en_us"),   QStringLiteral("英文"), QStringLiteral("英语"), QStringLiteral("answer"),
        QStringLiteral("answers"), QStringLiteral("答案")};
    return names;
}

const QStringList& chineseNames() {
    static const QStringList names{
        QStringLiteral("chinese"), QStringLiteral("zh"),      QStringLiteral("cn"),   QStringLiteral("zh-cn"),
        QStringLiteral("zh_cn"),   QStringLiteral("zh-hans"), QStringLiteral("中文"), QStringLiteral("汉语"),
        QStringLiteral("prompt"),  QStringLiteral("prompts"), QStringLiteral("提示")};
    return names;
}

const QStringList& alternativesNames() {
    static const QStringList names{QStringLiteral("also"), QStringLiteral("alternatives"),
                                   QStringLiteral("其他答案")};
    return names;
}

struct ColumnCounts {
    int chinese = 0; // fields with a Han character
    int latin = 0;   // fields with Latin letters and no Han character
    int spaced = 0;  // those with a space too: sentences rather than codes or single words
};

// Two columns that look alike, from 1.
Fault lookAlike(FaultKind kind, int column, int other) {
    // Example: columns 1 and 2, counted from 0, are shown as "2" and "3".
    return {kind, {QString::number(column + 1), QString::number(other + 1)}};
}

} // namespace

// The first column matching each list wins. Because of the else-if, a column taken for English is
// never also tested as Chinese. Example: en, zh, english gives english 0 and chinese 1.
std::optional<ColumnChoice> columnsByName(const std::vector<QString>& names) {
    ColumnChoice choice;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (choice.english < 0 && named(names[static_cast<std::size_t>(i)], englishNames())) {
            choice.english = i;
        } else if (choice.chinese < 0 && named(names[static_cast<std::size_t>(i)], chineseNames())) {
            choice.chinese = i;
        }
    }
    // Both names must be found, or the choice is left to the content.
    if (choice.english < 0 || choice.chinese < 0) {
        return std::nullopt;
    }
    return choice;
}

std::optional<int> alternativesColumnByName(const std::vector<QString>& names) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // The first matching column wins.
        if (named(names[static_cast<std::size_t>(i)], alternativesNames())) {
            return i;
        }
    }
    return std::nullopt;
}

ColumnGuess columnsByContent(const std::vector<DelimitedRecords::Record>& records,
                             const std::set<int>& ignored) {
    ColumnGuess guess;
    std::vector<ColumnCounts> counts;
    for (const DelimitedRecords::Record& record : records) {
        const auto& fields = record.fields;
        // Rows may differ in width; counts grows to the widest row, and a short row simply adds
        // nothing to the columns it lacks.
        if (counts.size() < fields.size()) {
            counts.resize(fields.size());
        }
        for (std::size_t c = 0; c < fields.size(); ++c) {
            if (hasChinese(fields[c])) {
                ++counts[c].chinese;
            } else if (hasLatinLetter(fields[c])) {
                ++counts[c].latin;
                // Spaces are counted only among Latin fields, as a tiebreak for the English rank.
                counts[c].spaced += fields[c].contains(u' ') ? 1 : 0;
            }
        }
    }
    // `ignored` counts columns from 1, hence c + 1.
    const auto candidates = [&] {
        std::vector<int> columns;
        for (int c = 0; c < static_cast<int>(counts.size()); ++c) {
            if (!ignored.contains(c + 1)) {
                columns.push_back(c);
            }
        }
        return columns;
    }();
    // Judged on the widest row, before ignored columns are taken out; no records at all also ends
    // here.
    if (counts.size() < 2) {
        guess.problem = {FaultKind::oneColumn, {}};
        return guess;
    }

    // The most Han; among equals, the least Latin.
    const auto chineseRank = [&](int c) { return std::make_tuple(counts[c].chinese, -counts[c].latin); };
    // Ties on Latin fields go to the column with more spaced fields, so sentences beat single
    // words or codes.
    const auto englishRank = [&](int c) { return std::make_tuple(counts[c].latin, counts[c].spaced); };
    // Returns the highest-ranked candidate other than `except`, and one other candidate ranking
    // exactly as high, or -1 for none. A later column that ranks strictly higher clears the tie.
    const auto best = [&](auto rank, int except) {
        int found = -1;
        int tie = -1;
        for (const int c : candidates) {
            if (c == except) {
                continue;
            }
            if (found < 0 || rank(c) > rank(found)) {
                found = c;
                tie = -1;
            } else if (rank(c) == rank(found)) {
                tie = c;
            }
        }
        return std::make_pair(found, tie);
    };

    const auto [chinese, chineseTie] = best(chineseRank, -1);
    // chinese is -1 when every column is ignored; a top column with no Han field means no column
    // holds Chinese.
    if (chinese < 0 || counts[chinese].chinese == 0) {
        guess.problem = {FaultKind::noChineseColumn, {}};
        return guess;
    }
    if (chineseTie >= 0) {
        guess.problem = lookAlike(FaultKind::twoChineseColumns, chinese, chineseTie);
        return guess;
    }
    // The English column is sought among the remaining columns, skipping the Chinese one.
    const auto [english, englishTie] = best(englishRank, chinese);
    if (english < 0 || counts[english].latin == 0) {
        guess.problem = {FaultKind::noEnglishColumn, {}};
        return guess;
    }
    if (englishTie >= 0) {
        guess.problem = lookAlike(FaultKind::twoEnglishColumns, english, englishTie);
        return guess;
    }
    guess.columns = ColumnChoice{english, chinese};
    // Names over Chinese sentences: no Han character where at least half the other records have one.
    if (records.size() > 1) {
        const auto& names = records.front().fields;
        // A first row too short to reach the Chinese column is not taken for names.
        const bool namesHaveNone =
            static_cast<int>(names.size()) > chinese && !hasChinese(names[static_cast<std::size_t>(chinese)]);
        // The first row adds nothing to the Han count here. Example: with 5 records, 2 × count ≥ 4
        // needs at least 2 of the other 4 to hold Han.
        guess.firstIsNames =
            namesHaveNone && 2 * counts[chinese].chinese >= static_cast<int>(records.size()) - 1;
    }
    // With one record or none, firstIsNames stays false.
    return guess;
}

} // namespace importing
