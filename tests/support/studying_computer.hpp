#pragma once
// One of the learner's computers, for syncing tests: its own installation, record and clock, and
// the trainer's recorder keeping what it answers.
#include "core/record/recorder.hpp"
#include "core/sync/study_sync.hpp"
#include "support/fakes.hpp"
#include "support/memory_record.hpp"
#include "support/temp_dir.hpp"

#include <chrono>
#include <gtest/gtest.h>

struct StudyingComputer {
    // One visit to question `question`, two seconds on, its first submission graded.
    void answer(const char* sentence, int question, bool correct, bool revealed = false) {
        recorder.questionShown(QuestionVisited{"1", question, sentence, "提示", false, false});
        if (revealed) {
            recorder.answerRevealed();
        }
        clock.time += std::chrono::seconds(2);
        ASSERT_TRUE(recorder.keepSubmission(correct ? sentence : "wrong", correct));
    }

    TempDir home;
    InstallFolder installation{home.path()};
    MemoryRecord record;
    FakeClock clock;
    StudySync sync{record, clock, installation};
    Recorder recorder{record, clock};
};
