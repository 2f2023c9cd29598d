#pragma once
// Leaving the program: what the learner did is kept (the position when asked for, the record's
// last answers) before the program ends. The learner leaves by the menu or the close box; the
// program leaves when it cannot go on.
#include "core/record/recorder.hpp"
#include "core/services/program_services.hpp"
#include "core/settings/preferences_store.hpp"
#include "core/study/chapter_session.hpp"

class Leaving {
public:
    Leaving(PreferencesStore& preferences, const ChapterSession& chapter, Recorder& recorder,
            EventPumpService& events, ProgramEndService& end);

    void leave();

private:
    PreferencesStore& preferences_;
    const ChapterSession& chapter_;
    Recorder& recorder_;
    EventPumpService& events_;
    ProgramEndService& end_;
};
