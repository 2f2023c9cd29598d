#pragma once
// The installation's speech library, opened the way the trainer opens it, so a recording sounds
// like the trainer's own reading with that installation.
#include "core/text/text.hpp"

#include <filesystem>
#include <string>
#include <vector>
#include <video.h>

namespace record {

class SpeechLibrary {
public:
    SpeechLibrary() = default;
    ~SpeechLibrary();
    SpeechLibrary(const SpeechLibrary&) = delete;
    SpeechLibrary& operator=(const SpeechLibrary&) = delete;

    // Tries libvideo.so in each folder in turn, then the system's search. Empty on success, else
    // what went wrong.
    std::string open(const std::vector<std::filesystem::path>& folders);
    // Where it was found.
    const std::string& location() const { return location_; }
    // The library's own readiness check: its voices are there.
    bool ready() const;
    bool synthesize(const Text& text, const std::filesystem::path& wav, const std::string& engine,
                    const std::string& voice) const;

private:
    // Spelt by the library's own header, so that a change there cannot go unnoticed here.
    using Initialization = decltype(&SetInitialization);
    using Synthesis = decltype(&StartSynthesis);

    void* handle_ = nullptr;
    std::string location_;
    Initialization initialization_ = nullptr;
    Synthesis synthesis_ = nullptr;
};

} // namespace record
