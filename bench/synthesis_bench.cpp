// How fast the speech library renders a lesson sentence, as a real-time factor: the time a rendering
// takes (into its WAV file) over the length of the speech it gives. Medians of 10 repetitions.
// Run: cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVENLORIN_BENCH=ON &&
//      cmake --build build/rel --target synthesis_bench && build/rel/bench/synthesis_bench
#include "video.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 12 and 30 words.
constexpr const char* twelveWords = "My sister and I walk to the little school near the river.";
constexpr const char* thirtyWords =
    "On Saturday we took the train to the seaside, where we walked along the beach, ate fish for lunch "
    "and watched the boats come in before the sun went down.";

// The speech a WAV file holds, from its header: 16-bit samples, one channel.
double wavSeconds(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || info.st_size <= 44)
        return 0;
    return double(info.st_size - 44) / 2 / 16000;
}

void render(benchmark::State& state, const char* text, const char* voice) {
    char folder[] = "/tmp/venlorin-synthesis-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr || SetInitialization() != 1) {
        state.SkipWithError("no speech library");
        return;
    }
    const std::string wav = std::string(folder) + "/voice_synthesis/tem.wav";
    double audio = 0;
    for (auto _ : state) {
        if (StartSynthesis(text, wav.c_str(), "intp65", voice) != 1) {
            state.SkipWithError("synthesis failed");
            break;
        }
        audio += wavSeconds(wav);
    }
    // Seconds of work per second of speech.
    state.counters["rtf"] =
        benchmark::Counter(audio, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["speech_s"] = audio / double(state.iterations());
    std::remove(wav.c_str());
    rmdir((std::string(folder) + "/voice_synthesis").c_str());
    rmdir(folder);
}

void configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(10)
        ->ReportAggregatesOnly(true)
        ->Iterations(5);
}

} // namespace

BENCHMARK_CAPTURE(render, words12_xiaoyan, twelveWords, "xiaoyan")->Apply(configure);
BENCHMARK_CAPTURE(render, words12_xiaoyu, twelveWords, "xiaoyu")->Apply(configure);
BENCHMARK_CAPTURE(render, words12_vixq, twelveWords, "vixq")->Apply(configure);
BENCHMARK_CAPTURE(render, words30_xiaoyan, thirtyWords, "xiaoyan")->Apply(configure);
BENCHMARK_CAPTURE(render, words30_xiaoyu, thirtyWords, "xiaoyu")->Apply(configure);
BENCHMARK_CAPTURE(render, words30_vixq, thirtyWords, "vixq")->Apply(configure);

BENCHMARK_MAIN();
