#include "core/trainer/trainer.hpp"

void Trainer::saveAndExit() {
    services_.events.processPendingEvents();
    const AppState& s = state_;
    // Closed before any question was resumed: the stored position is still the learner's.
    if (s.rememberPosition == 1 && s.positionResumed) {
        settings_.writeSetting("loginfo", "section", s.chapterNo);
        settings_.writeSetting("loginfo", "topic", text::numberToText(s.currentIndex));
    }
    endProgram();
}
