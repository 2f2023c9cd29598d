/*
 * Loads the speech library libvideo.so with dlopen and calls its two entry points:
 * SetInitialization through ready and StartSynthesis through synthesize. open must succeed first.
 * Until then both function pointers are null, and ready and synthesize return false.
 */
#include "speech_library.hpp"

#include <dlfcn.h>
#include <system_error>

namespace record {

// Never closed: the voices live in the library's static memory, which closing would throw away
// with them still allocated (a leak to the leak checker), and the process ends soon after.
SpeechLibrary::~SpeechLibrary() = default;

std::string SpeechLibrary::open(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::string> candidates;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        const std::filesystem::path file = folder / "libvideo.so";
        // Only files that exist are tried by full path; the bare name is added last, so dlopen's
        // own search is the fallback.
        if (std::filesystem::exists(file, error)) {
            candidates.push_back(file.string());
        }
    }
    candidates.emplace_back("libvideo.so");
    std::string problems;
    for (const std::string& candidate : candidates) {
        // RTLD_NOW makes unresolved symbols fail here rather than during synthesis; RTLD_LOCAL
        // keeps the library's symbols out of the global namespace.
        handle_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* why = dlerror();
            // Each refused candidate adds one line, so the final message says why every one
            // failed.
            problems += "\n  " + (why != nullptr ? std::string(why) : candidate);
            continue;
        }
        initialization_ = reinterpret_cast<Initialization>(dlsym(handle_, "SetInitialization"));
        synthesis_ = reinterpret_cast<Synthesis>(dlsym(handle_, "StartSynthesis"));
        if (initialization_ != nullptr && synthesis_ != nullptr) {
            location_ = candidate;
            return {};
        }
        problems += "\n  " + candidate + " lacks SetInitialization or StartSynthesis";
        dlclose(handle_);
        handle_ = nullptr;
        initialization_ = nullptr;
        synthesis_ = nullptr;
    }
    return "cannot open the speech library libvideo.so:" + problems;
}

bool SpeechLibrary::ready() const {
    // Only a return of exactly 1 counts as ready, and the initialization runs on every call.
    return initialization_ != nullptr && initialization_() == 1;
}

bool SpeechLibrary::synthesize(const Text& text, const std::filesystem::path& wav, const std::string& engine,
                               const std::string& voice) const {
    // Any nonzero result of StartSynthesis counts as spoken.
    return synthesis_ != nullptr && synthesis_(text.c_str(), wav.c_str(), engine.c_str(), voice.c_str()) != 0;
}

} // namespace record
