#pragma once
#include "core/text/text.hpp"

#include <filesystem>

// The speech-synthesis library, opened on its first use. Texts cross as GBK; the WAV path is the
// file system's own, so that any installation folder works.
class SpeechLibrary {
public:
    virtual ~SpeechLibrary() = default;
    // Opens the library once; empty when it and all its functions are there, else a message saying
    // which is missing.
    virtual Text load() = 0;
    // 1 when the voices are ready.
    virtual int setInitialization() = 0;
    // 0 on failure; otherwise the WAV file is complete.
    virtual int startSynthesis(const Text& text, const std::filesystem::path& wav, const Text& engine,
                               const Text& voice) = 0;
    // As startSynthesis, the voice speaking at `pace` times its own speed (0.5 to 1).
    virtual int startSynthesisAtPace(const Text& text, const std::filesystem::path& wav, const Text& engine,
                                     const Text& voice, double pace) = 0;
};
