// The new-words book in the record: a word is in it while its latest event is an addition, added
// again with the sentence it was met in last, and a change the record cannot keep changes nothing.
#include "support/memory_record.hpp"

#include <gtest/gtest.h>

namespace {

// Renders each book entry as "word (sentence)", so a single vector comparison checks both fields
// and their order together. The order is whatever words() yields, and the expectations below fix
// it.
std::vector<std::string> wordsIn(MemoryRecord& record) {
    std::vector<std::string> words;
    for (const NewWord& w : record.newWords().words()) {
        words.push_back(w.word.bytes() + " (" + w.sentence.bytes() + ")");
    }
    return words;
}

TEST(NewWords, AWordIsInTheBookWhileItsLatestEventAddsIt) {
    MemoryRecord record;
    NewWords& book = record.newWords();
    ASSERT_TRUE(book.add({Utf8Text("went"), Utf8Text("He went home."), "2026-12-12T08:00:00.000Z"}));
    ASSERT_TRUE(
        book.add({Utf8Text("station"), Utf8Text("Where is the station?"), "2026-12-12T09:00:00.000Z"}));
    EXPECT_EQ(wordsIn(record),
              (std::vector<std::string>{"station (Where is the station?)", "went (He went home.)"}));

    // Removal is an event, not a deletion of history: once "went" is added again, it is back in
    // the book with the newer sentence.
    ASSERT_TRUE(book.remove(Utf8Text("went"), "2026-12-12T10:00:00.000Z"));
    EXPECT_EQ(wordsIn(record), std::vector<std::string>{"station (Where is the station?)"});
    ASSERT_TRUE(book.add({Utf8Text("went"), Utf8Text("They went out."), "2026-12-12T11:00:00.000Z"}));
    ASSERT_TRUE(book.add({Utf8Text("station"), Utf8Text("At the station."), "2026-12-12T12:00:00.000Z"}));
    // Both words were added twice, but each appears only once and carries the sentence from its
    // latest addition.
    EXPECT_EQ(wordsIn(record),
              (std::vector<std::string>{"station (At the station.)", "went (They went out.)"}))
        << "once each, with the sentence met last";
    // The entry's time is that of the second addition (12:00), so adding again replaces the stored
    // time rather than keeping the first one.
    EXPECT_EQ(record.newWords().words()[0].at, "2026-12-12T12:00:00.000Z");
}

TEST(NewWords, AChangeTheRecordCannotKeepChangesNothing) {
    MemoryRecord record;
    ASSERT_TRUE(
        record.newWords().add({Utf8Text("went"), Utf8Text("He went home."), "2026-12-12T08:00:00.000Z"}));
    // Every write from here on fails, so both remove and add must report false. The check after
    // writes are allowed again shows the book unchanged.
    record.failWrites(true);
    EXPECT_FALSE(record.newWords().remove(Utf8Text("went"), "2026-12-12T09:00:00.000Z"));
    EXPECT_FALSE(record.newWords().add({Utf8Text("go"), Utf8Text("Go!"), "2026-12-12T09:00:00.000Z"}));
    record.failWrites(false);
    EXPECT_EQ(wordsIn(record), std::vector<std::string>{"went (He went home.)"});
}

} // namespace
