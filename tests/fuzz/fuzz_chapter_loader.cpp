// A chapter of any bytes opened and loaded to its end, then learnt: no crash, no hang, nothing read
// outside what loaded.
#include "core/trainer/trainer.hpp"
#include "require.hpp"
#include "support/fakes.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

QTemporaryDir* folder = nullptr;
InstallFolder* installed = nullptr;

// The trainer on a fake window, made anew for each input; it lets the chapter go when it ends.
struct Session {
    FakeServices fakes;
    FakeView view;
    PreferencesStore preferences{installed->locate("\\log.ini")};
    Skins skins{*installed, fakes.skins};
    Hotkeys hotkeys{fakes.hotkeys};
    Trainer trainer{view, fakes.services(), *installed, {preferences, skins, hotkeys}};
};

void writeFile(const char* relative, const std::string& bytes) {
    QFile f(folder->path() + "/" + relative);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    (void)argv;
    folder = new QTemporaryDir;
    QDir(folder->path()).mkpath("res/section1");
    writeFile("log.ini",
              "[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=0\r\nskn=0\r\ninput=1\r\ninitialization=false\r\n");
    installed = new InstallFolder(folder->path().toStdString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string prompts = input.ConsumeRandomLengthString(512);
    const std::string answers = input.ConsumeRemainingBytesAsString();
    writeFile("res/section1/TXT1.TXT", answers);
    writeFile("res/section1/TXT2.TXT", prompts);
    {
        Chapter chapter(*installed);
        require(chapter.open("1") == Chapter::Opening::opened);
        // Every line costs at least one byte, so the chapter is exhausted within size + 1 requests.
        std::size_t requests = 0;
        while (chapter.requestNextPair() != PairRequest::exhausted) {
            require(++requests <= answers.size() + 1);
        }
        require(chapter.loadedCount() <= chapter.questionCount() + 1 + static_cast<int>(size));
        for (int question = 0; question <= chapter.loadedCount() + 1; ++question) {
            (void)chapter.pair(question);
        }
    }
    // The trainer's navigation on the same files stays inside what loaded.
    Session session;
    Trainer& trainer = session.trainer;
    trainer.startUp();
    require(session.fakes.end.ended == 0);
    trainer.resumeStoredPosition();
    trainer.nextQuestion();
    trainer.previousQuestion();
    trainer.goToQuestion(session.view.listLength);
    trainer.toggleAnswer();
    trainer.takeWord(1);
    trainer.submitAnswer(session.view.answer + "x");
    trainer.restoreWordGrid(session.view.answer);
    return 0;
}
