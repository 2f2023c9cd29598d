/*
 * Exports the module's factory: a new SqliteRecord on `path`, owned by the caller.
 */
#include "platform/record/record_module.hpp"

#include "platform/record/sqlite_record.hpp"

extern "C" __attribute__((visibility("default"))) LearningRecord*
venlorinCreateLearningRecord(const char* path) {
    return new SqliteRecord(path);
}
