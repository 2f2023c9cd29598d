/*
 * Splits sentences into word spans and gathers a chapter's words from them. sentenceWordSpans does
 * the splitting, with joinsWord deciding for each character. sentenceWords and wordAt build on
 * those spans. chapterWords looks each new token up once and merges forms under the word they are
 * forms of.
 */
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

std::vector<WordSpan> sentenceWordSpans(QStringView sentence) {
    std::vector<WordSpan> spans;
    WordSpan word;
    for (qsizetype at = 0; at < sentence.size(); ++at) {
        const QChar c = sentence[at];
        // "U.S.": a period after a single letter that follows a period or starts the word.
        const qsizetype end = word.start + word.length;
        // This is only read while a word is open, so end - 1 lies inside it. For "U.S.", at index
        // 1 the word is "U" (length 1), and at index 3 the character two back is a period, so both
        // periods join. In "cat." the period ends the word.
        const bool abbreviation = c == u'.' && word.length > 0 && sentence[end - 1].isLetter() &&
                                  (word.length == 1 || sentence[end - 2] == u'.');
        if (joinsWord(sentence, at) || abbreviation) {
            if (word.length == 0) {
                word.start = at;
            }
            ++word.length;
        } else if (word.length > 0) {
            spans.push_back(std::exchange(word, {}));
        }
    }
    if (word.length > 0) {
        spans.push_back(word);
    }
    return spans;
}

QStringList sentenceWords(const QString& sentence) {
    QStringList words;
    for (const WordSpan& span : sentenceWordSpans(sentence)) {
        words.push_back(sentence.mid(span.start, span.length));
    }
    return words;
}

std::optional<WordSpan> wordAt(QStringView text, qsizetype position) {
    for (const WordSpan& span : sentenceWordSpans(text)) {
        // The end is inclusive, so a caret just after a word still finds it. Spans never touch,
        // since a non-joining character stands between any two.
        if (position >= span.start && position <= span.start + span.length) {
            return span;
        }
    }
    return std::nullopt;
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
                // A token with no letter is skipped and not cached, so it is checked again each
                // time it occurs.
                if (lookupCandidates(token).isEmpty()) {
                    continue;
                }
                const std::optional<LookedUp> found = lookUpWord(glossary, token);
                // Uses the lemma's entry when the glossary has it, so "went" and "go" share the
                // row of "go"; otherwise it uses the entry found.
                std::optional<GlossaryEntry> entry =
                    found ? (found->lemma ? found->lemma : std::optional<GlossaryEntry>(found->entry))
                          : std::nullopt;
                // An unknown token is listed in lower case, so "Zorp" and "zorp" share one row.
                const QString word = entry ? entry->word : token.toLower();
                auto row = listed.constFind(word);
                if (row == listed.constEnd()) {
                    row = listed.insert(word, words.size());
                    words.push_back({word, std::move(entry), 0, sentence});
                }
                known = seen.insert(token, *row);
            }
            inSentence.insert(*known);
        }
        // Counted once per sentence: in "Go went go." all three tokens land on one row, which
        // gains 1.
        for (const std::size_t row : inSentence) {
            ++words[row].sentences;
        }
    }
    return words;
}
