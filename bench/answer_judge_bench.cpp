// Judging a sixty-word answer with every lenient rule switched on, as a submission does: wrong
// against the sentence and three alternatives, and right only through a contraction. Run:
//      cmake --build build/bench --target answer_judge_bench && build/bench/bench/answer_judge_bench
#include "core/answering/answer_judge.hpp"
#include "support/long_answer.hpp"

#include <benchmark/benchmark.h>

namespace {

LenientProfile everyRule() {
    LenientProfile profile;
    for (const LenientRule rule : lenientRules) {
        profile = profile.with(rule, true);
    }
    return profile;
}

// The sentence first, then three alternatives that each differ from it in a few words.
QStringList acceptedForms(const QString& sentence) {
    QString second = sentence;
    second.replace(QStringLiteral("slowly"), QStringLiteral("quietly"));
    QString third = sentence;
    third.replace(QStringLiteral("children laughed"), QStringLiteral("kids were laughing"));
    QString fourth = sentence;
    fourth.replace(QStringLiteral("yesterday morning"), QStringLiteral("early one morning"));
    return {sentence, second, third, fourth};
}

void judgeAWrongAnswer(benchmark::State& state) {
    const LongAnswer answer;
    const QStringList accepted = acceptedForms(answer.expected);
    const LenientProfile profile = everyRule();
    for (auto _ : state) {
        benchmark::DoNotOptimize(judgeAnswer(answer.typed, accepted, LetterCase::ignored, profile));
    }
}
BENCHMARK(judgeAWrongAnswer)->Unit(benchmark::kMicrosecond);

void judgeAnAnswerRightThroughAContraction(benchmark::State& state) {
    const LongAnswer answer;
    QString sentence = answer.expected;
    sentence.replace(QStringLiteral("nothing seemed"), QStringLiteral("nothing didn't seem"));
    QString typed = sentence;
    typed.replace(QStringLiteral("didn't"), QStringLiteral("did not"));
    const QStringList accepted = acceptedForms(sentence);
    const LenientProfile profile = everyRule();
    if (!judgeAnswer(typed, accepted, LetterCase::ignored, profile).right) {
        state.SkipWithError("the answer should be right");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(judgeAnswer(typed, accepted, LetterCase::ignored, profile));
    }
}
BENCHMARK(judgeAnAnswerRightThroughAContraction)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
