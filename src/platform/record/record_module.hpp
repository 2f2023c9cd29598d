#pragma once
// The learning record is a module of its own, opened as the learner begins: SQLite costs start-up
// time that the first window need not wait for.
#include "core/record/learning_record.hpp"

// The module's one export: a new record kept in the file `path` (the file system's own encoding),
// owned by the caller.
extern "C" LearningRecord* venlorinCreateLearningRecord(const char* path);
using CreateLearningRecord = LearningRecord* (*)(const char* path);
inline constexpr const char* createLearningRecordSymbol = "venlorinCreateLearningRecord";
