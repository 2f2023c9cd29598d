/*
 * Turns a sentence token into candidate spellings and tries them in order against the glossary. A
 * found form is followed to its lemma through the exchange codes. The two tables here give those
 * codes and the exam tags in Chinese. describeEntry puts all of it together for the popup.
 */
#include "core/glossary/word_lookup.hpp"

#include <array>
#include <utility>

namespace {

// The exams in their order, as the dictionary tags them.
constexpr std::array<std::pair<const char*, const char*>, 8> exams{{{"zk", "中考"},
                                                                    {"gk", "高考"},
                                                                    {"cet4", "四级"},
                                                                    {"cet6", "六级"},
                                                                    {"ky", "考研"},
                                                                    {"toefl", "托福"},
                                                                    {"ielts", "雅思"},
                                                                    {"gre", "GRE"}}};

// Exchange codes of forms, in the order formsOf lists them; code 0, the lemma, is read by lemmaOf
// instead.
constexpr std::array<std::pair<char, const char*>, 7> formNames{{{'p', "过去式"},
                                                                 {'d', "过去分词"},
                                                                 {'i', "现在分词"},
                                                                 {'3', "第三人称单数"},
                                                                 {'s', "复数"},
                                                                 {'r', "比较级"},
                                                                 {'t', "最高级"}}};

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber();
}

// Without what stands before its first and after its last letter or digit.
QString trimmedToWord(const QString& token) {
    // "(U.S.)" gives "U.S": inner punctuation stays, and the trailing period goes.
    qsizetype first = 0;
    qsizetype last = token.size();
    while (first < last && !isWordCharacter(token[first])) {
        ++first;
    }
    while (last > first && !isWordCharacter(token[last - 1])) {
        --last;
    }
    return token.mid(first, last - first);
}

void addWithLowerCase(QStringList& candidates, const QString& word) {
    // Empty forms and forms already listed are skipped, so candidates hold no duplicates.
    for (const QString& form : {word, word.toLower()}) {
        if (!form.isEmpty() && !candidates.contains(form)) {
            candidates.push_back(form);
        }
    }
}

// "code:value" pairs apart by "/".
std::vector<std::pair<QString, QString>> exchangePairs(const QString& exchange) {
    std::vector<std::pair<QString, QString>> pairs;
    for (const QString& part : exchange.split(u'/', Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(u':');
        // A part is kept only with a code before its colon and a value after it; "p:" and ":went"
        // are dropped.
        if (colon > 0 && colon + 1 < part.size()) {
            pairs.emplace_back(part.left(colon), part.mid(colon + 1));
        }
    }
    return pairs;
}

} // namespace

QStringList lookupCandidates(QStringView token) {
    QString written = token.trimmed().toString();
    written.replace(u'\u2019', u'\'').replace(u'\u2018', u'\'');
    bool hasLetter = false;
    for (const QChar c : written) {
        hasLetter = hasLetter || c.isLetter();
    }
    // A token with no letter, such as "1999" or "--", gives no candidates.
    if (!hasLetter) {
        return {};
    }
    QStringList candidates;
    // "U.S." and "o'clock" are entries with their punctuation.
    addWithLowerCase(candidates, written);
    const QString word = trimmedToWord(written);
    addWithLowerCase(candidates, word);
    for (const QString& suffix : {QStringLiteral("'s"), QStringLiteral("'")}) {
        // A possessive: the apostrophe after the trimmed word, or "'s" at its end.
        if (written.endsWith(suffix) || word.endsWith(suffix)) {
            // For "teachers'" the trimming has already removed the apostrophe, so the owner is the
            // word itself.
            QString owner = word.endsWith(suffix) ? word.chopped(suffix.size()) : word;
            addWithLowerCase(candidates, trimmedToWord(owner));
        }
    }
    // Last, a word the dictionary has only in capitals ("am" as "AM") or capitalised.
    if (!word.isEmpty()) {
        for (const QString& form : {word.left(1).toUpper() + word.mid(1).toLower(), word.toUpper()}) {
            if (!candidates.contains(form)) {
                candidates.push_back(form);
            }
        }
    }
    return candidates;
}

std::optional<LookedUp> lookUpWord(Glossary& glossary, QStringView token) {
    for (const QString& candidate : lookupCandidates(token)) {
        if (std::optional<GlossaryEntry> found = glossary.entry(candidate)) {
            // The first known candidate wins even when a later one would also be found.
            LookedUp result{std::move(*found), std::nullopt};
            const QString lemma = lemmaOf(result.entry.exchange);
            // The lemma is fetched only when it differs from the entry's own word. It stays empty
            // when the glossary lacks it.
            if (!lemma.isEmpty() && lemma != result.entry.word) {
                result.lemma = glossary.entry(lemma);
            }
            return result;
        }
    }
    return std::nullopt;
}

QString lemmaOf(const QString& exchange) {
    // The first pair with code 0 gives the lemma.
    for (const auto& [code, value] : exchangePairs(exchange)) {
        if (code == u"0") {
            return value;
        }
    }
    return {};
}

QStringList formsOf(const QString& exchange) {
    QStringList forms;
    const auto pairs = exchangePairs(exchange);
    // Forms come out in formNames order, whatever their order in the exchange text:
    // "d:gone/p:went" still lists the past tense first.
    for (const auto& [code, name] : formNames) {
        for (const auto& [kind, value] : pairs) {
            // Only one-character codes match, so "p" counts but "pp" does not.
            if (kind.size() == 1 && kind[0] == QLatin1Char(code)) {
                forms.push_back(QString::fromUtf8(name) + u' ' + value);
            }
        }
    }
    return forms;
}

QStringList examNames(const QStringList& tags) {
    QStringList names;
    // Names follow the exams table, so tags given twice or out of order still give each name once,
    // in exam order.
    for (const auto& [tag, name] : exams) {
        if (tags.contains(QLatin1String(tag))) {
            names.push_back(QString::fromUtf8(name));
        }
    }
    return names;
}

QString examName(const QString& tag) {
    for (const auto& [known, name] : exams) {
        if (tag == QLatin1String(known)) {
            return QString::fromUtf8(name);
        }
    }
    return {};
}

namespace {

QString headingOf(const GlossaryEntry& entry) {
    // "go" with phonetic x gives "go  /x/"; without a phonetic it gives just the word.
    return entry.phonetic.isEmpty() ? entry.word : entry.word + QStringLiteral("  /") + entry.phonetic + u'/';
}

void describeWord(const GlossaryEntry& entry, QStringList& lines) {
    lines += entry.meanings;
    // The forms and exams lines are added only when they are not empty.
    if (const QStringList forms = formsOf(entry.exchange); !forms.isEmpty()) {
        lines.push_back(QStringLiteral("词形：") + forms.join(QStringLiteral("；")));
    }
    if (const QStringList names = examNames(entry.tags); !names.isEmpty()) {
        lines.push_back(QStringLiteral("考试：") + names.join(QStringLiteral("、")));
    }
}

} // namespace

EntryText describeEntry(const LookedUp& found) {
    EntryText text{headingOf(found.entry), {}};
    describeWord(found.entry, text.lines);
    // For a form, the lemma's heading and description follow the form's own.
    if (found.lemma) {
        text.lines.push_back(QStringLiteral("原形：") + headingOf(*found.lemma));
        describeWord(*found.lemma, text.lines);
    }
    return text;
}
