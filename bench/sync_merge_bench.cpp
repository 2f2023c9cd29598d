// Merging another computer's study: a fresh computer taking in 200,000 attempts of 20,000 sentences
// (every card replayed), and a day's 500 attempts merged into it afterwards. Also the time the first
// computer takes to write them out. Records on the disk, as the trainer keeps them.
// Run: cmake -S . -B build/bench -G Ninja -DVENLORIN_BENCH=ON -DVENLORIN_TESTS=OFF &&
//      cmake --build build/bench --target sync_merge_bench && build/bench/bench/sync_merge_bench
#include "core/sync/study_sync.hpp"
#include "platform/record/sqlite_record.hpp"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// A ClockService whose now() returns the one value in the public time field, so every timestamp
// StudySync takes is the same across runs and between both computers.
class FixedClock : public ClockService {
public:
    std::chrono::sys_time<std::chrono::milliseconds> now() override { return time; }
    std::chrono::sys_time<std::chrono::milliseconds> time{std::chrono::milliseconds(1'797'062'400'000)};
};

// 200,000 attempts over 20,000 sentences replay each sentence's card 10 times.
constexpr int cards = 20000;
constexpr int attempts = 200000;
constexpr int dayAttempts = 500;
constexpr int days = 7;

// `count` graded attempts from `first` on, a minute apart from 2026-01-01, each sentence's card beside.
void study(const std::string& path, int first, int count) {
    // Writes to the database file directly through sqlite, which is why main closes recordA around
    // each call; all rows go in one transaction.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* attempt = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO attempt(at, chapter, question, sentence, typed, correct, mode, seconds, "
        "graded, rating, uid) VALUES(strftime('%Y-%m-%dT%H:%M:%fZ', '2026-01-01', ?), 1, ?, ?, "
        "'typed', ?, 'typed', 3.5, 1, ?, lower(hex(randomblob(16))))",
        -1, &attempt, nullptr);
    sqlite3_stmt* card = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT OR IGNORE INTO card(sentence, answer, prompt, chapter, question, due, state, reps, "
        "lapses) VALUES(?, ?, '句子。', 1, ?, '2026-01-01T00:00:00.000Z', 0, 0, 0)",
        -1, &card, nullptr);
    for (int i = first; i < first + count; ++i) {
        // i % cards picks the sentence, so attempts 5 and 20005 share a key; INSERT OR IGNORE
        // keeps the first card made for it.
        const std::string key = "sentencenumber" + std::to_string(i % cards) + "isheredforyou.";
        const std::string answer = "Sentence number " + std::to_string(i % cards) + " is here for you.";
        // Attempt i lies i minutes after the base time, so attempts numbered beyond earlier ones
        // are always later.
        const std::string minutes = "+" + std::to_string(i) + " minutes";
        // Every fourth attempt (i % 4 == 0) is wrong with rating 1; the others are right with
        // rating 3.
        const bool right = i % 4 != 0;
        sqlite3_bind_text(attempt, 1, minutes.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(attempt, 2, i % cards + 1);
        sqlite3_bind_text(attempt, 3, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(attempt, 4, right ? 1 : 0);
        sqlite3_bind_int(attempt, 5, right ? 3 : 1);
        sqlite3_step(attempt);
        // Reset lets the statement run again with new bindings; SQLITE_TRANSIENT copies strings
        // that die with each iteration.
        sqlite3_reset(attempt);
        sqlite3_bind_text(card, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(card, 2, answer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(card, 3, i % cards + 1);
        sqlite3_step(card);
        sqlite3_reset(card);
    }
    sqlite3_finalize(attempt);
    sqlite3_finalize(card);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    const std::filesystem::path synced = root / "synced";
    std::filesystem::create_directories(root / "home-a/res");
    std::filesystem::create_directories(root / "home-b/res");
    const InstallFolder homeA(root / "home-a");
    const InstallFolder homeB(root / "home-b");
    FixedClock clock;

    // The record is opened and closed once before study writes into its file, then reopened for
    // StudySync.
    SqliteRecord recordA(root / "a.sqlite");
    recordA.open();
    recordA.close();
    study(root / "a.sqlite", 0, attempts);
    recordA.open();
    StudySync a(recordA, clock, homeA);
    // Both computers choose the same folder, so what a writes out is what b merges in.
    a.choose(synced);
    auto start = std::chrono::steady_clock::now();
    a.writeOut();
    const double writeOut = msSince(start);

    SqliteRecord recordB(root / "b.sqlite");
    recordB.open();
    StudySync b(recordB, clock, homeB);
    b.choose(synced);
    // In parts, the window answering between them: the longest part is how long it stops.
    int wholeAnswers = 0;
    double firstMerge = 0;
    double longestPart = 0;
    MergeOutcome part;
    // Repeats until mergeIn reports nothing more; firstMerge sums the parts and longestPart keeps
    // the slowest.
    do {
        start = std::chrono::steady_clock::now();
        part = b.mergeIn();
        const double took = msSince(start);
        firstMerge += took;
        longestPart = std::max(longestPart, took);
        wholeAnswers += part.answers;
    } while (part.more);

    std::printf("Writing out %d attempts of %d sentences: %.0f ms\n", attempts, cards, writeOut);
    std::printf("Merging them into a fresh computer (%d answers, every card replayed): %.0f ms in all, the "
                "longest part %.0f ms\n",
                wholeAnswers, firstMerge, longestPart);

    std::vector<double> dayMerges;
    for (int day = 0; day < days; ++day) {
        recordA.close();
        // Each day continues the numbering, so its 500 attempts are new and must all arrive as
        // answers.
        study(root / "a.sqlite", attempts + day * dayAttempts, dayAttempts);
        recordA.open();
        a.writeOut();
        start = std::chrono::steady_clock::now();
        const MergeOutcome merged = b.mergeIn();
        dayMerges.push_back(msSince(start));
        if (merged.answers != dayAttempts) {
            std::fprintf(stderr, "a day's merge added %d answers, not %d\n", merged.answers, dayAttempts);
            return 1;
        }
    }
    // With 7 days, index 3 of the sorted times is the median.
    std::sort(dayMerges.begin(), dayMerges.end());
    std::printf("A day's merge of %d attempts, %d days: median %.1f ms, max %.1f ms\n", dayAttempts, days,
                dayMerges[dayMerges.size() / 2], dayMerges.back());
    // Fails when the first merge brought in a number of answers other than the attempts written.
    return wholeAnswers == attempts ? 0 : 1;
}
