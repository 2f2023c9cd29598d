#pragma once
// Reading a sentence aloud: the chapter's recording of it, or the speech library's rendering, which
// is kept so that the sentence just spoken is replayed without rendering it again. Dictation plays
// a sentence by a plan (how often, the pauses, the pace).
#include "core/installation/install_folder.hpp"
#include "core/services/program_services.hpp"
#include "core/services/sound_service.hpp"
#include "core/services/speech_library.hpp"
#include "core/services/status_line.hpp"

#include <optional>

class ReadAloud {
public:
    ReadAloud(InstallFolder folder, SoundService& sound, SpeechLibrary& speech, EventPumpService& events,
              StatusLine& status);

    // Plays the recording of question `question` of chapter `chapterNo`, once or as `plan` says, or
    // says why there is none. True when it plays (by plan: when it can be heard).
    bool playRecording(const Text& chapterNo, int question, const std::optional<SentencePlay>& plan = {});

    struct Spoken {
        bool played = false;
        // The library's own problem when it cannot be opened at all, which the program cannot go
        // on without.
        std::optional<Text> fatal;
    };
    // Renders `text` with the voice given and plays it, once or as `plan` says; a plan slower than
    // 1 has the voice itself speak slower. `text` is a copy of its own: events handled while it is
    // spoken may replace what it came from.
    Spoken speak(Text text, const Text& engine, const Text& voice,
                 const std::optional<SentencePlay>& plan = {});

private:
    // False when a sentence played by plan cannot be heard.
    bool play(const std::filesystem::path& sound, const std::optional<SentencePlay>& plan, bool mp3);

    InstallFolder folder_;
    SoundService& sound_;
    SpeechLibrary& speech_;
    EventPumpService& events_;
    StatusLine& status_;
    // The text last rendered into each synthesis output, exactly as it was passed, and its pace.
    struct Rendered {
        Text text;
        double pace = 1.0;
    };
    Rendered lastSpoken_;
    Rendered lastSlow_;
};
