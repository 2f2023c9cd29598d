// Opening (counting) a very large chapter and resuming deep inside it; opening and loading the same
// chapter written in GBK (chapter 1), in UTF-8 with its mark (chapter 2) and without (chapter 3).
// Run: cmake -S . -B build/bench -G Ninja -DVENLORIN_BENCH=ON -DVENLORIN_TESTS=OFF &&
//      cmake --build build/bench --target chapter_bench && build/bench/bench/chapter_bench
#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"
#include "support/fakes.hpp"
#include "ui/main_window.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Each section gets this many answer lines and this many prompt lines; resumeAt also uses it as
// the last question.
constexpr int pairs = 200000;

// Builds a temporary install folder with three sections holding the same pairs in different
// encodings, plus log.ini; answerBytes is the size of the answer text without any mark, and the
// rate figures are based on it.
struct LargeChapter {
    QTemporaryDir dir;
    std::int64_t answerBytes = 0;

    LargeChapter() {
        QDir(dir.path()).mkpath("res/section1");
        QDir(dir.path()).mkpath("res/section2");
        QDir(dir.path()).mkpath("res/section3");
        QByteArray answers;
        QByteArray prompts;
        for (int i = 1; i <= pairs; ++i) {
            answers += QByteArray("Sentence number ") + QByteArray::number(i) +
                       " is written here for the benchmark run.\r\n";
            // The Chinese parts go through codec::gbk, so section 1's prompts are GBK bytes;
            // sections 2 and 3 get them converted back to UTF-8.
            prompts += QByteArray::fromStdString(codec::gbk("第")) + QByteArray::number(i) +
                       QByteArray::fromStdString(codec::gbk("句：这是一个用于基准测试的句子。")) + "\r\n";
        }
        answerBytes = answers.size();
        write("res/section1/TXT1.TXT", answers);
        write("res/section1/TXT2.TXT", prompts);
        // The UTF-8 byte order mark, put in front of section 2's files only.
        const QByteArray mark("\xEF\xBB\xBF");
        const QByteArray utf8Prompts = codec::toUnicode(prompts.toStdString()).toUtf8();
        write("res/section2/TXT1.TXT", mark + answers);
        write("res/section2/TXT2.TXT", mark + utf8Prompts);
        write("res/section3/TXT1.TXT", answers);
        write("res/section3/TXT2.TXT", utf8Prompts);
        // PreferencesStore in Session reads this file through folder.locate, so it must exist
        // before session() is first called.
        write("log.ini",
              "[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=0\r\nskn=0\r\ninput=0\r\ninitialization=false\r\n");
    }
    void write(const char* relative, const QByteArray& bytes) const {
        QFile f(dir.path() + "/" + relative);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

LargeChapter& chapter() {
    // Function-local static: made on first use and shared by every benchmark, so the files are
    // written once and the folder lives until the program ends.
    static LargeChapter c;
    return c;
}

// The trainer on the real main window; message boxes, sound and the end are stand-ins.
struct Session {
    // Members are initialized in declaration order; folder must come before preferences and skins,
    // and trainer last, since it takes references to all of them.
    FakeServices fakes;
    InstallFolder folder{chapter().dir.path().toStdString()};
    PreferencesStore preferences{folder.locate("\\log.ini")};
    Skins skins{folder, fakes.skins};
    Hotkeys hotkeys{fakes.hotkeys};
    // Needs the QApplication that main makes before any benchmark runs.
    MainWindow window;
    Trainer trainer{window, fakes.services(), folder, {preferences, skins, hotkeys}};
};

Session& session() {
    static Session s;
    return s;
}

// Chapter 1 in GBK, chapters 2 and 3 the same in UTF-8.
void openChapterCounting(benchmark::State& state) {
    Chapter counted(session().folder);
    const Text number = text::numberToText(state.range(0));
    for (auto _ : state) {
        counted.open(number);
        // Closing is left out of the timing, so only open() and its counting are measured.
        state.PauseTiming();
        counted.close();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * chapter().answerBytes);
    state.counters["questions"] = pairs;
}

// Every pair loaded, as resuming at the last question does.
void loadEveryPair(benchmark::State& state) {
    Chapter loaded(session().folder);
    const Text number = text::numberToText(state.range(0));
    for (auto _ : state) {
        loaded.open(number);
        // loadNextPair returns false after the last pair, so the body is empty.
        while (loaded.loadNextPair()) {
        }
        state.PauseTiming();
        loaded.close();
        state.ResumeTiming();
    }
    state.counters["questions"] = pairs;
}

void resumeAt(benchmark::State& state) {
    Trainer& trainer = session().trainer;
    for (auto _ : state) {
        state.PauseTiming();
        // Chapter 1 is the GBK one; startUp runs untimed, so only the resume from the stored
        // position is measured.
        session().preferences.store(Setting::chapter, Text("1"));
        session().preferences.store(Setting::question, static_cast<int>(state.range(0)));
        trainer.startUp();
        state.ResumeTiming();
        trainer.resumeStoredPosition();
    }
    // Counts only the answers read up to the resumed question: at 100000 of 200000, half of
    // answerBytes.
    state.SetBytesProcessed(state.iterations() * chapter().answerBytes * state.range(0) / pairs);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB.
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(openChapterCounting)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(loadEveryPair)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(resumeAt)->Arg(100000)->Arg(pairs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is made, so the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
