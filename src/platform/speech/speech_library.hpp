#pragma once
// The speech-synthesis library `video`, opened on its first use from the program's folder, else
// by the system's search.
#include "core/services/speech_library.hpp"

#include <QLibrary>
#include <QString>
#include <video.h>

class LoadedSpeechLibrary final : public SpeechLibrary {
public:
    explicit LoadedSpeechLibrary(QString programFolder);

    Text load() override;
    int setInitialization() override;
    int startSynthesis(const Text& text, const std::filesystem::path& wav, const Text& engine,
                       const Text& voice) override;
    int startSynthesisAtPace(const Text& text, const std::filesystem::path& wav, const Text& engine,
                             const Text& voice, double pace) override;

private:
    // Spelt by the library's own header, so that a change there cannot go unnoticed here.
    using Initialization = decltype(&SetInitialization);
    using Synthesis = decltype(&StartSynthesis);
    using SynthesisAtPace = decltype(&StartSynthesisAtPace);

    QString programFolder_;
    bool tried_ = false;
    Text problem_;
    QLibrary library_;
    Initialization initialization_ = nullptr;
    Synthesis synthesis_ = nullptr;
    SynthesisAtPace synthesisAtPace_ = nullptr;
};
