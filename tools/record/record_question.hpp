#pragma once
// One question's recording: the sentence spoken into a WAV file, encoded to MP3, put in place.
#include "core/text/text.hpp"
#include "speech_library.hpp"
#include "workers.hpp"

#include <filesystem>
#include <string>

namespace record {

// JobResult::outcome of a question.
enum Outcome : int { recorded = 0, unspeakable, speechUnreadable, notEncoded, notWritten };

struct RecordingSetup {
    const SpeechLibrary* library = nullptr;
    std::string engine;
    std::string voice;
    // The chapter's recordings folder.
    std::filesystem::path music;
    // A private folder for the speech library's WAV files.
    std::filesystem::path scratch;
};

JobResult recordQuestion(const RecordingSetup& setup, int question, const Text& answer);

} // namespace record
