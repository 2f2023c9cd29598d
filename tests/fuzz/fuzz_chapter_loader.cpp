// A chapter of any bytes opened and loaded to its end: no crash, no hang, and the two
// question lists always of one length.
#include "core/trainer/trainer.hpp"
#include "support/fakes.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

QTemporaryDir* folder = nullptr;
FakeServices* fakes = nullptr;
FakeView* view = nullptr;
SettingsFile* settings = nullptr;
Trainer* trainer = nullptr;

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
    writeFile("res/section1/TXT1.TXT", "a\r\n");
    writeFile("res/section1/TXT2.TXT", "b\r\n");
    const InstallFolder installed(folder->path().toStdString());
    fakes = new FakeServices;
    view = new FakeView;
    settings = new SettingsFile(installed.locate("\\log.ini"));
    trainer = new Trainer(*view, fakes->services(), installed, *settings);
    trainer->startUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string prompts = input.ConsumeRandomLengthString(512);
    const std::string answers = input.ConsumeRemainingBytesAsString();

    trainer->closeChapter();
    writeFile("res/section1/TXT1.TXT", answers);
    writeFile("res/section1/TXT2.TXT", prompts);

    trainer->openChapter("1");
    const AppState& s = trainer->state();
    require(s.answerFile > 0 && s.questionFile > 0);
    // Every line costs at least one byte, so the chapter is exhausted within size + 1 requests.
    std::size_t requests = 0;
    while (trainer->requestNextPair() != PairRequest::exhausted) {
        require(s.answers.size() == s.questions.size());
        require(++requests <= answers.size() + 1);
    }
    require(s.answers.size() == s.questions.size());
    require(static_cast<int>(s.answers.size()) <= view->listLength + 1 + static_cast<int>(size));
    // The navigation stays inside the lists, whatever loaded.
    trainer->showQuestion();
    trainer->nextQuestion();
    trainer->previousQuestion();
    trainer->goToQuestion();
    trainer->toggleAnswer();
    trainer->submitAnswer();
    require(s.currentIndex >= 0 && s.currentIndex <= static_cast<int>(s.answers.size()));
    return 0;
}
