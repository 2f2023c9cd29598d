// Marking a wrong answer of sixty words with twenty-one faults, as 显示答案 does after a wrong
// submission. Run: cmake --build build/bench --target answer_marks_bench &&
//      build/bench/bench/answer_marks_bench
#include "core/answering/answer_marks.hpp"
#include "support/long_answer.hpp"

#include <benchmark/benchmark.h>

namespace {

void markALongAnswer(benchmark::State& state) {
    const LongAnswer answer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(markAnswer(answer.typed, answer.expected, LetterCase::ignored));
    }
}
BENCHMARK(markALongAnswer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
