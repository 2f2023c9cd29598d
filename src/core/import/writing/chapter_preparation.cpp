/*
 * Cleans the parsed pairs and picks the chapter's encoding in three passes: the first cleans,
 * drops empty and repeated pairs and sorts out each pair's other answers; the second tries GBK for
 * every line; the third skips pairs too long and fills either the GBK or the UTF-8 lines. GBK is
 * chosen only when every pair not too long can be written in it.
 */
#include "core/import/writing/chapter_preparation.hpp"

#include "core/import/readers/sentence_text.hpp"
#include "core/import/writing/accepted_alternatives.hpp"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace importing {

namespace {

// Quotes each side so that an empty side stays visible in the skipped entry, e.g. "Hi" | "".
QString shown(const SentencePair& pair) {
    return QStringLiteral("\"%1\" | \"%2\"").arg(pair.english, pair.chinese);
}

struct Encoded {
    std::optional<Text> answer;
    std::optional<Text> prompt;
    std::optional<Text> alternatives;
    bool gbk() const { return answer && prompt && alternatives; }
};

} // namespace

PreparedChapter prepareChapter(const std::vector<SentencePair>& found, const ProgressReport& progress) {
    PreparedChapter chapter;
    std::vector<SentencePair> candidates;
    candidates.reserve(found.size());
    // By candidate: the other answers ALSO.TXT cannot hold, named if the pair is kept.
    std::vector<QStringList> unwritable;
    QHash<QString, SourceLine> seen;
    seen.reserve(static_cast<qsizetype>(found.size()));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SentencePair pair{cleanSentence(found[i].english), cleanSentence(found[i].chinese), found[i].source};
        if (pair.english.isEmpty() || pair.chinese.isEmpty()) {
            chapter.skipped.push_back({pair.source, SkipReason::emptySide, shown(pair)});
            continue;
        }
        // A line break cannot be in either side now: it keeps the two apart.
        const QString key = pair.english + u'\n' + pair.chinese;
        // A repeat is judged after cleaning, so two lines that differ only in what cleaning
        // removes count as duplicates; the entry points at the first one's source.
        if (const auto earlier = seen.constFind(key); earlier != seen.cend()) {
            chapter.skipped.push_back({pair.source, SkipReason::duplicate, shown(pair), *earlier});
            continue;
        }
        seen.insert(key, pair.source);
        CleanAlternatives alternatives = cleanAlternatives(found[i].also, pair.english);
        pair.also = std::move(alternatives.kept);
        unwritable.push_back(std::move(alternatives.unwritable));
        candidates.push_back(std::move(pair));
        // The first pass reports from 0 to 0.5 every 4096 pairs: with 10000 pairs it reports about
        // 0.205 at i = 4095 and 0.41 at i = 8191.
        if (progress && i % 4096 == 4095) {
            progress(0.5 * static_cast<double>(i) / static_cast<double>(found.size()));
        }
    }

    std::vector<Encoded> encoded(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        encoded[i] = {gbkLine(candidates[i].english), gbkLine(candidates[i].chinese),
                      gbkLine(candidates[i].also.join(alternativesSeparatorText))};
        if (progress && i % 4096 == 4095) {
            progress(0.5 + 0.5 * static_cast<double>(i) / static_cast<double>(candidates.size()));
        }
    }
    const auto fits = [](const std::string& english) { return english.size() <= longestAnswerBytes; };
    // GBK takes no more bytes than UTF-8 for any character it has, so a pair that fits in UTF-8
    // fits in GBK too: the pairs too long either way are left out before GBK is chosen.
    std::vector<bool> tooLong(candidates.size());
    bool allGbk = true;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // A pair GBK can hold is measured in its GBK bytes, any other in its UTF-8 bytes, the
        // encoding it would have to use.
        tooLong[i] =
            encoded[i].gbk() ? !fits(*encoded[i].answer) : !fits(utf8Line(candidates[i].english).bytes());
        // A pair too long is skipped whatever the encoding, so it never forces UTF-8 on the rest.
        allGbk = allGbk && (tooLong[i] || encoded[i].gbk());
    }
    FileLines<Text> gbk;
    FileLines<Utf8Text> utf8;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        SentencePair& pair = candidates[i];
        if (allGbk) {
            if (tooLong[i]) {
                chapter.skipped.push_back({pair.source, SkipReason::tooLong, shown(pair)});
                continue;
            }
            gbk.answers.push_back(std::move(*encoded[i].answer));
            gbk.prompts.push_back(std::move(*encoded[i].prompt));
            gbk.alternatives.push_back(std::move(*encoded[i].alternatives));
        } else {
            // In UTF-8 even pairs GBK could hold are measured again: a character of two GBK bytes
            // takes three in UTF-8, so a side that fitted in GBK may be too long here.
            Utf8Text answer = utf8Line(pair.english);
            if (!fits(answer.bytes())) {
                chapter.skipped.push_back({pair.source, SkipReason::tooLong, shown(pair)});
                continue;
            }
            if (!chapter.needsUtf8 && !encoded[i].gbk()) {
                chapter.needsUtf8 = pair.source;
            }
            utf8.answers.push_back(std::move(answer));
            utf8.prompts.push_back(utf8Line(pair.chinese));
            utf8.alternatives.push_back(utf8Line(pair.also.join(alternativesSeparatorText)));
        }
        // Other answers ALSO.TXT cannot hold are reported only for pairs actually kept, each as an
        // entry of its own.
        for (QString& alternative : unwritable[i]) {
            chapter.skipped.push_back(
                {pair.source, SkipReason::separatorInAlternative, std::move(alternative)});
        }
        chapter.pairs.push_back(std::move(pair));
    }
    chapter.lines = allGbk ? ChapterLines(std::move(gbk)) : ChapterLines(std::move(utf8));
    // Skips are added in separate passes, so they are put back in file and line order; the stable
    // sort keeps a pair's several entries in the order they were added.
    std::stable_sort(chapter.skipped.begin(), chapter.skipped.end(), [](const Skipped& a, const Skipped& b) {
        return std::make_tuple(a.source.file, a.source.line) < std::make_tuple(b.source.file, b.source.line);
    });
    if (progress) {
        progress(1.0);
    }
    return chapter;
}

bool sidesLookSwapped(const std::vector<SentencePair>& pairs) {
    const auto swapped = std::count_if(pairs.begin(), pairs.end(), [](const SentencePair& pair) {
        return hasChinese(pair.english) && !hasChinese(pair.chinese);
    });
    // Strictly more than half: 3 of 5 swapped gives 6 > 5, true, but 2 of 4 gives 4 > 4, false; an
    // empty list is never taken as swapped.
    return 2 * static_cast<std::size_t>(swapped) > pairs.size();
}

} // namespace importing
