#include "core/answering/answer_marks.hpp"

#include <QChar>
#include <QRegularExpression>
#include <algorithm>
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

std::vector<Word> wordsOf(const QString& sentence, LetterCase letterCase) {
    std::vector<Word> words;
    // The full-width space of Chinese input divides words as well.
    for (const QString& text :
         sentence.split(QRegularExpression(QStringLiteral("[\\s\\x{3000}]+")), Qt::SkipEmptyParts)) {
        Word w{text, lettersOf(text), {}, {}, {}};
        w.key = foldedAll(w.letters, letterCase);
        w.bare = withoutPunctuation(w.key);
        w.caseless = foldedAll(w.key, LetterCase::ignored);
        words.push_back(std::move(w));
    }
    return words;
}

// Levenshtein distance with two rows.
int distance(const Letters& a, const Letters& b) {
    std::vector<int> previous(b.size() + 1);
    std::vector<int> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = static_cast<int>(j);
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            current[j] =
                std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1])});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

struct Pairing {
    // none: the two words may not pair up.
    enum class Kind { none, same, caseOnly, punctuationOnly, misspelt } kind = Kind::none;
    int cost = 0;
};

constexpr int unpairedCost = 15;

Pairing pairing(const Word& expected, const Word& typed) {
    using Kind = Pairing::Kind;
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
    // A capital typed small leaves the word recognisable even when case counts.
    const int apart = distance(expected.caseless, typed.caseless);
    const auto longer = static_cast<int>(std::max(expected.key.size(), typed.key.size()));
    if (apart * 3 <= longer) {
        return {Kind::misspelt, 10 + std::min(apart, 9)};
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
        return {WordMark::punctuationOnly, expected.text, typed.text, {}};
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
    const std::vector<Word> e = wordsOf(expected, letterCase);
    const std::vector<Word> t = wordsOf(typed, letterCase);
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
            reversed.push_back({WordMark::extra, {}, t[j - 1].text, {}});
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
