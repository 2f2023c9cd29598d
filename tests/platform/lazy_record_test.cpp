// The record's module is opened only when the record is: without it the trainer records nothing.
#include "platform/record/lazy_record.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

// The module path names a file that does not exist, so opening reports unavailable. Every part
// still answers: keep returns false, lookups come back empty and countDue gives 0, without
// throwing. No data directory is created on disk.
TEST(LazyRecord, WithoutItsModuleNothingIsRecordedAndNoFileIsMade) {
    TempDir dir;
    LazyRecord record(QString::fromStdString(dir.file("no_such_module")), dir.file("data/record.sqlite"));
    EXPECT_EQ(record.open().outcome, RecordOpening::Outcome::unavailable);
    EXPECT_FALSE(record.attemptLog().keep(
        Attempt{"2026-12-12T08:00:00.000Z", 1, 1, Utf8Text("s"), Utf8Text("typed"), true, "typed", 1, true},
        std::nullopt));
    EXPECT_FALSE(record.attemptLog().card(Utf8Text("s")).has_value());
    EXPECT_TRUE(record.attemptLog().gradedAttempts(Utf8Text("s")).empty());
    EXPECT_EQ(record.cardQueue().countDue("9999"), 0);
    EXPECT_TRUE(record.reports().mistakes().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}
