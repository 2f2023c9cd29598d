/*
 * Ends the program after pending events are processed, the position is stored when the learner
 * wants it remembered, and the record is closed.
 */
#include "core/trainer/leaving.hpp"

Leaving::Leaving(PreferencesStore& preferences, const ChapterSession& chapter, Recorder& recorder,
                 EventPumpService& events, ProgramEndService& end)
    : preferences_(preferences), chapter_(chapter), recorder_(recorder), events_(events), end_(end) {}

void Leaving::leave() {
    events_.processPendingEvents();
    if (const auto position = chapter_.positionToStore();
        position && preferences_.inEffect().rememberPosition) {
        // The chapter and the question are stored only as a pair, and only when the session has a
        // position to store.
        preferences_.store(Setting::chapter, position->first);
        preferences_.store(Setting::question, position->second);
    }
    recorder_.close();
    end_.endProgram();
}
