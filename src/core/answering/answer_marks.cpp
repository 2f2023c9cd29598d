#include "core/answering/answer_marks.hpp"

#include <QChar>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

using Letters = std::u32string;

Letters lettersOf(const QString& text) {
    const QList<uint> units = text.toUcs4();
    return Letters(units.begin(), units.end());
}

QString textOf(const Letters& letters) {
    return QString::fromUcs4(letters.data(), static_cast<qsizetype>(letters.size()));
}

// As the check compares letters: only ASCII letters have a case to ignore.
char32_t folded(char32_t c, LetterCase letterCase) {
    return letterCase == LetterCase::ignored && c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

bool isPunctuation(char32_t c) {
    return QChar::isPunct(c) || QChar::isSymbol(c);
}

struct Word {
    QString text;
    Letters letters;
    // Folded as the check folds them.
    Letters key;
    // The key without punctuation.
    Letters bare;
    // The key with every ASCII letter folded.
    Letters caseless;
};

Letters withoutPunctuation(const Letters& letters) {
    Letters kept;
    std::copy_if(letters.begin(), letters.end(), std::back_inserter(kept),
                 [](char32_t c) { return !isPunctuation(c); });
    return kept;
}

Letters foldedAll(const Letters& letters, LetterCase letterCase) {
    Letters out(letters);
    std::transform(out.begin(), out.end(), out.begin(),
                   [letterCase](char32_t c) { return folded(c, letterCase); });
    return out;
}

Word wordOf(const QString& text, LetterCase letterCase) {
    Word w{text, lettersOf(text), {}, {}, {}};
    w.key = foldedAll(w.letters, letterCase);
    w.bare = withoutPunctuation(w.key);
    w.caseless = foldedAll(w.key, LetterCase::ignored);
    return w;
}

std::vector<Word> wordsOf(const QStringList& texts, LetterCase letterCase) {
    std::vector<Word> words;
    words.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        words.push_back(wordOf(text, letterCase));
    }
    return words;
}

const QString lineBreak = QStringLiteral("\n");

// The words of a sentence, with each line break typed in the answer box as a word of its own: the
// check does not ignore it, so the marks must show it.
QStringList split(const QString& sentence) {
    // The full-width space of Chinese input divides words as well.
    static const QRegularExpression words(QStringLiteral("\\r\\n|[\\r\\n]|[^\\s\\x{3000}]+"));
    QStringList out;
    for (QRegularExpressionMatchIterator it = words.globalMatch(sentence); it.hasNext();) {
        const QString word = it.next().captured();
        out << (word.front() == u'\r' || word.front() == u'\n' ? lineBreak : word);
    }
    return out;
}

constexpr qsizetype longestRegrouping = 3;

// The check ignores spaces, so words run together ("Iam") or split ("home work") are no fault: the
// typed words are regrouped as the sentence's words where their letters agree.
QStringList regrouped(const QStringList& typed, const std::vector<Word>& expected, LetterCase letterCase) {
    QSet<Letters> words;
    // A run of the sentence's words, by its letters, and the lengths of its words.
    QHash<Letters, std::vector<std::size_t>> runs;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        words.insert(expected[k].key);
        Letters run = expected[k].key;
        std::vector<std::size_t> lengths{run.size()};
        for (std::size_t r = 1; r < longestRegrouping && k + r < expected.size(); ++r) {
            run += expected[k + r].key;
            lengths.push_back(expected[k + r].key.size());
            runs.insert(run, lengths);
        }
    }
    QStringList out;
    for (qsizetype j = 0; j < typed.size();) {
        const Letters key = wordOf(typed[j], letterCase).key;
        if (words.contains(key)) {
            out << typed[j++];
            continue;
        }
        qsizetype merged = 0;
        Letters joined = key;
        for (qsizetype r = 1; r < longestRegrouping && j + r < typed.size() && merged == 0; ++r) {
            joined += wordOf(typed[j + r], letterCase).key;
            if (words.contains(joined)) {
                merged = r + 1;
            }
        }
        if (merged > 0) {
            out << typed.mid(j, merged).join(QString());
            j += merged;
            continue;
        }
        if (const auto run = runs.constFind(key); run != runs.cend()) {
            const Letters letters = lettersOf(typed[j]);
            std::size_t from = 0;
            for (const std::size_t length : *run) {
                out << textOf(letters.substr(from, length));
                from += length;
            }
        } else {
            out << typed[j];
        }
        ++j;
    }
    return out;
}

// Whether the Levenshtein distance of a and b is at most `bound`, and then the distance. A row
// whose every cell is past the bound ends the count early: most pairs of words are far apart.
std::optional<int> distanceWithin(const Letters& a, const Letters& b, int bound) {
    // Words are short: the two rows live on the stack unless one is not.
    constexpr std::size_t onStack = 48;
    std::array<int, onStack> rowsOnStack[2];
    std::vector<int> rowsOnHeap[2];
    int* previous = rowsOnStack[0].data();
    int* current = rowsOnStack[1].data();
    if (b.size() + 1 > onStack) {
        rowsOnHeap[0].resize(b.size() + 1);
        rowsOnHeap[1].resize(b.size() + 1);
        previous = rowsOnHeap[0].data();
        current = rowsOnHeap[1].data();
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = static_cast<int>(j);
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        int rowLeast = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            current[j] =
                std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1])});
            rowLeast = std::min(rowLeast, current[j]);
        }
        if (rowLeast > bound) {
            return std::nullopt;
        }
        std::swap(previous, current);
    }
    return previous[b.size()] <= bound ? std::optional<int>(previous[b.size()]) : std::nullopt;
}

struct Pairing {
    // none: the two words may not pair up.
    enum class Kind { none, same, caseOnly, punctuationOnly, misspelt } kind = Kind::none;
    int cost = 0;
};

constexpr int unpairedCost = 15;

Pairing pairing(const Word& expected, const Word& typed) {
    using Kind = Pairing::Kind;
    if (expected.text == lineBreak || typed.text == lineBreak) {
        return {};
    }
    if (expected.key == typed.key) {
        return {Kind::same, 0};
    }
    if (expected.bare == typed.bare) {
        return {Kind::punctuationOnly, 1};
    }
    if (expected.caseless == typed.caseless) {
        return {Kind::caseOnly, 1};
    }
    // Alike when at most a third of the letters differ: "recieve" is "receive" misspelt, "is" is
    // not "as".
    const auto longer = static_cast<int>(std::max(expected.key.size(), typed.key.size()));
    const auto shorter = static_cast<int>(std::min(expected.key.size(), typed.key.size()));
    // The lengths alone may tell, sparing the distance.
    if ((longer - shorter) * 3 > longer) {
        return {};
    }
    // A capital typed small leaves the word recognisable even when case counts.
    if (const std::optional<int> apart = distanceWithin(expected.caseless, typed.caseless, longer / 3)) {
        return {Kind::misspelt, 10 + std::min(*apart, 9)};
    }
    return {};
}

std::vector<LetterPiece> markLetters(const Word& expected, const Word& typed) {
    const Letters& e = expected.key;
    const Letters& t = typed.key;
    const std::size_t rows = e.size() + 1;
    const std::size_t columns = t.size() + 1;
    std::vector<int> cost(rows * columns);
    const auto at = [columns](std::size_t i, std::size_t j) { return i * columns + j; };
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            if (i == 0 || j == 0) {
                cost[at(i, j)] = static_cast<int>(i + j);
                continue;
            }
            cost[at(i, j)] = std::min({cost[at(i - 1, j - 1)] + (e[i - 1] != t[j - 1]),
                                       cost[at(i - 1, j)] + 1, cost[at(i, j - 1)] + 1});
        }
    }
    std::vector<LetterPiece> reversed;
    const auto add = [&reversed](LetterMark mark, char32_t expectedLetter, char32_t typedLetter) {
        const QString ex = expectedLetter ? textOf(Letters(1, expectedLetter)) : QString();
        const QString ty = typedLetter ? textOf(Letters(1, typedLetter)) : QString();
        if (!reversed.empty() && reversed.back().mark == mark) {
            reversed.back().expected.prepend(ex);
            reversed.back().typed.prepend(ty);
        } else {
            reversed.push_back({mark, ex, ty});
        }
    };
    std::size_t i = e.size();
    std::size_t j = t.size();
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && cost[at(i, j)] == cost[at(i - 1, j - 1)] + (e[i - 1] != t[j - 1])) {
            const bool same = e[i - 1] == t[j - 1];
            add(same ? LetterMark::same : LetterMark::wrong, expected.letters[i - 1], typed.letters[j - 1]);
            --i;
            --j;
        } else if (i > 0 && cost[at(i, j)] == cost[at(i - 1, j)] + 1) {
            add(LetterMark::missing, expected.letters[i - 1], 0);
            --i;
        } else {
            add(LetterMark::extra, 0, typed.letters[j - 1]);
            --j;
        }
    }
    return {reversed.rbegin(), reversed.rend()};
}

WordPiece paired(const Word& expected, const Word& typed, Pairing::Kind kind) {
    switch (kind) {
    case Pairing::Kind::same:
        return {WordMark::same, expected.text, typed.text, {}};
    case Pairing::Kind::caseOnly:
        return {WordMark::caseOnly, expected.text, typed.text, {}};
    case Pairing::Kind::punctuationOnly:
        return {WordMark::punctuationOnly, expected.text, typed.text, markLetters(expected, typed)};
    case Pairing::Kind::misspelt:
    case Pairing::Kind::none:
        break;
    }
    return {WordMark::misspelt, expected.text, typed.text, markLetters(expected, typed)};
}

// A missing word typed elsewhere is a word in the wrong place: both its places say so. The same
// word is looked for first, then one alike (its punctuation or a few letters apart, as a sentence's
// last word moved to the middle, or misspelt on the way, shows).
void markMoved(std::vector<WordPiece>& pieces, const std::vector<const Word*>& words) {
    std::vector<bool> taken(pieces.size());
    const auto pairUp = [&](auto belong) {
        for (std::size_t m = 0; m < pieces.size(); ++m) {
            if (pieces[m].mark != WordMark::missing) {
                continue;
            }
            for (std::size_t x = 0; x < pieces.size(); ++x) {
                if (pieces[x].mark == WordMark::extra && !taken[x] && belong(*words[m], *words[x])) {
                    taken[x] = true;
                    pieces[m].mark = WordMark::moved;
                    pieces[x].mark = WordMark::moved;
                    break;
                }
            }
        }
    };
    pairUp([](const Word& expected, const Word& typed) { return expected.key == typed.key; });
    pairUp([](const Word& expected, const Word& typed) {
        return pairing(expected, typed).kind != Pairing::Kind::none;
    });
}

} // namespace

std::vector<WordPiece> markAnswer(const QString& typed, const QString& expected, LetterCase letterCase) {
    const std::vector<Word> e = wordsOf(split(expected), letterCase);
    const std::vector<Word> t = wordsOf(regrouped(split(typed), e, letterCase), letterCase);
    const std::size_t rows = e.size() + 1;
    const std::size_t columns = t.size() + 1;
    const auto at = [columns](std::size_t i, std::size_t j) { return i * columns + j; };
    std::vector<Pairing> pairs(rows * columns);
    std::vector<int> cost(rows * columns);
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            if (i == 0 || j == 0) {
                cost[at(i, j)] = static_cast<int>(i + j) * unpairedCost;
                continue;
            }
            int best = std::min(cost[at(i - 1, j)], cost[at(i, j - 1)]) + unpairedCost;
            pairs[at(i, j)] = pairing(e[i - 1], t[j - 1]);
            if (pairs[at(i, j)].kind != Pairing::Kind::none) {
                best = std::min(best, cost[at(i - 1, j - 1)] + pairs[at(i, j)].cost);
            }
            cost[at(i, j)] = best;
        }
    }

    std::vector<WordPiece> reversed;
    std::vector<const Word*> words;
    std::size_t i = e.size();
    std::size_t j = t.size();
    while (i > 0 || j > 0) {
        const Pairing& p = pairs[at(i, j)];
        if (i > 0 && j > 0 && p.kind != Pairing::Kind::none &&
            cost[at(i, j)] == cost[at(i - 1, j - 1)] + p.cost) {
            reversed.push_back(paired(e[i - 1], t[j - 1], p.kind));
            words.push_back(&e[i - 1]);
            --i;
            --j;
        } else if (j > 0 && cost[at(i, j)] == cost[at(i, j - 1)] + unpairedCost) {
            // Taken from the end: a word in place of another reads missing, then extra.
            const bool brokenLine = t[j - 1].text == lineBreak;
            reversed.push_back({brokenLine ? WordMark::lineBreak : WordMark::extra, {}, t[j - 1].text, {}});
            words.push_back(&t[j - 1]);
            --j;
        } else {
            reversed.push_back({WordMark::missing, e[i - 1].text, {}, {}});
            words.push_back(&e[i - 1]);
            --i;
        }
    }
    std::vector<WordPiece> pieces(reversed.rbegin(), reversed.rend());
    markMoved(pieces, {words.rbegin(), words.rend()});
    return pieces;
}

std::optional<WordMark> soleDifference(const std::vector<WordPiece>& marks) {
    std::optional<WordMark> sole;
    for (const WordPiece& piece : marks) {
        if (piece.mark == WordMark::same) {
            continue;
        }
        const bool named = piece.mark == WordMark::caseOnly || piece.mark == WordMark::punctuationOnly ||
                           piece.mark == WordMark::lineBreak;
        if (!named || (sole && *sole != piece.mark)) {
            return std::nullopt;
        }
        sole = piece.mark;
    }
    return sole;
}
