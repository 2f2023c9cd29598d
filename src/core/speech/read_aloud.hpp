#pragma once
// Reading a sentence aloud: the chapter's recording of it, or the speech library's rendering, which
// is kept so that the sentence just spoken is replayed without rendering it again.
#include "core/files/install_folder.hpp"
#include "core/services/services.hpp"
#include "core/services/status_line.hpp"

#include <optional>

class ReadAloud {
public:
    ReadAloud(InstallFolder folder, SoundService& sound, SpeechLibrary& speech, EventPumpService& events,
              StatusLine& status);

    // Plays the recording of question `question` of chapter `chapterNo`, or says why there is none.
    void playRecording(const Text& chapterNo, int question);
    // Renders `text` with the voice given and plays it. The library's own problem when it cannot be
    // opened at all, which the program cannot go on without. `text` is a copy of its own: events
    // handled while it is spoken may replace what it came from.
    std::optional<Text> speak(Text text, const Text& engine, const Text& voice);

private:
    InstallFolder folder_;
    SoundService& sound_;
    SpeechLibrary& speech_;
    EventPumpService& events_;
    StatusLine& status_;
    // The text last rendered into the synthesis output, exactly as it was passed.
    Text lastSpoken_;
};
