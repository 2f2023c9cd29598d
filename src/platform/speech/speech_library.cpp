/*
 * Loads the speech synthesis library "video" lazily and only once, then forwards calls to three
 * functions resolved from it. load() first tries the program folder, then the bare name, which the
 * system's library search resolves. Its outcome is kept and returned again on every later call: a
 * GBK message for the first problem met, or problem_ left as it was when all three functions
 * resolved. The start and initialization calls return 0 when their function was not resolved, so
 * they can be called even after a failed load.
 */
#include "platform/speech/speech_library.hpp"

#include "core/text/codec.hpp"

LoadedSpeechLibrary::LoadedSpeechLibrary(QString programFolder) : programFolder_(std::move(programFolder)) {}

Text LoadedSpeechLibrary::load() {
    // A load that failed is not retried; the same message comes back.
    if (tried_) {
        return problem_;
    }
    tried_ = true;
    library_.setFileName(programFolder_ + QStringLiteral("/video"));
    if (!library_.load()) {
        library_.setFileName(QStringLiteral("video"));
    }
    // isLoaded() is true when the program-folder attempt succeeded; otherwise the bare name gets
    // its one try.
    if (!library_.isLoaded() && !library_.load()) {
        problem_ = codec::gbk("无法加载语音合成库 video：") + codec::fromUnicode(library_.errorString());
        return problem_;
    }
    initialization_ = reinterpret_cast<Initialization>(library_.resolve("SetInitialization"));
    synthesis_ = reinterpret_cast<Synthesis>(library_.resolve("StartSynthesis"));
    synthesisAtPace_ = reinterpret_cast<SynthesisAtPace>(library_.resolve("StartSynthesisAtPace"));
    // The first function that did not resolve is named in the message, along with the library's
    // file name.
    for (const auto& [found, name] : {std::pair{initialization_ != nullptr, "SetInitialization"},
                                      std::pair{synthesis_ != nullptr, "StartSynthesis"},
                                      std::pair{synthesisAtPace_ != nullptr, "StartSynthesisAtPace"}}) {
        if (!found) {
            problem_ = codec::gbk("语音合成库中没有函数 ") + name + codec::gbk("：") +
                       codec::fromUnicode(library_.fileName());
            return problem_;
        }
    }
    return problem_;
}

int LoadedSpeechLibrary::setInitialization() {
    // Returns 0 without calling when the function was never resolved.
    return initialization_ != nullptr ? initialization_() : 0;
}

int LoadedSpeechLibrary::startSynthesisAtPace(const Text& text, const std::filesystem::path& wav,
                                              const Text& engine, const Text& voice, double pace) {
    return synthesisAtPace_ != nullptr
               ? synthesisAtPace_(text.c_str(), wav.c_str(), engine.c_str(), voice.c_str(), pace)
               : 0;
}

int LoadedSpeechLibrary::startSynthesis(const Text& text, const std::filesystem::path& wav,
                                        const Text& engine, const Text& voice) {
    return synthesis_ != nullptr ? synthesis_(text.c_str(), wav.c_str(), engine.c_str(), voice.c_str()) : 0;
}
