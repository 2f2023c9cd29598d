// Two computers studying apart and syncing through a folder end with the same record: every
// attempt of both, and the cards the attempts give when taken in time order, whatever order the
// files arrived in, however often they are read, whatever the clocks said.
#include "core/import/writing/chapter_writing.hpp"
#include "core/record/record_time.hpp"
#include "core/record/recorder.hpp"
#include "core/sync/study_sync.hpp"
#include "support/fakes.hpp"
#include "support/memory_record.hpp"
#include "support/studying_computer.hpp"
#include "support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// An index into this list is the sentence number used by answer(), and the index plus one is the
// question number.
const std::vector<const char*> sentences{"I am a student.", "Good morning.",        "Where is the station?",
                                         "It is raining.",  "She reads every day.", "We met in May."};

// One computer: its own record and clock, and the trainer's recorder keeping what it answers.
struct Computer : StudyingComputer {
    // Every computer writes chapter 1 into its home. An empty synced path skips choose(), which
    // the lone reference computer uses.
    explicit Computer(const std::string& synced) {
        home.write("res/section1/TXT1.TXT", "I am a student.\r\n");
        home.write("res/section1/TXT2.TXT", "\xce\xd2\xca\xc7\r\n");
        if (!synced.empty()) {
            EXPECT_TRUE(sync.choose(synced));
        }
    }
    // The question number is sentence + 1, so sentence 2 is answered as question 3.
    void answer(int sentence, bool correct, bool revealed = false) {
        StudyingComputer::answer(sentences[sentence], sentence + 1, correct, revealed);
    }
    // 我的答案也对 on the wrong answer just given, or its withdrawal.
    void accept() { ASSERT_TRUE(recorder.acceptAnswer("wrong")); }
    // Withdraws "wrong" for the card, stamped with this computer's own clock.
    void withdraw(int sentence) {
        ASSERT_TRUE(
            record.acceptedAnswers().withdraw(cardKey(sentence), Utf8Text("wrong"), isoUtc(clock.now())));
    }
    static Utf8Text cardKey(int sentence) {
        std::string key;
        for (const char c : std::string(sentences[sentence])) {
            if (c != ' ') {
                key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        return Utf8Text(key);
    }

    // The chapters numbered as they are in res/.
    std::vector<int> chapters() const {
        std::vector<int> numbers;
        for (const auto& entry : fs::directory_iterator(fs::path(home.path()) / "res")) {
            // Only entries named section<n> count, and the number is parsed from after the seven
            // letters of "section".
            if (entry.path().filename().string().starts_with("section")) {
                numbers.push_back(std::stoi(entry.path().filename().string().substr(7)));
            }
        }
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    void import(int chapter, const std::string& answers, const std::string& prompts,
                const std::string& alternatives = "") {
        ASSERT_EQ(importing::writeChapter(installation, chapter, {answers, prompts, alternatives}, false,
                                          [] { return false; })
                      .outcome,
                  importing::ChapterWrite::Outcome::written);
    }
};

// The folders chapters were published in: venlorin/<computer>/chapters/<hash>.
std::vector<fs::path> publishedChapters(const std::string& synced) {
    // A published chapter is any directory whose parent is named chapters, anywhere under the sync
    // folder.
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(synced)) {
        if (entry.is_directory() && entry.path().parent_path().filename() == "chapters") {
            found.push_back(entry.path());
        }
    }
    return found;
}

using Schedule = std::tuple<Text, double, double, int, int, int, Text, int, int, int>;

// The bound "9999" sorts after any ISO time string that starts with a lower year, so every card
// counts as due, and 1000 is far above the six sentences used. Keying by sentence lets two records
// be compared field by field.
std::map<Utf8Text, Schedule> schedules(MemoryRecord& record) {
    std::map<Utf8Text, Schedule> found;
    for (const Card& c : record.cardQueue().dueCards("9999", std::nullopt, 1000)) {
        found[c.sentence] = {c.due,    c.stability,  c.difficulty,   c.state,       c.reps,
                             c.lapses, c.lastReview, c.learningStep, c.elapsedDays, c.scheduledDays};
    }
    return found;
}

// Each sentence's answers accepted, how many attempts were regraded for them, and the right first
// answers each chapter's sums count.
std::tuple<std::vector<std::vector<Utf8Text>>, long, std::vector<int>> judgements(MemoryRecord& record) {
    // Accepted answers per sentence, in the order acceptedFor gives them, so two records must
    // agree on order as well.
    std::vector<std::vector<Utf8Text>> accepted;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        accepted.push_back(record.acceptedAnswers().acceptedFor(Computer::cardKey(static_cast<int>(i))));
    }
    const std::vector<bool> regraded = record.acceptedLater();
    std::vector<int> right;
    for (const ChapterTotals& totals : record.reports().chapterTotals()) {
        right.push_back(totals.gradedRight);
    }
    return {accepted, std::count(regraded.begin(), regraded.end(), true), right};
}

int attemptCount(MemoryRecord& record) {
    return static_cast<int>(record.attempts().size());
}

// Merges everything there is, `eventsAtOnce` events or so in each transaction.
int mergeAll(Computer& into, int eventsAtOnce) {
    // Calls mergeIn until it reports nothing more, adding up the answers; every round must
    // succeed.
    int answers = 0;
    MergeOutcome outcome;
    do {
        outcome = into.sync.mergeIn(eventsAtOnce);
        EXPECT_FALSE(outcome.failed);
        answers += outcome.answers;
    } while (outcome.more);
    return answers;
}

// Both write out, then both merge.
int syncBoth(Computer& a, Computer& b, int eventsAtOnce = 20000) {
    // Both write out before either merges, so each merge sees the other's latest file.
    EXPECT_TRUE(a.sync.writeOut());
    EXPECT_TRUE(b.sync.writeOut());
    return mergeAll(a, eventsAtOnce) + mergeAll(b, eventsAtOnce);
}

std::vector<fs::path> eventFilesOf(const std::string& synced) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(synced)) {
        // Event files are the .json files anywhere under the folder, sorted so the order is the
        // same on each call.
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(StudySync, CardsAfterSyncingEqualOneComputerAnsweringEverythingInTimeOrder) {
    // Twelve seeded runs. Even seeds merge one event per transaction and odd seeds all at once, so
    // both ways are tested.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        TempDir folder;
        Computer a(folder.path());
        Computer b(folder.path());
        // What one record holds when every answer is kept on it as it happens.
        Computer alone("");
        std::mt19937 random(seed);
        // A file in each transaction, or everything at once.
        const int eventsAtOnce = seed % 2 == 0 ? 1 : 20000;
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::chrono::milliseconds elapsed{0};
        for (int event = 0; event < 60; ++event) {
            // From seconds to days apart, as study is.
            elapsed += std::chrono::milliseconds(1000 + pick(4) * pick(86'400'000));
            const int sentence = pick(static_cast<int>(sentences.size()));
            const bool correct = pick(3) != 0;
            const bool revealed = pick(4) == 0;
            Computer& studying = pick(2) == 0 ? a : b;
            // The studying computer and the reference get the same time for each answer, so their
            // schedules can match exactly.
            studying.clock.time = alone.clock.time = FakeClock().time + elapsed;
            studying.answer(sentence, correct, revealed);
            alone.answer(sentence, correct, revealed);
            // Now and then the learner accepts a wrong answer, or withdraws an answer accepted.
            if (!correct && pick(3) == 0) {
                studying.accept();
                alone.accept();
            } else if (pick(12) == 0) {
                studying.withdraw(sentence);
                alone.withdraw(sentence);
            }
            // Now and then a computer syncs in the middle.
            if (pick(10) == 0) {
                syncBoth(a, b, eventsAtOnce);
            }
        }
        syncBoth(a, b, eventsAtOnce);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // 60 events, one answer each, reach both computers.
        EXPECT_EQ(attemptCount(a.record), 60);
        EXPECT_EQ(attemptCount(b.record), 60);
        EXPECT_EQ(a.record.attemptIds(), b.record.attemptIds());
        // The reference saw each answer in time order, so schedules and judgements equal to its
        // own show that sync order does not matter.
        EXPECT_EQ(schedules(a.record), schedules(alone.record));
        EXPECT_EQ(schedules(b.record), schedules(alone.record));
        EXPECT_EQ(judgements(a.record), judgements(alone.record));
        EXPECT_EQ(judgements(b.record), judgements(alone.record));
    }
}

TEST(StudySync, FilesArrivingInAnyOrderOrTwiceGiveTheSameRecord) {
    TempDir folder;
    TempDir aside;
    Computer a(folder.path());
    // Three rounds 26 hours apart, each written out as its own file. Round 1's first answer is
    // wrong and round 2's second answer is revealed.
    for (int round = 0; round < 3; ++round) {
        a.clock.time += 26h;
        a.answer(0, round != 1);
        a.answer(1, true, round == 2);
        ASSERT_TRUE(a.sync.writeOut());
    }
    const std::vector<fs::path> files = eventFilesOf(folder.path());
    ASSERT_EQ(files.size(), 3u) << "one file for each writing out";

    // The last file arrives first, then the others; then one again as a sync tool's conflict copy.
    Computer b(folder.path());
    // Moves all but the last file aside, so b first sees only the newest; the older two are then
    // put back.
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        fs::rename(files[i], fs::path(aside.path()) / files[i].filename());
    }
    // Each file holds two answers.
    EXPECT_EQ(b.sync.mergeIn().answers, 2);
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        fs::rename(fs::path(aside.path()) / files[i].filename(), files[i]);
    }
    // The two left come in one transaction each when a transaction takes a single event.
    const MergeOutcome firstPart = b.sync.mergeIn(1);
    // With one event per transaction, the two files put back take one call each, and more tells
    // whether another remains.
    EXPECT_EQ(firstPart.answers, 2);
    EXPECT_TRUE(firstPart.more);
    const MergeOutcome lastPart = b.sync.mergeIn(1);
    EXPECT_EQ(lastPart.answers, 2);
    EXPECT_FALSE(lastPart.more);
    const auto conflictCopy =
        files[0].parent_path() / (files[0].stem().string() + ".sync-conflict-20261213-080000-ABCDEFG.json");
    fs::copy_file(files[0], conflictCopy);
    EXPECT_EQ(b.sync.mergeIn().answers, 0) << "its attempts are known by their ids";
    // A further merge finds nothing new either.
    EXPECT_EQ(b.sync.mergeIn().answers, 0);

    // Six attempts: three files of two answers each.
    EXPECT_EQ(attemptCount(b.record), 6);
    EXPECT_EQ(schedules(b.record), schedules(a.record));
}

TEST(StudySync, ClocksHoursApartStillEndWithTheSameCards) {
    TempDir folder;
    Computer a(folder.path());
    Computer b(folder.path());
    // b's clock runs five hours behind a's.
    b.clock.time -= 5h;
    // The answers interleave: eight rounds of one answer on each computer give 16 after the sync.
    for (int i = 0; i < 8; ++i) {
        a.clock.time += 37min;
        b.clock.time += 41min;
        a.answer(i % 3, i % 2 == 0);
        b.answer(i % 4, i % 3 != 0, i == 5);
    }
    syncBoth(a, b);
    EXPECT_EQ(attemptCount(a.record), 16);
    EXPECT_EQ(schedules(a.record), schedules(b.record));
    // The computer behind goes on answering: a time before the card's last review counts as none
    // elapsed, and both still agree.
    b.answer(0, true);
    syncBoth(a, b);
    EXPECT_EQ(schedules(a.record), schedules(b.record));
}

TEST(StudySync, MasteredMarksAndTheirUndoTravel) {
    TempDir folder;
    Computer a(folder.path());
    Computer b(folder.path());
    a.answer(0, false);
    b.answer(1, false);
    const Utf8Text first("iamastudent.");
    // After syncing, b holds the same mastered time; the unmark then travels and leaves an empty
    // time.
    ASSERT_TRUE(a.record.reports().markMastered({first}, "2026-12-12T09:00:00.000Z"));
    syncBoth(a, b);
    EXPECT_EQ(b.record.masteredAt(first), "2026-12-12T09:00:00.000Z");
    ASSERT_TRUE(a.record.reports().unmarkMastered({first}));
    syncBoth(a, b);
    EXPECT_EQ(b.record.masteredAt(first), "");
    // Once the unmark has travelled, both lists of mistakes are the same size.
    EXPECT_EQ(a.record.reports().mistakes().size(), b.record.reports().mistakes().size());
}

TEST(StudySync, AcceptedAnswersRegradeOnTheOtherComputerWhicheverCameFirstAndTheirWithdrawalToo) {
    TempDir folder;
    Computer a(folder.path());
    Computer b(folder.path());
    // Sentence 0's wrong answer reaches the other computer before its acceptance; sentence 1's with it,
    // as it was typed.
    a.answer(0, false);
    // This sync carries only the wrong answer; the acceptance follows in the next one.
    syncBoth(a, b);
    a.clock.time += 1min;
    a.accept();
    a.answer(1, false);
    a.accept();
    syncBoth(a, b);
    for (const int sentence : {0, 1}) {
        EXPECT_EQ(b.record.acceptedAnswers().acceptedFor(Computer::cardKey(sentence)),
                  std::vector<Utf8Text>{Utf8Text("wrong")});
    }
    // Both wrong attempts are regraded as accepted later on b, and neither is left as a mistake.
    EXPECT_EQ(b.record.acceptedLater(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(b.record.reports().mistakes().empty());
    EXPECT_EQ(schedules(b.record), schedules(a.record));

    a.clock.time += 1min;
    a.withdraw(0);
    syncBoth(a, b);
    // Withdrawing sentence 0's acceptance undoes only its regrade, so that attempt is a mistake
    // again.
    EXPECT_EQ(b.record.acceptedLater(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(b.record.acceptedAnswers().acceptedFor(Computer::cardKey(0)).empty());
    ASSERT_EQ(b.record.reports().mistakes().size(), 1u);
    EXPECT_EQ(schedules(b.record), schedules(a.record));
    EXPECT_EQ(b.record.acceptedAnswers().all(), a.record.acceptedAnswers().all());
}

TEST(StudySync, NewWordsAndTheirRemovalTravel) {
    TempDir folder;
    Computer a(folder.path());
    Computer b(folder.path());
    // Each computer adds a different word before either syncs.
    ASSERT_TRUE(
        a.record.newWords().add({Utf8Text("went"), Utf8Text("He went home."), "2026-12-12T08:00:00.000Z"}));
    ASSERT_TRUE(b.record.newWords().add(
        {Utf8Text("station"), Utf8Text("At the station."), "2026-12-12T09:00:00.000Z"}));
    syncBoth(a, b);
    EXPECT_EQ(a.record.newWords().words().size(), 2u);
    EXPECT_EQ(b.record.newWords().words(), a.record.newWords().words());
    // b removes the word that a added; the removal reaches a.
    ASSERT_TRUE(b.record.newWords().remove(Utf8Text("went"), "2026-12-12T10:00:00.000Z"));
    syncBoth(a, b);
    EXPECT_EQ(a.record.newWords().words(),
              (std::vector<NewWord>{
                  {Utf8Text("station"), Utf8Text("At the station."), "2026-12-12T09:00:00.000Z"}}));
    EXPECT_EQ(b.record.newWords().words(), a.record.newWords().words());
}

TEST(StudySync, AFileStillBeingCarriedWaitsAndANewerOneIsNamedOnce) {
    TempDir folder;
    Computer a(folder.path());
    a.answer(0, true);
    a.answer(2, false);
    ASSERT_TRUE(a.sync.writeOut());
    // The only event file that a wrote.
    const fs::path file = eventFilesOf(folder.path()).at(0);
    const std::string whole = folder.read(fs::relative(file, folder.path()).string());
    // Half of it has arrived.
    fs::resize_file(file, whole.size() / 2);

    Computer b(folder.path());
    MergeOutcome outcome = b.sync.mergeIn();
    // A half file counts as waiting, not as malformed, and is read in full once the rest arrives.
    EXPECT_EQ(outcome.waiting, 1);
    EXPECT_EQ(attemptCount(b.record), 0) << "nothing of a half file";
    folder.write(fs::relative(file, folder.path()).string(), whole);
    EXPECT_EQ(b.sync.mergeIn().answers, 2);

    // A file of version 9 in another device's folder is reported as newer, named by its path below
    // the folder that holds the device folders.
    folder.write("venlorin/fedcba9876543210/events-later.json", R"({"venlorin-events":9})");
    outcome = b.sync.mergeIn();
    ASSERT_EQ(outcome.newer.size(), 1u);
    EXPECT_EQ(outcome.newer[0], "fedcba9876543210/events-later.json");
    EXPECT_TRUE(b.sync.mergeIn().newer.empty()) << "named once";
}

TEST(StudySync, EachComputerWritesOnlyIntoItsOwnFolderAndAnotherFolderGetsEverything) {
    TempDir folder;
    TempDir other;
    Computer a(folder.path());
    Computer b(folder.path());
    a.answer(0, true);
    b.answer(1, true);
    syncBoth(a, b);
    std::set<std::string> writers;
    for (const fs::path& file : eventFilesOf(folder.path())) {
        // The parent folder of each event file names its writer; two writers mean each computer
        // wrote only into its own folder.
        writers.insert(file.parent_path().filename().string());
    }
    EXPECT_EQ(writers.size(), 2u);
    // Writing out again with nothing new writes nothing.
    const std::size_t before = eventFilesOf(folder.path()).size();
    EXPECT_TRUE(a.sync.writeOut());
    EXPECT_EQ(eventFilesOf(folder.path()).size(), before);

    // After choosing another folder, a writes all its own answers there; a new computer merging
    // from it gets only a's one answer.
    ASSERT_TRUE(a.sync.choose(other.path()));
    ASSERT_TRUE(a.sync.writeOut());
    Computer c(other.path());
    EXPECT_EQ(c.sync.mergeIn().answers, 1) << "its own answers; b writes its own there when it syncs there";
}

TEST(StudySync, OtherComputersAreListedByTheirNamesWithTheirAnswers) {
    TempDir folder;
    Computer a(folder.path());
    Computer b(folder.path());
    // rename sets the name others see: b lists a by it, with a's answer count and the time of its
    // last answer.
    ASSERT_TRUE(a.sync.rename(Utf8Text("书房")));
    a.answer(0, true);
    a.answer(1, false);
    syncBoth(a, b);
    const std::vector<OtherComputer> others = b.sync.otherComputers();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].name, Utf8Text("书房"));
    EXPECT_EQ(others[0].answers, 2);
    EXPECT_EQ(others[0].lastAnswer, isoUtc(a.clock.time));
    EXPECT_TRUE(a.sync.otherComputers().empty()) << "b answered nothing yet, and a is not its own other";
}

TEST(StudySync, ImportedChaptersTravelOnceAndTheSameContentIsTheSameChapter) {
    TempDir folder;
    Computer a(folder.path());
    Computer b(folder.path());
    // Chapters 4 and 5 on a; b already has the second one's content as its chapter 2.
    a.import(4, "Hello.\r\n", "\xc4\xe3\xba\xc3\r\n");
    a.import(5, "Bye.\r\n", "\xd4\xd9\xbc\xfb\r\n");
    // b imported the second one itself, under another number.
    b.import(2, "Bye.\r\n", "\xd4\xd9\xbc\xfb\r\n");
    ASSERT_TRUE(a.sync.writeOut());
    ASSERT_TRUE(b.sync.writeOut());

    const MergeOutcome outcome = b.sync.mergeIn();
    // Content equal to b's chapter 2 is recognised and skipped; only the new chapter is written,
    // as 3 after b's 1 and 2.
    EXPECT_EQ(outcome.chapters, std::vector<int>{3}) << "the next free number here";
    EXPECT_EQ(b.chapters(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.home.read("res/section3/TXT1.TXT"), "Hello.\r\n");
    EXPECT_EQ(b.home.read("res/section3/TXT2.TXT"), "\xc4\xe3\xba\xc3\r\n");
    EXPECT_TRUE(b.sync.mergeIn().chapters.empty()) << "once";
    EXPECT_TRUE(b.sync.writeOut());
    EXPECT_TRUE(a.sync.mergeIn().chapters.empty()) << "a has both already; section1 was not imported";
    EXPECT_EQ(a.chapters(), (std::vector<int>{1, 4, 5}));
}

TEST(StudySync, AChapterNotWhollyCarriedYetWaits) {
    TempDir folder;
    Computer a(folder.path());
    a.import(2, "Hello.\r\n", "\xc4\xe3\xba\xc3\r\n");
    ASSERT_TRUE(a.sync.writeOut());
    fs::path prompts;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        if (entry.path().filename() == "TXT2.TXT") {
            prompts = entry.path();
        }
    }
    ASSERT_FALSE(prompts.empty());
    const std::string whole = folder.read(fs::relative(prompts, folder.path()).string());
    // The published TXT2.TXT is cut to two bytes. The chapter is held back and counted as waiting,
    // then written as chapter 2 once the file is whole.
    fs::resize_file(prompts, 2);

    Computer b(folder.path());
    MergeOutcome outcome = b.sync.mergeIn();
    EXPECT_TRUE(outcome.chapters.empty());
    EXPECT_EQ(outcome.waiting, 1);
    folder.write(fs::relative(prompts, folder.path()).string(), whole);
    outcome = b.sync.mergeIn();
    EXPECT_EQ(outcome.chapters, std::vector<int>{2});
    EXPECT_EQ(outcome.waiting, 0);
}

TEST(StudySync, AChapterWithoutOtherAnswersKeepsTheNameItWasSharedUnder) {
    TempDir folder;
    Computer a(folder.path());
    a.import(2, "Hello.\r\n", "\xc4\xe3\xba\xc3\r\n");
    ASSERT_TRUE(a.sync.writeOut());
    const std::vector<fs::path> published = publishedChapters(folder.path());
    ASSERT_EQ(published.size(), 1u);
    // SHA-256 of "8:6:" and the two files: what a computer published before chapters had ALSO.TXT.
    EXPECT_EQ(published[0].filename(), "08f93c7747fc056a5c907b5615b5fca1");
}

TEST(StudySync, AChaptersOtherAnswersTravelWithIt) {
    TempDir folder;
    Computer a(folder.path());
    a.import(2, "Hello.\r\n", "\xc4\xe3\xba\xc3\r\n", "Hi. | Hey.\r\n");
    ASSERT_TRUE(a.sync.writeOut());
    const std::vector<fs::path> published = publishedChapters(folder.path());
    ASSERT_EQ(published.size(), 1u);
    // The content of ALSO.TXT changes the name of the published folder.
    EXPECT_NE(published[0].filename(), "08f93c7747fc056a5c907b5615b5fca1") << "ALSO.TXT is of its content";
    const fs::path also = published[0] / "ALSO.TXT";
    const std::string whole = folder.read(fs::relative(also, folder.path()).string());
    EXPECT_EQ(whole, "Hi. | Hey.\r\n");

    // The sync tool carries files one by one: the chapter waits for the last.
    fs::remove(also);
    Computer b(folder.path());
    MergeOutcome outcome = b.sync.mergeIn();
    EXPECT_TRUE(outcome.chapters.empty());
    EXPECT_EQ(outcome.waiting, 1);
    folder.write(fs::relative(also, folder.path()).string(), whole);
    outcome = b.sync.mergeIn();
    EXPECT_EQ(outcome.chapters, std::vector<int>{2});
    // The alternatives file arrives with the chapter, next to its answers.
    EXPECT_EQ(b.home.read("res/section2/ALSO.TXT"), "Hi. | Hey.\r\n");
    EXPECT_EQ(b.home.read("res/section2/TXT1.TXT"), "Hello.\r\n");
}

TEST(StudySync, TheSameSentencesWithOtherAnswersAreNotAddedTwice) {
    TempDir folder;
    Computer a(folder.path());
    Computer b(folder.path());
    // The same answers and prompts on both computers, with alternatives only on a. Neither merge
    // adds a chapter, so each computer keeps its own numbering.
    a.import(2, "Hello.\r\n", "\xc4\xe3\xba\xc3\r\n", "Hi.\r\n");
    b.import(3, "Hello.\r\n", "\xc4\xe3\xba\xc3\r\n");
    ASSERT_TRUE(a.sync.writeOut());
    ASSERT_TRUE(b.sync.writeOut());
    EXPECT_TRUE(b.sync.mergeIn().chapters.empty());
    EXPECT_TRUE(a.sync.mergeIn().chapters.empty());
    EXPECT_EQ(a.chapters(), (std::vector<int>{1, 2}));
    EXPECT_EQ(b.chapters(), (std::vector<int>{1, 3}));
}

} // namespace
