// A dictation sentence on the real sound back end (SDL's dummy driver without a device): a
// chapter recording of about five seconds (synthesised speech as venlorin-record encodes it),
// slowed to 0.75 and played twice with a pause. How long until it is ready to play when it must be
// decoded and stretched, how long a replay of it takes, and how long from the request until the
// mixer mixes its first samples; and the same through the trainer as a dictated question appears.
// Run: cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVENLORIN_BENCH=ON -DVENLORIN_TESTS=OFF
// &&
//      cmake --build build/bench --target sentence_bench && build/bench/bench/sentence_bench
#include "core/text/codec.hpp"
#include "mp3_encoding.hpp"
#include "platform/sound/sound_sdl.hpp"
#include "trainer_on_sound.hpp"
#include "video.h"

#include <QTemporaryDir>
#include <SDL_mixer.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <wav.hpp>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* sentence =
    "Every morning my grandfather walks his old dog along the river before breakfast.";

// The recording, written once into a folder that lasts as long as the program.
const std::filesystem::path& recording() {
    static const QTemporaryDir dir;
    static const std::filesystem::path mp3 = [] {
        const std::filesystem::path wav = dir.path().toStdString() + "/speech.wav";
        const std::filesystem::path path = dir.path().toStdString() + "/split_1.mp3";
        if (SetInitialization() != 1 || StartSynthesis(sentence, wav.c_str(), "intp65", "xiaoyan") != 1) {
            return std::filesystem::path();
        }
        std::ifstream in(wav, std::ios::binary);
        const std::optional<wav::Pcm> speech =
            wav::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        const std::string bytes = speech ? record::encodeMp3(*speech) : std::string();
        std::ofstream(path, std::ios::binary) << bytes;
        return bytes.empty() ? std::filesystem::path() : path;
    }();
    return mp3;
}

const SentencePlay slowTwice{.times = 2, .pauseMs = 800, .pace = 0.75};

bool ready(benchmark::State& state) {
    if (recording().empty()) {
        state.SkipWithError("no recording: the speech library or the encoder failed");
        return false;
    }
    return true;
}

// Plays the sentence, timed, and stops it, untimed; false, the benchmark told, when it did not play.
bool playTimed(benchmark::State& state, SdlSoundService& sound, const SentencePlay& plan) {
    sound.playSentence(recording(), plan);
    state.PauseTiming();
    const bool played = sound.sentencePlaying();
    sound.stopAll();
    state.ResumeTiming();
    if (!played) {
        state.SkipWithError("the sentence did not play");
    }
    return played;
}

// Each time another pause, so that nothing comes from the cache.
void slowedSentenceReady(benchmark::State& state) {
    SdlSoundService sound;
    if (!ready(state)) {
        return;
    }
    int pauseMs = slowTwice.pauseMs;
    for (auto _ : state) {
        if (!playTimed(state, sound, {slowTwice.times, ++pauseMs, slowTwice.pace})) {
            break;
        }
    }
    state.counters["sentence ms"] = static_cast<double>(sound.sentenceMs());
    if (sound.sentenceDecodes() != static_cast<int>(state.iterations())) {
        state.SkipWithError("a sentence came from the cache");
    }
}

void replayFromCache(benchmark::State& state) {
    SdlSoundService sound;
    if (!ready(state)) {
        return;
    }
    sound.playSentence(recording(), slowTwice);
    for (auto _ : state) {
        if (!playTimed(state, sound, slowTwice)) {
            break;
        }
    }
    if (sound.sentenceDecodes() != 1) {
        state.SkipWithError("the replay was decoded again");
    }
}

// When the mixer first mixed a channel after it was armed: effects run on each channel's sound
// just before it is mixed into the device's buffer.
std::atomic<bool> armed{false};
std::atomic<Clock::rep> firstMixed{0};

void noteFirstMix(int, void*, int, void*) {
    if (armed.exchange(false)) {
        firstMixed = Clock::now().time_since_epoch().count();
    }
}

void noteFirstPlayingMix(void*, Uint8*, int) {
    if (Mix_Playing(-1) > 0 && armed.exchange(false)) {
        firstMixed = Clock::now().time_since_epoch().count();
    }
}

// The iteration's time from `request` until the first mixing armed for; false, and the benchmark
// failed, when nothing was mixed within a second.
template <typename Request> bool timeUntilMixed(benchmark::State& state, Request request) {
    armed = true;
    const Clock::time_point requested = Clock::now();
    request();
    const Clock::time_point limit = requested + std::chrono::seconds(1);
    while (armed && Clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (armed.exchange(false)) {
        state.SkipWithError("the sentence was never mixed");
        return false;
    }
    const Clock::time_point mixed{Clock::duration(firstMixed.load())};
    state.SetIterationTime(std::chrono::duration<double>(mixed - requested).count());
    return true;
}

// From playSentence to the first mixing of the sentence, decoding included (pace 1 or 0.75).
void requestToSound(benchmark::State& state) {
    SdlSoundService sound;
    if (!ready(state)) {
        return;
    }
    const double pace = static_cast<double>(state.range(0)) / 100;
    sound.stopAll();
    sound.tone(440, 1); // opens the device
    int pauseMs = 0;
    for (auto _ : state) {
        sound.stopAll();
        // A channel's effects go when it stops playing; idle channels keep them.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            Mix_RegisterEffect(channel, noteFirstMix, nullptr, nullptr);
        }
        if (!timeUntilMixed(state, [&] { sound.playSentence(recording(), {2, ++pauseMs, pace}); })) {
            break;
        }
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            Mix_UnregisterAllEffects(channel);
        }
    }
}

// The trainer dictating a chapter whose questions have that recording: from 下一题 until the mixer
// first mixes the next question's sentence, the trainer's own work (the chapter, the recording
// found, the prompt kept back) included.
void questionToSound(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    // A sentence played to no device is one nobody hears, and the trainer shows its prompt instead:
    // unless told otherwise, the dummy driver is chosen as the device here.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    constexpr int questions = 1000;
    const QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "res" / "section1");
    std::filesystem::create_directories(root / "res" / "section1_Music");
    std::ofstream answers(root / "res" / "section1" / "TXT1.TXT", std::ios::binary);
    std::ofstream prompts(root / "res" / "section1" / "TXT2.TXT", std::ios::binary);
    for (int i = 1; i <= questions; ++i) {
        answers << "Sentence " << i << ".\r\n";
        prompts << "Prompt " << i << ".\r\n";
        std::filesystem::copy_file(recording(),
                                   root / "res" / "section1_Music" / ("split_" + std::to_string(i) + ".mp3"));
    }
    answers.close();
    prompts.close();
    std::ofstream(root / "log.ini", std::ios::binary)
        << "[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=1\r\nskn=0\r\ninput=0\r\ninitialization=false\r\n"
           "dictation=1\r\ndictationplays=2\r\ndictationpause=1\r\n";

    SdlSoundService sound;
    TrainerOnSound dictating(root, sound);
    if (dictating.view.prompt != codec::gbk("（听写）")) {
        state.SkipWithError("the trainer did not start dictating");
        return;
    }
    // The trainer ends the sentence before (and with it that channel's effects), so the first
    // mixing is noted after the whole mix, once a channel plays again.
    Mix_SetPostMix(noteFirstPlayingMix, nullptr);
    for (auto _ : state) {
        sound.stopAll();
        while (Mix_Playing(-1) > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!timeUntilMixed(state, [&] { dictating.trainer.nextQuestion(); })) {
            break;
        }
    }
    Mix_SetPostMix(nullptr, nullptr);
}

BENCHMARK(slowedSentenceReady)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(replayFromCache)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(requestToSound)
    ->Arg(100)
    ->Arg(75)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(questionToSound)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
