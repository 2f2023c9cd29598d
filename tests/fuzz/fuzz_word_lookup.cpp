// Looking words up on any text: a sentence split into words that stand in it, candidates only for
// words with a letter, forms read from any codes, and the glossary asked only for candidates.
#include "core/glossary/chapter_words.hpp"
#include "require.hpp"
#include "support/word_glossary.hpp"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string codes = input.ConsumeRandomLengthString(64);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QString exchange = QString::fromUtf8(codes.data(), static_cast<qsizetype>(codes.size()));
    const QString sentence = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));

    require(formsOf(exchange).size() <= exchange.count(u':'));
    require(lemmaOf(exchange).size() <= exchange.size());

    WordGlossary glossary;
    for (const QString& word : sentenceWords(sentence)) {
        require(!word.isEmpty() && sentence.contains(word));
        const QStringList candidates = lookupCandidates(word);
        for (const QString& candidate : candidates) {
            require(!candidate.isEmpty());
        }
        const int before = glossary.lookUps;
        const std::optional<LookedUp> found = lookUpWord(glossary, word);
        require(glossary.lookUps - before <= candidates.size() + 1);
        require(!found || candidates.contains(found->entry.word));
    }
    const std::vector<ChapterWord> words = chapterWords(glossary, {sentence, sentence});
    for (const ChapterWord& w : words) {
        require(w.sentences == 2);
    }
    return 0;
}
