// The glossary on the real dictionary the build made: a word looked up again (warm), the first
// look-up of a session (the module loaded and the file opened), and the word list of a chapter of
// 2,000 sentences. Run:
//      cmake --build build/bench --target glossary_bench && build/bench/bench/glossary_bench
#include "core/glossary/chapter_words.hpp"
#include "platform/glossary/lazy_glossary.hpp"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const std::filesystem::path dictionary = VENLORIN_APP_DIR "/ecdict.sqlite";
const QString module = QStringLiteral(VENLORIN_APP_DIR "/venlorin_glossary");

// Words as a learner clicks them: forms, capitals, punctuation, possessives, one unknown.
const QStringList clicked{"went", "Children,", "student.",   "John's",
                          "U.S.", "o'clock",   "well-known", "xyzzy"};

void lookUpAWordAgain(benchmark::State& state) {
    LazyGlossary glossary(module, dictionary);
    if (!glossary.available()) {
        state.SkipWithError("no glossary: build the target glossary first");
        return;
    }
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookUpWord(glossary, clicked[next++ % clicked.size()]));
    }
}
BENCHMARK(lookUpAWordAgain)->Unit(benchmark::kMicrosecond);

void lookUpTheFirstWord(benchmark::State& state) {
    for (auto _ : state) {
        LazyGlossary glossary(module, dictionary);
        if (!lookUpWord(glossary, QStringLiteral("went"))) {
            state.SkipWithError("no glossary: build the target glossary first");
            return;
        }
    }
}
BENCHMARK(lookUpTheFirstWord)->Unit(benchmark::kMillisecond);

// 2,000 sentences: the lesson sentences, each with a number word of its own, so that the list holds
// as many distinct words as a long chapter does.
QStringList longChapter() {
    QFile file(QStringLiteral(VENLORIN_SOURCE_DIR "/bench/lesson_sentences.txt"));
    file.open(QIODevice::ReadOnly);
    const QStringList lessons = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QStringList sentences;
    for (int i = 0; sentences.size() < 2000; ++i) {
        sentences.push_back(lessons[i % lessons.size()] + QStringLiteral(" Word%1 again.").arg(i));
    }
    return sentences;
}

void listAChaptersWords(benchmark::State& state) {
    const QStringList sentences = longChapter();
    LazyGlossary glossary(module, dictionary);
    if (!glossary.available()) {
        state.SkipWithError("no glossary: build the target glossary first");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(chapterWords(glossary, sentences));
    }
}
BENCHMARK(listAChaptersWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
