// The learning record's database: created private and journalled, every submission kept with its
// card in one transaction, and a file that cannot be used moved aside, never lost.
#include "core/record/record_time.hpp"
#include "platform/record/record_path.hpp"
#include "platform/record/sqlite_record.hpp"
#include "support/temp_dir.hpp"
#include "support/time_zone.hpp"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

Attempt attemptAt(const char* at, const std::string& sentence, bool correct) {
    return Attempt{at, 1, 2, Utf8Text(sentence), Utf8Text("I am a student"), correct, "typed", 3.5};
}

// Builds a card whose schedule fields vary with reps, so two cards of one sentence compare
// unequal. For example, reps 2 gives learningStep 0, elapsedDays 2 and scheduledDays 4.
Card cardOf(const std::string& sentence, const char* due, int reps) {
    Card card{Utf8Text(sentence),
              Utf8Text("I am a student."),
              Utf8Text("我是一名学生。"),
              1,
              2,
              due,
              2.3065,
              2.1181,
              2,
              reps,
              0,
              "2026-12-12T08:00:00.000Z"};
    // reps % 2 alternates the learning step: 1 for reps 1, 0 for reps 2.
    card.learningStep = reps % 2;
    card.elapsedDays = reps;
    card.scheduledDays = 2 * reps;
    return card;
}

// What another program sees in the file: one value, or "" when the query fails.
std::string query(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string value;
    // A separate read-only connection sees only what has been committed, so a value here proves
    // the write reached the file.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // Only the first row's first column is read. A failed prepare, a step without a row, or a
        // NULL there all leave the result "".
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
            sqlite3_column_text(s, 0) != nullptr) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    // Closed even when the open failed, since sqlite3_open_v2 may still hand back a handle.
    sqlite3_close(db);
    return value;
}

// The record has one index on these columns, "table(column, ...)".
bool hasIndex(const std::filesystem::path& path, const std::string& columns) {
    // Counts indexes whose CREATE statement contains the text. For example, "attempt(at)" matches
    // an index made ON attempt(at). The count must be exactly 1.
    return query(path,
                 ("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE '%" + columns + "%'")
                     .c_str()) == "1";
}

// Fixture giving each test a fresh temp folder. The record sits two folders deep, so opening it
// must make data/venlorin first.
class SqliteRecordTest : public ::testing::Test {
protected:
    std::filesystem::path path() const {
        return std::filesystem::path(dir.path()) / "data/venlorin/record.sqlite";
    }
    TempDir dir;
};

TEST_F(SqliteRecordTest, IsCreatedPrivateJournalledAndWithTheDocumentedTables) {
    SqliteRecord record(path());
    // open reports how the file was found. Here the folder starts empty, so the outcome is
    // created.
    EXPECT_EQ(record.open().outcome, RecordOpening::Outcome::created);
    ASSERT_TRUE(record.available());
    struct stat info {};
    ASSERT_EQ(stat(path().c_str(), &info), 0);
    // Only the permission bits are compared: 0600 gives the owner read and write and everyone else
    // nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(query(path(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(query(path(), "SELECT group_concat(name, ',') FROM pragma_table_info('attempt')"),
              "id,at,chapter,question,sentence,typed,correct,mode,seconds,graded,uid,origin,rating,"
              "accepted_later");
    EXPECT_EQ(
        query(path(), "SELECT group_concat(name, ',') FROM pragma_table_info('card')"),
        "sentence,answer,prompt,chapter,question,due,stability,difficulty,state,reps,lapses,last_review,"
        "learning_step,elapsed_days,scheduled_days");
    EXPECT_EQ(query(path(), "SELECT group_concat(name, ',') FROM pragma_table_info('mastered')"),
              "sentence,at");
    EXPECT_EQ(query(path(), "SELECT group_concat(name, ',') FROM pragma_table_info('choice')"),
              "id,uid,sentence,at,mastered,origin");
    EXPECT_EQ(query(path(), "SELECT group_concat(name, ',') FROM pragma_table_info('acceptance')"),
              "id,uid,sentence,answer,attempt,at,accepted,origin");
    EXPECT_EQ(query(path(), "SELECT group_concat(name, ',') FROM pragma_table_info('new_word')"),
              "id,uid,word,sentence,at,added,origin");
    // Each pattern must match exactly one index in sqlite_master.
    for (const char* index : {"card(due)", "attempt(at)", "attempt(sentence, id, at)", "attempt(uid)",
                              "acceptance(sentence, answer, at)", "new_word(word, at)"}) {
        EXPECT_TRUE(hasIndex(path(), index)) << index;
    }
}

// Builds a version-1 file by hand, holding only the attempt and card tables with one row each.
// Then checks that opening adds what is missing without raising user_version.
TEST_F(SqliteRecordTest, ARecordFromBeforeTheMasteredMarksGainsThemAndStaysReadableByOlderPrograms) {
    std::filesystem::create_directories(path().parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE attempt(id INTEGER PRIMARY KEY, at TEXT NOT NULL, chapter INTEGER, "
                     "question INTEGER, sentence TEXT NOT NULL, typed TEXT NOT NULL, correct INTEGER NOT "
                     "NULL, mode TEXT NOT NULL, seconds REAL, graded INTEGER NOT NULL DEFAULT 0);"
                     "CREATE TABLE card(sentence TEXT PRIMARY KEY, answer TEXT NOT NULL, prompt TEXT NOT "
                     "NULL, chapter INTEGER, question INTEGER, due TEXT NOT NULL, stability REAL, "
                     "difficulty REAL, state INTEGER NOT NULL, reps INTEGER NOT NULL, lapses INTEGER NOT "
                     "NULL, last_review TEXT, learning_step INTEGER NOT NULL DEFAULT 0, elapsed_days "
                     "INTEGER NOT NULL DEFAULT 0, scheduled_days INTEGER NOT NULL DEFAULT 0);"
                     "INSERT INTO attempt(at, chapter, question, sentence, typed, correct, mode) "
                     "VALUES('2026-12-01T08:00:00.000Z', 1, 1, 's', 'x', 0, 'typed');"
                     "INSERT INTO card(sentence, answer, prompt, due, state, reps, lapses) "
                     "VALUES('s', 'S', 'P', '2026-12-01T08:01:00.000Z', 1, 1, 0);"
                     "PRAGMA user_version = 1;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    SqliteRecord record(path());
    // The file is usable as found, so the outcome is opened rather than created or replaced.
    EXPECT_EQ(record.open().outcome, RecordOpening::Outcome::opened);
    // The wrong attempt on s, which has a card, counts as one mistake before any mark.
    ASSERT_EQ(record.reports().mistakes().size(), 1u);
    EXPECT_TRUE(record.reports().markMastered({Utf8Text("s")}, "2026-12-02T08:00:00.000Z"));
    EXPECT_TRUE(record.reports().mistakes().empty()) << "the mark kept and read";
    // The newer indexes are added to the old attempt table as well.
    for (const char* index : {"attempt(at)", "attempt(sentence, id, at)"}) {
        EXPECT_TRUE(hasIndex(path(), index)) << index;
    }
    EXPECT_EQ(query(path(), "PRAGMA user_version"), "1") << "only additions an older program ignores";
    // Its attempts get ids of their own the first time they are written out for other computers.
    const Unsent unsent = record.syncJournal().unsent({}, 10);
    ASSERT_EQ(unsent.attempts.size(), 1u);
    // The old attempt is given a 32-character id. Its answer S comes from the card, since the old
    // attempt row holds no answer.
    EXPECT_EQ(unsent.attempts[0].id.size(), 32u);
    EXPECT_EQ(unsent.attempts[0].answer, Utf8Text("S"));
    EXPECT_EQ(unsent.choices.size(), 1u) << "the mark made since";
    EXPECT_EQ(record.syncJournal().unsent({}, 10).attempts[0].id, unsent.attempts[0].id) << "and keep them";
    // Its wrong answer can be accepted: the attempt kept before ids is named by the one it got.
    ASSERT_TRUE(record.reports().unmarkMastered({Utf8Text("s")}));
    ASSERT_TRUE(record.acceptedAnswers().accept(Utf8Text("s"), Utf8Text("x"), "2026-12-03T08:00:00.000Z"));
    // Three columns are joined: correct 1, accepted_later 1, and a NULL rating shown as '-',
    // giving "11-".
    EXPECT_EQ(query(path(), "SELECT correct || accepted_later || coalesce(rating, '-') FROM attempt"), "11-")
        << "right, and still grading nothing";
    EXPECT_TRUE(record.reports().mistakes().empty());
}

TEST_F(SqliteRecordTest, KeepsEveryAttemptAndTheLatestScheduleOfEachCardAcrossStarts) {
    {
        // Closed at the end of this block, so the queries that follow read the file alone.
        SqliteRecord record(path());
        record.open();
        // No card exists before the first keep.
        EXPECT_FALSE(record.attemptLog().card(Utf8Text("iamastudent.")).has_value());
        EXPECT_TRUE(record.attemptLog().keep(attemptAt("2026-12-12T08:00:00Z", "iamastudent.", false),
                                             cardOf("iamastudent.", "2026-12-12T08:01:00.000Z", 1)));
        // An attempt kept without a card leaves the stored card as it was.
        EXPECT_TRUE(
            record.attemptLog().keep(attemptAt("2026-12-12T08:00:09Z", "iamastudent.", true), std::nullopt));
        EXPECT_TRUE(record.attemptLog().keep(attemptAt("2026-12-12T08:02:00Z", "iamastudent.", true),
                                             cardOf("iamastudent.", "2026-12-12T08:12:00.000Z", 2)));
        // The card read back is the latest one kept, with reps 2, not the first.
        EXPECT_EQ(record.attemptLog().card(Utf8Text("iamastudent.")),
                  cardOf("iamastudent.", "2026-12-12T08:12:00.000Z", 2));
    }
    EXPECT_EQ(query(path(), "SELECT count(*) FROM attempt"), "3") << "committed, seen by another program";
    // In id order the correct flags read 0, 1, 1, the order in which they were kept.
    EXPECT_EQ(query(path(), "SELECT group_concat(correct, '') FROM attempt ORDER BY id"), "011");
    // The seconds value 3.5 comes back as the text "3.5" through the concatenation.
    EXPECT_EQ(query(path(), "SELECT typed || '|' || mode || '|' || seconds FROM attempt WHERE id = 1"),
              "I am a student|typed|3.5");
    SqliteRecord reopened(path());
    EXPECT_EQ(reopened.open().outcome, RecordOpening::Outcome::opened);
    // reps 2 after reopening shows that the latest card survived the restart.
    EXPECT_EQ(reopened.attemptLog().card(Utf8Text("iamastudent."))->reps, 2);
}

// Two SqliteRecord objects on one file take turns keeping 50 attempts each. All 100 must land, and
// because second keeps each sentence's card after first, all 50 cards end with due "b".
TEST_F(SqliteRecordTest, TwoTrainersAtOnceBothRecordEverything) {
    SqliteRecord first(path());
    SqliteRecord second(path());
    first.open();
    second.open();
    for (int i = 0; i < 50; ++i) {
        const std::string sentence = "s" + std::to_string(i);
        EXPECT_TRUE(first.attemptLog().keep(attemptAt("2026-12-12T08:00:00Z", sentence, true),
                                            cardOf(sentence, "a", 1)));
        EXPECT_TRUE(second.attemptLog().keep(attemptAt("2026-12-12T08:00:00Z", sentence, false),
                                             cardOf(sentence, "b", 2)));
    }
    EXPECT_EQ(query(path(), "SELECT count(*) FROM attempt"), "100");
    EXPECT_EQ(query(path(), "SELECT count(*) FROM card WHERE due = 'b'"), "50");
}

// Like attemptAt, but the test chooses chapter, question, the graded flag and the typed text, and
// the attempt takes 2.5 seconds.
Attempt attemptOf(const char* at, int chapter, int question, const std::string& sentence, bool correct,
                  bool graded, const std::string& typed = "typed") {
    return Attempt{at, chapter, question, Utf8Text(sentence), Utf8Text(typed), correct, "typed", 2.5, graded};
}

// Joins the cards' sentences, so a list of one-letter sentences compares as a string such as
// "abc".
std::string sentencesOf(const std::vector<Card>& cards) {
    std::string names;
    for (const Card& card : cards) {
        names += card.sentence.bytes();
    }
    return names;
}

// A record opened in the test's folder, to be filled and read.
class SqliteRecordReading : public SqliteRecordTest {
protected:
    // record is declared in the derived class, so it is built after the base's dir and path()
    // already names a real folder. It is opened once here for every test.
    SqliteRecordReading() { record.open(); }
    SqliteRecord record{path()};
};

std::vector<Card> allDue(SqliteRecord& record, const Text& until) {
    // A limit of 1000 with no place to start from returns every due card these tests keep.
    return record.cardQueue().dueCards(until, std::nullopt, 1000);
}

TEST_F(SqliteRecordReading, DueCardsComeEarliestFirstUpToTheirBoundAndAreCountedBeforeIt) {
    // Kept in another order than they fall due.
    for (const auto& [sentence, due] : {std::pair{"b", "2026-12-12T09:00:00.000Z"},
                                        {"c", "2026-12-13T08:00:00.000Z"},
                                        {"a", "2026-12-12T08:00:00.000Z"}}) {
        ASSERT_TRUE(record.attemptLog().keep(
            attemptOf("2026-12-11T08:00:00.000Z", 1, 1, sentence, true, true), cardOf(sentence, due, 1)));
    }
    struct Case {
        const char* bound;
        const char* due;   // dueCards(bound): at or before it, and countDue(bound) their number
        int countedBefore; // dueBefore(bound): strictly before it
    };
    // The bounds are one millisecond before a, exactly a, exactly b, and after all three. dueCards
    // and countDue include a card due at the bound, while dueBefore excludes it. So at b's time
    // the list is "ab", but only a is counted before.
    for (const Case& c :
         {Case{"2026-12-12T07:59:59.999Z", "", 0}, Case{"2026-12-12T08:00:00.000Z", "a", 0},
          Case{"2026-12-12T09:00:00.000Z", "ab", 1}, Case{"2027-01-01T00:00:00.000Z", "abc", 3}}) {
        SCOPED_TRACE(c.bound);
        EXPECT_EQ(sentencesOf(allDue(record, c.bound)), c.due);
        EXPECT_EQ(record.cardQueue().countDue(c.bound), static_cast<int>(std::string(c.due).size()));
        EXPECT_EQ(record.reports().dueBefore(c.bound), c.countedBefore);
    }
    EXPECT_EQ(allDue(record, "2026-12-12T08:00:00.000Z").front(), cardOf("a", "2026-12-12T08:00:00.000Z", 1))
        << "the whole card";
}

// Page after page, from where the last one ended, the due cards come whole and once each, in the
// same order as all at once: cards due at the same time by sentence.
TEST_F(SqliteRecordReading, DueCardsComeAPageAtATimeFromWhereTheLastPageEnded) {
    // Three cards share 08:00, so c, d and e come by sentence after a (on the 11th) and b (07:00),
    // giving "abcde". "later" falls after until and is left out.
    const char* dues[] = {"2026-12-12T08:00:00.000Z", "2026-12-12T07:00:00.000Z", "2026-12-12T08:00:00.000Z",
                          "2026-12-11T08:00:00.000Z", "2026-12-12T08:00:00.000Z", "2026-12-13T08:00:00.000Z"};
    const char* sentences[] = {"c", "b", "e", "a", "d", "later"};
    for (std::size_t i = 0; i < std::size(dues); ++i) {
        ASSERT_TRUE(
            record.attemptLog().keep(attemptOf("2026-12-10T08:00:00.000Z", 1, 1, sentences[i], true, true),
                                     cardOf(sentences[i], dues[i], 1)));
    }
    const Text until = "2026-12-12T08:00:00.000Z";
    EXPECT_EQ(sentencesOf(allDue(record, until)), "abcde");
    // Every page size from 1 to 6 must give the same list. Size 6 fetches all five in one page,
    // and the empty page after it ends the loop.
    for (int size = 1; size <= 6; ++size) {
        SCOPED_TRACE(size);
        std::string paged;
        std::optional<QueuePlace> after;
        for (std::vector<Card> page; !(page = record.cardQueue().dueCards(until, after, size)).empty();) {
            ASSERT_LE(page.size(), static_cast<std::size_t>(size));
            paged += sentencesOf(page);
            // The next page starts after the last card's due time and sentence. With size 2 the
            // pages are "ab", "cd" and "e", the third starting after (08:00, d).
            after = QueuePlace{page.back().due, page.back().sentence};
        }
        EXPECT_EQ(paged, "abcde");
    }
}

TEST_F(SqliteRecordReading, CardsAreFoundInTheOrderAskedAndSentencesNeverMetLeftOut) {
    for (const char* sentence : {"a", "b"}) {
        record.attemptLog().keep(attemptOf("2026-12-11T08:00:00.000Z", 1, 1, sentence, true, true),
                                 cardOf(sentence, "2026-12-12T08:00:00.000Z", 1));
    }
    // Results follow the order of the sentences passed, b before a, and a sentence with no card is
    // dropped. An empty list gives an empty result.
    EXPECT_EQ(sentencesOf(record.cardQueue().cards({Utf8Text("b"), Utf8Text("never met"), Utf8Text("a")})),
              "ba");
    EXPECT_EQ(record.cardQueue().cards({Utf8Text("a")}).front(), cardOf("a", "2026-12-12T08:00:00.000Z", 1));
    EXPECT_TRUE(record.cardQueue().cards({}).empty());
}

TEST_F(SqliteRecordReading, MistakesNameEachSentenceAnsweredWrongWithItsLatestWrongAnswerAndTheMark) {
    const Card wrongCard = cardOf("w", "2026-12-02T08:00:00.000Z", 1);
    // w is wrong once with a card, then right and ungraded. It stays a mistake with one wrong.
    ASSERT_TRUE(record.attemptLog().keep(
        attemptOf("2026-12-01T08:00:00.000Z", 1, 1, "w", false, true, "I is"), wrongCard));
    ASSERT_TRUE(record.attemptLog().keep(attemptOf("2026-12-01T08:00:05.000Z", 1, 1, "w", true, false),
                                         std::nullopt));
    // r is only ever right, so it is no mistake.
    ASSERT_TRUE(record.attemptLog().keep(attemptOf("2026-12-01T08:01:00.000Z", 1, 2, "r", true, true),
                                         cardOf("r", "2026-12-02T08:00:00.000Z", 1)));
    // "no card" is wrong but never got a card, so it is left out.
    ASSERT_TRUE(record.attemptLog().keep(attemptOf("2026-12-01T08:02:00.000Z", 1, 3, "no card", false, false),
                                         std::nullopt));
    // m is wrong at 06:00 without a card, then gets a card from its right attempt on the 2nd.
    ASSERT_TRUE(record.attemptLog().keep(
        attemptOf("2026-12-01T06:00:00.000Z", 2, 1, "m", false, true, "m one"), std::nullopt));
    ASSERT_TRUE(record.attemptLog().keep(attemptOf("2026-12-02T08:00:00.000Z", 2, 1, "m", true, true),
                                         cardOf("m", "2026-12-03T08:00:00.000Z", 1)));
    // The clock was moved back: still the later attempt.
    ASSERT_TRUE(record.attemptLog().keep(
        attemptOf("2026-12-01T07:00:00.000Z", 2, 1, "m", false, false, "m two"), std::nullopt));
    ASSERT_TRUE(record.reports().markMastered({Utf8Text("m")}, "2026-12-03T08:00:00.000Z"));
    ASSERT_TRUE(record.reports().markMastered({Utf8Text("m"), Utf8Text("w")}, "2026-12-04T08:00:00.000Z"))
        << "a second mark moves the first";
    // Unmarking a sentence that was never marked is accepted, and the call still returns true.
    ASSERT_TRUE(record.reports().unmarkMastered({Utf8Text("w"), Utf8Text("never marked")}));
    EXPECT_EQ(query(path(), "SELECT group_concat(sentence || '@' || at) FROM mastered"),
              "m@2026-12-04T08:00:00.000Z")
        << "on the disk";

    // Renders each mistake as one line: sentence, prompt, answer, wrong count, last wrong answer
    // and last seen time.
    const auto describe = [](const std::vector<MistakeEntry>& entries) {
        std::string text;
        for (const MistakeEntry& e : entries) {
            text += e.sentence.bytes() + ": " + e.prompt.bytes() + ", " + e.answer.bytes() + ", " +
                    std::to_string(e.timesWrong) + " wrong, last \"" + e.lastWrongAnswer.bytes() +
                    "\", seen " + e.lastSeen + "\n";
        }
        return text;
    };
    // w's last seen time is its later right attempt at 08:00:05, not its wrong one, so every
    // attempt counts toward seen.
    EXPECT_EQ(describe(record.reports().mistakes()),
              "w: 我是一名学生。, I am a student., 1 wrong, last \"I is\", seen 2026-12-01T08:00:05.000Z\n")
        << "neither a sentence always right, nor one without a card, nor one marked since";
    ASSERT_TRUE(record.reports().unmarkMastered({Utf8Text("m")}));
    // m's attempts were kept stamped 06:00 on the 1st, 08:00 on the 2nd and 07:00 on the 1st. The
    // one kept last supplies both "m two" and the seen time 07:00.
    EXPECT_EQ(describe(record.reports().mistakes()),
              "w: 我是一名学生。, I am a student., 1 wrong, last \"I is\", seen 2026-12-01T08:00:05.000Z\n"
              "m: 我是一名学生。, I am a student., 2 wrong, last \"m two\", seen 2026-12-01T07:00:00.000Z\n")
        << "the latest wrong and the latest seen are the latest kept, whatever the clock said";
}

std::string describe(const std::vector<ChapterTotals>& totals) {
    std::string text;
    for (const ChapterTotals& t : totals) {
        text += std::to_string(t.chapter) + ": " + std::to_string(t.questionsMet) + " met, " +
                std::to_string(t.graded) + " graded, " + std::to_string(t.gradedRight) + " right, last " +
                t.lastAt + "\n";
    }
    return text;
}

// Attempts are kept out of time order, so the totals cannot depend on the order of keeping.
TEST_F(SqliteRecordReading, ChapterTotalsSumEachChaptersAttempts) {
    const Attempt attempts[] = {
        attemptOf("2026-12-05T08:00:00.000Z", 2, 7, "x", true, true),
        attemptOf("2026-12-01T08:00:00.000Z", 1, 1, "a", false, true),
        attemptOf("2026-12-01T08:00:10.000Z", 1, 1, "a", true, false),
        attemptOf("2026-12-03T08:00:00.000Z", 1, 2, "b", true, true),
        attemptOf("2026-12-02T08:00:00.000Z", 1, 1, "a", true, true),
        attemptOf("2026-12-02T09:00:00.000Z", 1, 3, "c", false, true),
    };
    for (const Attempt& attempt : attempts) {
        ASSERT_TRUE(record.attemptLog().keep(attempt, std::nullopt));
    }
    // Chapter 1 met questions 1, 2 and 3. Four of its five attempts are graded, and two of those
    // are right (b, and a on the 2nd). Its last is the latest stamp, 12-03, not c, which was kept
    // last.
    EXPECT_EQ(describe(record.reports().chapterTotals()),
              "1: 3 met, 4 graded, 2 right, last 2026-12-03T08:00:00.000Z\n"
              "2: 1 met, 1 graded, 1 right, last 2026-12-05T08:00:00.000Z\n");
}

std::string describe(const std::vector<DayTotals>& totals) {
    std::string text;
    for (const DayTotals& t : totals) {
        text += t.day + ": " + std::to_string(t.answers) + " answers, " + std::to_string(t.graded) +
                " graded, " + std::to_string(t.gradedRight) + " right\n";
    }
    return text;
}

// Each attempt counts on the day the learner's clock named when it was kept.
TEST_F(SqliteRecordTest, DailyTotalsFallOnTheLearnersLocalDays) {
    // These times straddle day edges: 15:59:59.999Z and 16:00Z fall either side of midnight at
    // UTC+8, and 03:00Z falls on the previous evening at UTC-5.
    const Attempt attempts[] = {
        attemptOf("2026-12-10T12:00:00.000Z", 1, 1, "a", true, true),
        attemptOf("2026-12-11T15:59:59.999Z", 1, 1, "a", true, true),
        attemptOf("2026-12-11T16:00:00.000Z", 1, 2, "b", false, true),
        attemptOf("2026-12-11T20:00:00.000Z", 1, 2, "b", true, false),
        attemptOf("2026-12-12T03:00:00.000Z", 1, 2, "b", false, false),
        attemptOf("2026-12-12T20:00:00.000Z", 1, 3, "c", true, true),
    };
    struct Case {
        const char* zone;
        const char* days;
    };
    // In UTC, totals from the 11th leave out the 10th's attempt. That gives 3 answers on the 11th
    // (2 graded, 1 right) and 2 on the 12th.
    for (const Case& c : {Case{"UTC", "2026-12-11: 3 answers, 2 graded, 1 right\n"
                                      "2026-12-12: 2 answers, 1 graded, 1 right\n"},
                          // UTC+8: 16:00Z is midnight, 20:00Z the next morning.
                          Case{"Asia/Shanghai", "2026-12-11: 1 answers, 1 graded, 1 right\n"
                                                "2026-12-12: 3 answers, 1 graded, 0 right\n"
                                                "2026-12-13: 1 answers, 1 graded, 1 right\n"},
                          // UTC-5: 03:00Z is the evening before; the day of `since` begins at 05:00Z.
                          Case{"America/New_York", "2026-12-10: 1 answers, 1 graded, 1 right\n"
                                                   "2026-12-11: 4 answers, 2 graded, 1 right\n"
                                                   "2026-12-12: 1 answers, 1 graded, 1 right\n"}}) {
        SCOPED_TRACE(c.zone);
        const TimeZone zone(c.zone);
        // A fresh folder for each zone keeps each case's record empty at the start.
        TempDir folder;
        SqliteRecord record(std::filesystem::path(folder.path()) / "record.sqlite");
        record.open();
        for (const Attempt& attempt : attempts) {
            ASSERT_TRUE(record.attemptLog().keep(attempt, std::nullopt));
        }
        // Counting starts from the local day that holds the bound, not from the bound itself. In
        // New York the bound is 19:00 on the 10th, so the attempt at 12:00Z that morning counts.
        EXPECT_EQ(describe(record.reports().dailyTotals("2026-12-11T00:00:00.000Z")), c.days);
        // The logic names days by its own clock: both must agree.
        for (const Attempt& attempt : attempts) {
            // Totals begun at an attempt's own time must put that attempt's day first, and that
            // day must equal localDay of the same instant.
            const std::vector<DayTotals> from = record.reports().dailyTotals(attempt.at);
            ASSERT_FALSE(from.empty()) << attempt.at;
            EXPECT_EQ(from.front().day, localDay(*parseIsoUtc(attempt.at))) << attempt.at;
        }
    }
}

// Records kept before the sums existed gain them from their attempts, once.
TEST_F(SqliteRecordTest, ARecordWithoutSumsGainsThemFromItsAttemptsOnce) {
    const TimeZone zone("UTC");
    {
        SqliteRecord record(path());
        record.open();
        // One graded wrong and one ungraded right attempt on a, kept while the sums were still
        // maintained.
        ASSERT_TRUE(record.attemptLog().keep(attemptOf("2026-12-10T12:00:00.000Z", 2, 1, "a", false, true),
                                             cardOf("a", "2026-12-10T12:01:00.000Z", 1)));
        ASSERT_TRUE(record.attemptLog().keep(attemptOf("2026-12-11T12:00:00.000Z", 2, 1, "a", true, false),
                                             std::nullopt));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
    // Dropping the trigger and the four sum tables, then inserting two rows straight into attempt,
    // leaves sums that must be rebuilt from all four attempts.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "DROP TRIGGER attempt_totals; DROP TABLE chapter_total; DROP TABLE question_met; "
                     "DROP TABLE day_total; DROP TABLE sentence_wrong; INSERT INTO attempt(at, chapter, "
                     "question, sentence, typed, correct, mode, seconds, graded) VALUES"
                     "('2026-12-12T12:00:00.000Z', 2, 5, 'b', 'x', 1, 'typed', 1, 1), "
                     "('2026-12-12T12:00:01.000Z', 2, 1, 'a', 'y', 0, 'typed', 1, 0)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    // Opened twice: the second start must find the same totals, not doubled ones.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        SqliteRecord record(path());
        ASSERT_NE(record.open().outcome, RecordOpening::Outcome::unavailable);
        const std::vector<ChapterTotals> chapters = record.reports().chapterTotals();
        ASSERT_EQ(chapters.size(), 1u);
        // Chapter 2 met questions 1 and 5. Of its two graded attempts only b's is right, and the
        // latest stamp is the inserted 12:00:01.
        EXPECT_EQ(chapters[0].questionsMet, 2);
        EXPECT_EQ(chapters[0].graded, 2);
        EXPECT_EQ(chapters[0].gradedRight, 1);
        EXPECT_EQ(chapters[0].lastAt, "2026-12-12T12:00:01.000Z");
        EXPECT_EQ(describe(record.reports().dailyTotals("2026-12-01T00:00:00.000Z")),
                  "2026-12-10: 1 answers, 1 graded, 0 right\n2026-12-11: 1 answers, 0 graded, 0 right\n"
                  "2026-12-12: 2 answers, 1 graded, 1 right\n");
        const std::vector<MistakeEntry> mistakes = record.reports().mistakes();
        ASSERT_EQ(mistakes.size(), 1u);
        // a was wrong once graded and once ungraded, and both count. The inserted "y" is its
        // latest wrong answer. b has no card and is not listed.
        EXPECT_EQ(mistakes[0].timesWrong, 2);
        EXPECT_EQ(mistakes[0].lastWrongAnswer, Utf8Text("y"));
    }
}

TEST_F(SqliteRecordReading, EveryAttemptIsVisitedOldestFirstUntilTheVisitStops) {
    // The typed texts hold a comma, quotes, a newline and Chinese, so any change to them on the
    // way would show.
    const Attempt kept[] = {
        attemptOf("2026-12-01T08:00:00.000Z", 1, 1, "a", false, true, "a, \"b\"\nc"),
        attemptOf("2026-12-01T08:00:01.000Z", 1, 1, "a", true, false, "我是"),
        attemptOf("2026-12-01T08:00:02.000Z", 3, 9, "z", true, true),
    };
    for (const Attempt& attempt : kept) {
        ASSERT_TRUE(record.attemptLog().keep(attempt, std::nullopt));
    }
    std::vector<Attempt> visited;
    // The visit returns true to ask for the next attempt. The walk returns true when it ends
    // without a failure.
    EXPECT_TRUE(record.reports().forEachAttempt([&](const Attempt& attempt) {
        visited.push_back(attempt);
        return true;
    }));
    ASSERT_EQ(visited.size(), 3u);
    // Each field is compared on its own, so a difference shows which field changed.
    for (std::size_t i = 0; i < visited.size(); ++i) {
        EXPECT_EQ(visited[i].at, kept[i].at);
        EXPECT_EQ(visited[i].chapter, kept[i].chapter);
        EXPECT_EQ(visited[i].question, kept[i].question);
        EXPECT_EQ(visited[i].sentence, kept[i].sentence);
        EXPECT_EQ(visited[i].typed, kept[i].typed);
        EXPECT_EQ(visited[i].correct, kept[i].correct);
        EXPECT_EQ(visited[i].mode, kept[i].mode);
        EXPECT_EQ(visited[i].seconds, kept[i].seconds);
        EXPECT_EQ(visited[i].graded, kept[i].graded);
    }

    int seen = 0;
    bool nested = true;
    // ++seen < 2 holds after the first attempt and fails after the second, so exactly two are
    // visited.
    EXPECT_TRUE(record.reports().forEachAttempt([&](const Attempt&) {
        nested = record.reports().forEachAttempt([](const Attempt&) { return true; });
        return ++seen < 2;
    })) << "stopped by the visit, not by a failure";
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(nested) << "a walk inside the walk is refused rather than restarting it";
    // A keep right after the stopped walk must succeed, and a full walk then sees all four
    // attempts.
    EXPECT_TRUE(record.attemptLog().keep(attemptOf("2026-12-01T08:00:03.000Z", 1, 1, "a", true, false),
                                         std::nullopt));
    seen = 0;
    // ++seen > 0 is true on every call, so this walk visits every attempt.
    EXPECT_TRUE(record.reports().forEachAttempt([&](const Attempt&) { return ++seen > 0; }));
    EXPECT_EQ(seen, 4) << "a walk stopped early starts from the beginning the next time";
}

// A file the record cannot use is moved aside and a new record started, with no journal of the old one.
struct BadFile {
    const char* name;
    // Turns a fresh path into one kind of unusable file.
    void (*spoil)(const std::filesystem::path& file);
};

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Reads the file in 4096-byte chunks. A file that cannot be opened reads as "".
std::string readBytes(const std::filesystem::path& file) {
    std::string bytes;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
            bytes.append(buffer, n);
        }
        std::fclose(f);
    }
    return bytes;
}

// A record of a few hundred attempts, closed cleanly.
void fullRecord(const std::filesystem::path& file) {
    SqliteRecord record(file);
    record.open();
    for (int i = 0; i < 300; ++i) {
        // Sixty extra characters per sentence spread the 300 rows over pages beyond the first.
        const std::string sentence = "sentence number " + std::to_string(i) + std::string(60, 'x');
        record.attemptLog().keep(attemptAt("2026-12-12T08:00:00Z", sentence, i % 2 == 0),
                                 cardOf(sentence, "d", 1));
    }
}

// NotSqlite holds plain text. Damaged is a full record with bytes overwritten past its first 4096.
// NewerSchema is a full record with user_version raised to 7.
const BadFile badFiles[] = {
    {"NotSqlite", [](const std::filesystem::path& file) { writeBytes(file, "section=1\ntopic=1\n"); }},
    {"Damaged",
     [](const std::filesystem::path& file) {
         fullRecord(file);
         std::string bytes = readBytes(file);
         // Garbage over the pages after the first: the header still says SQLite.
         for (std::size_t i = 4096; i < bytes.size(); i += 7) {
             bytes[i] = static_cast<char>(0xA5);
         }
         writeBytes(file, bytes);
     }},
    {"NewerSchema",
     [](const std::filesystem::path& file) {
         fullRecord(file);
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

// Runs the test once for each entry of badFiles.
class SqliteRecordBadFile : public SqliteRecordTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteRecordBadFile, IsMovedAsideNeverDeletedAndANewRecordStarts) {
    std::filesystem::create_directories(path().parent_path());
    GetParam().spoil(path());
    // The spoiled bytes are saved before opening, so the moved-aside copy can be compared with
    // them.
    const std::string before = readBytes(path());
    // A stray -wal file beside the bad one must not be replayed into the new record.
    writeBytes(std::filesystem::path(path()).concat("-wal"), "not a journal of the new record");

    SqliteRecord record(path());
    const RecordOpening opening = record.open();
    EXPECT_EQ(opening.outcome, RecordOpening::Outcome::replaced) << opening.problem;
    const std::filesystem::path aside(opening.movedAside);
    EXPECT_EQ(aside.parent_path(), path().parent_path());
    // rfind(prefix, 0) == 0 checks only that the name begins with the prefix. What follows it is
    // not checked.
    EXPECT_EQ(aside.filename().string().rfind("record.sqlite.broken-", 0), 0u);
    // The moved file must hold exactly the bytes found, so nothing of the old record is lost.
    EXPECT_EQ(readBytes(aside), before);
    EXPECT_NE(readBytes(std::filesystem::path(path()).concat("-wal")), "not a journal of the new record")
        << "no journal of the old file is played into the new record";
    ASSERT_TRUE(record.available());
    EXPECT_TRUE(
        record.attemptLog().keep(attemptAt("2026-12-12T08:00:00Z", "new", true), cardOf("new", "d", 1)));
    EXPECT_EQ(query(path(), "SELECT count(*) FROM attempt"), "1");
    // integrity_check answering "ok" shows that the new file is whole.
    EXPECT_EQ(query(path(), "PRAGMA integrity_check"), "ok");
}

// The name lambda gives each instance its BadFile name, for example
// Files/SqliteRecordBadFile.IsMovedAsideNeverDeletedAndANewRecordStarts/Damaged.
INSTANTIATE_TEST_SUITE_P(Files, SqliteRecordBadFile, ::testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Checking every page of a big record takes tens of milliseconds at each start: a record closed whole
// is trusted while it stays exactly as it was left.
TEST_F(SqliteRecordTest, ARecordClosedWholeIsCheckedAgainOnlyWhenChangedOrLeftWithItsJournal) {
    using Outcome = RecordOpening::Outcome;
    struct Case {
        const char* name;
        bool timeRestored;
        bool journalLeft;
        Outcome outcome;
    };
    for (const Case& c :
         {Case{"as it was left: damage the stamp cannot see goes unchecked", true, false, Outcome::opened},
          Case{"changed since it was closed", false, false, Outcome::replaced},
          Case{"a journal left beside it, as a killed trainer leaves it", true, true, Outcome::replaced}}) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::filesystem::path file = std::filesystem::path(folder.path()) / "record.sqlite";
        fullRecord(file);
        // A record closed cleanly leaves a .checked file beside it and no -wal.
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(file).concat(".checked")));
        ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(file).concat("-wal")));
        struct stat closed {};
        ASSERT_EQ(::stat(file.c_str(), &closed), 0);
        // The bytes from the middle to the end are overwritten but the length stays the same. So
        // once the times are put back, only a full check can find the change.
        std::string bytes = readBytes(file);
        // Over the attempts' pages, written last, away from the schema's.
        for (std::size_t i = bytes.size() / 2; i < bytes.size(); i += 7) {
            bytes[i] = static_cast<char>(0xA5);
        }
        writeBytes(file, bytes);
        // times holds the access and modification times. Restoring both from the stat taken at
        // close hides the write, while adding one second to the modification time shows it.
        timespec times[2] = {closed.st_atim, closed.st_mtim};
        times[1].tv_sec += c.timeRestored ? 0 : 1;
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        // Even an empty -wal beside the file leads to a full check, which finds the damage and
        // replaces the file.
        if (c.journalLeft) {
            writeBytes(std::filesystem::path(file).concat("-wal"), "");
        }
        SqliteRecord record(file);
        EXPECT_EQ(record.open().outcome, c.outcome);
    }
}

TEST_F(SqliteRecordTest, TheJournalFilesArePrivateFromTheMomentTheyExist) {
    // A record left readable by others is made private too, with what it left behind.
    std::filesystem::create_directories(path().parent_path());
    for (const char* suffix : {"", "-wal"}) {
        // The file and its -wal are made with mode 0644, and chmod follows so the mode is 0644
        // whatever the umask.
        const int made = ::open((path().string() + suffix).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(made, 0);
        ::close(made);
        ::chmod((path().string() + suffix).c_str(), 0644);
    }
    SqliteRecord record(path());
    ASSERT_EQ(record.open().outcome, RecordOpening::Outcome::opened);
    ASSERT_TRUE(record.attemptLog().keep(attemptAt("2026-12-12T08:00:00.000Z", "s", true), std::nullopt));
    // After one keep, the database, -wal and -shm files must all be 0600, including the two that
    // started at 0644.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat info {};
        ASSERT_EQ(stat((path().string() + suffix).c_str(), &info), 0) << suffix;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
}

// Runs `check` as a user who may read the record but not write its folder, and gives its exit code.
// Root may write anywhere, so root runs it in a child as an ordinary user.
int withReadOnlyFolder(const std::filesystem::path& record, int (*check)(const std::filesystem::path&)) {
    const std::filesystem::path folder = record.parent_path();
    // Not root: mode 0555 denies writes to the folder, and 0755 is put back afterwards so the
    // folder is writable again.
    if (geteuid() != 0) {
        ::chmod(folder.c_str(), 0555);
        const int result = check(record);
        ::chmod(folder.c_str(), 0755);
        return result;
    }
    // As root, the folder and the record are given to uid and gid 65534. The child, once switched
    // to that user, owns the file but still cannot write the 0555 folder.
    constexpr uid_t ordinary = 65534;
    for (const std::filesystem::path& owned : {folder, record}) {
        if (::chown(owned.c_str(), ordinary, ordinary) != 0) {
            // 90 marks a failed chown, apart from check's own codes.
            return 90;
        }
    }
    ::chmod(folder.c_str(), 0555);
    ::chmod(folder.parent_path().c_str(), 0755);
    ::chmod(folder.parent_path().parent_path().c_str(), 0755);
    // The two folders above are set to 0755 so the ordinary user can reach the record. The parent
    // stays root so it can restore the folder afterwards.
    const pid_t child = fork();
    if (child == 0) {
        // The group is dropped before the user, because after setuid the process could no longer
        // change its group. 91 marks either call failing.
        _exit(setgid(ordinary) == 0 && setuid(ordinary) == 0 ? check(record) : 91);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0755);
    // 92 marks a child that did not exit normally. Otherwise the child's exit code is returned.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 92;
}

TEST_F(SqliteRecordTest, ARecordThatCannotBeWrittenIsReadAsItStandsAndKeepsNothing) {
    {
        SqliteRecord record(path());
        ASSERT_EQ(record.open().outcome, RecordOpening::Outcome::created);
        ASSERT_TRUE(record.attemptLog().keep(attemptAt("2026-12-12T08:00:00.000Z", "wrong once", false),
                                             cardOf("wrong once", "2026-12-12T08:01:00.000Z", 1)));
    }
    // Each failed check exits with its own code.
    const int failed = withReadOnlyFolder(path(), [](const std::filesystem::path& file) {
        SqliteRecord record(file);
        const RecordOpening opening = record.open();
        // A folder that cannot be written gives the outcome readOnly, with a problem stated.
        if (opening.outcome != RecordOpening::Outcome::readOnly || opening.problem.empty()) {
            return 1;
        }
        // Reads still work: the one wrong card is one mistake, and a bound of "9999" takes in its
        // 2026 due time.
        if (record.reports().mistakes().size() != 1 || record.cardQueue().countDue("9999") != 1) {
            return 2;
        }
        // keep must fail rather than write.
        if (record.attemptLog().keep(attemptAt("2026-12-12T09:00:00.000Z", "more", true), std::nullopt)) {
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(failed, 0);
    // Back in the test process, the file still holds only the first attempt.
    EXPECT_EQ(query(path(), "SELECT count(*) FROM attempt"), "1");
}

TEST_F(SqliteRecordTest, AFolderThatCannotBeMadeLeavesTheTrainerWithoutARecord) {
    // A plain file named data stands where the folder must be made, so the record cannot be opened
    // at all.
    dir.write("data", "a file where the folder should be");
    SqliteRecord record(path());
    const RecordOpening opening = record.open();
    EXPECT_EQ(opening.outcome, RecordOpening::Outcome::unavailable);
    EXPECT_FALSE(opening.problem.empty());
    EXPECT_FALSE(record.available());
    // Every call below answers empty, zero or false instead of failing.
    EXPECT_FALSE(record.attemptLog().keep(attemptAt("2026-12-12T08:00:00Z", "s", true), std::nullopt));
    EXPECT_FALSE(record.attemptLog().card(Utf8Text("s")).has_value());
    EXPECT_TRUE(record.attemptLog().gradedAttempts(Utf8Text("s")).empty());
    EXPECT_EQ(record.cardQueue().countDue("9999"), 0);
    EXPECT_TRUE(record.cardQueue().dueCards("9999", std::nullopt, 10).empty());
    EXPECT_TRUE(record.cardQueue().cards({Utf8Text("s")}).empty());
    EXPECT_TRUE(record.reports().mistakes().empty());
    EXPECT_EQ(record.reports().dueBefore("9999"), 0);
    EXPECT_FALSE(record.reports().markMastered({Utf8Text("s")}, "2026-12-12T08:00:00.000Z"));
    EXPECT_FALSE(record.reports().unmarkMastered({Utf8Text("s")}));
    EXPECT_TRUE(record.reports().chapterTotals().empty());
    EXPECT_TRUE(record.reports().dailyTotals("").empty());
    bool visited = false;
    // The visit would set visited, but the walk returns false without calling it.
    EXPECT_FALSE(record.reports().forEachAttempt([&](const Attempt&) { return visited = true; }));
    EXPECT_FALSE(visited);
}

TEST(SqliteRecordPath, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
    // The current value is saved and restored at the end, so other tests see the environment
    // unchanged.
    const std::string saved = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/data/of/learner", 1);
    EXPECT_EQ(defaultRecordPath(), "/data/of/learner/venlorin/record.sqlite");
    // A relative XDG_DATA_HOME is ignored and HOME/.local/share is used instead.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(defaultRecordPath(),
              std::filesystem::path(std::getenv("HOME")) / ".local/share/venlorin/record.sqlite");
    if (saved.empty()) {
        unsetenv("XDG_DATA_HOME");
    } else {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    }
}

} // namespace
