// Reading the sentence just spoken once more: from the handler of "朗 读" to the playback of the
// cached synthesis under way, on the real sound back end (SDL's dummy driver without a device).
// Run: cmake -S . -B build/bench -G Ninja -DVENLORIN_BENCH=ON -DVENLORIN_TESTS=OFF &&
//      cmake --build build/bench --target read_aloud_bench && build/bench/bench/read_aloud_bench
#include "platform/sound/sound_formats.hpp"
#include "platform/sound/sound_sdl.hpp"
#include "trainer_on_sound.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void write(const QTemporaryDir& dir, const char* relative, const QByteArray& bytes) {
    QDir(dir.path()).mkpath(QFileInfo(dir.path() + "/" + relative).path());
    QFile file(dir.path() + "/" + relative);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void cacheReplay(benchmark::State& state) {
    QTemporaryDir dir;
    write(dir, "log.ini",
          "[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=0\r\nskn=0\r\ninput=0\r\ninitialization=false\r\nvideo="
          "true\r\n");
    write(dir, "res/section1/TXT1.TXT", "Nice to meet you, my name is Li Ming.\r\n");
    write(dir, "res/section1/TXT2.TXT", "x\r\n");
    // The synthesis a first reading left: a two-second sentence.
    const sound_formats::Bytes wav = sound_formats::sineWav(440, 2000, 16000);
    write(dir, "voice_synthesis/tem.wav",
          QByteArray(reinterpret_cast<const char*>(wav.data()), static_cast<qsizetype>(wav.size())));

    SdlSoundService sound;
    TrainerOnSound reading(dir.path().toStdString(), sound);
    Trainer& trainer = reading.trainer;
    trainer.readAloud();
    sound.stopAll();
    bool playing = true;
    for (auto _ : state) {
        trainer.readAloud();
        state.PauseTiming();
        playing = playing && sound.wavsPlaying() == 1;
        sound.stopAll();
        state.ResumeTiming();
    }
    if (reading.fakes.speech.syntheses.size() != 1 || !playing) {
        state.SkipWithError("the replay did not come from the cache");
    }
}

BENCHMARK(cacheReplay)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
