#include "core/glossary/chapter_words.hpp"

#include <QHash>
#include <QSet>

namespace {

bool joinsWord(QStringView text, qsizetype at) {
    const QChar c = text[at];
    if (c.isLetterOrNumber()) {
        return true;
    }
    // Inside a word only: "o'clock", "well-known".
    return (c == u'\'' || c == u'\u2019' || c == u'-') && at > 0 && at + 1 < text.size() &&
           text[at - 1].isLetterOrNumber() && text[at + 1].isLetterOrNumber();
}

} // namespace

QStringList sentenceWords(const QString& sentence) {
    QStringList words;
    QString word;
    for (qsizetype at = 0; at < sentence.size(); ++at) {
        const QChar c = sentence[at];
        // "U.S.": a period after a single letter that follows a period or starts the word.
        const bool abbreviation = c == u'.' && !word.isEmpty() && word.back().isLetter() &&
                                  (word.size() == 1 || word[word.size() - 2] == u'.');
        if (joinsWord(sentence, at) || abbreviation) {
            word += c;
        } else if (!word.isEmpty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    if (!word.isEmpty()) {
        words.push_back(word);
    }
    return words;
}

std::vector<ChapterWord> chapterWords(Glossary& glossary, const QStringList& sentences) {
    std::vector<ChapterWord> words;
    QHash<QString, std::size_t> listed;
    // Each token's row, once looked up.
    QHash<QString, std::size_t> seen;
    for (const QString& sentence : sentences) {
        QSet<std::size_t> inSentence;
        for (const QString& token : sentenceWords(sentence)) {
            auto known = seen.constFind(token);
            if (known == seen.constEnd()) {
                if (lookupCandidates(token).isEmpty()) {
                    continue;
                }
                const std::optional<LookedUp> found = lookUpWord(glossary, token);
                std::optional<GlossaryEntry> entry =
                    found ? (found->lemma ? found->lemma : std::optional<GlossaryEntry>(found->entry))
                          : std::nullopt;
                const QString word = entry ? entry->word : token.toLower();
                auto row = listed.constFind(word);
                if (row == listed.constEnd()) {
                    row = listed.insert(word, words.size());
                    words.push_back({word, std::move(entry), 0});
                }
                known = seen.insert(token, *row);
            }
            inSentence.insert(*known);
        }
        for (const std::size_t row : inSentence) {
            ++words[row].sentences;
        }
    }
    return words;
}
