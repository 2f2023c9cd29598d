// Reading the learning record as its windows and reviews do: opening it, 今日复习's due cards (the
// count and the first page), the mistakes book, the totals per chapter and per day of the last 16
// weeks, both windows made and shown, and the export of every attempt. A record of 200,000 attempts over 26
// weeks and 20,000 cards; each read timed repeatedly; prints the median, p99 and maximum. The windows are
// shown on the offscreen platform unless QT_QPA_PLATFORM says otherwise. With --make PATH it only writes its
// record with mistakes on the hard sentences at PATH, closed as a trainer leaves it, for bench/startup. Run:
// cmake -S . -B build/bench -G Ninja -DVENLORIN_BENCH=ON -DVENLORIN_TESTS=OFF &&
//      cmake --build build/bench --target record_read_bench && build/bench/bench/record_read_bench
#include "core/record/attempts_csv.hpp"
#include "core/record/mistakes_book.hpp"
#include "core/record/record_time.hpp"
#include "core/review/review.hpp"
#include "platform/record/sqlite_record.hpp"
#include "platform/services/qt_services.hpp"
#include "ui/mistakes_window.hpp"
#include "ui/record_window.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int cards = 20000;
constexpr int attempts = 200000;
constexpr int days = 26 * 7;
constexpr int masteredMarks = 1000;

class FixedClock : public ClockService {
public:
    explicit FixedClock(Instant now) : now_(now) {}
    std::chrono::sys_time<std::chrono::milliseconds> now() override { return now_; }

private:
    Instant now_;
};

std::string key(int card) {
    return "sentencenumber" + std::to_string(card) + "isheredforyou.";
}

// How a learner's record looks.
struct Shape {
    const char* name;
    // Of the cards, those due by now; the rest fall due over the next half year.
    double dueShare;
    // Of the sentences, those ever answered wrong, and how often each of their attempts is wrong.
    double hardShare;
    double wrongWhenHard;
    // Only the cards due are timed.
    bool dueOnly;
};

// The record as half a year of learning leaves it: each card met ten times, attempts spread evenly
// up to `now`, one in three a second try that does not grade; cards due from ten days ago on, some
// marked mastered.
void fill(const std::string& path, Instant now, const Shape& shape) {
    SqliteRecord made(path);
    made.open();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    std::mt19937 random(12);
    std::uniform_real_distribution<double> unit(0, 1);
    sqlite3_stmt* attempt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO attempt(at, chapter, question, sentence, typed, correct, mode, seconds, "
                       "graded) VALUES(?, ?, ?, ?, 'Sentence number is here, for you.', ?, 'typed', 3.5, ?)",
                       -1, &attempt, nullptr);
    const auto start = now - std::chrono::days(days);
    const auto step =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::days(days)) / attempts;
    for (int i = 0; i < attempts; ++i) {
        const int card = i % cards;
        const std::string at = isoUtc(start + step * i);
        const std::string sentence = key(card);
        sqlite3_bind_text(attempt, 1, at.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(attempt, 2, card / 100 + 1);
        sqlite3_bind_int(attempt, 3, card % 100 + 1);
        sqlite3_bind_text(attempt, 4, sentence.c_str(), -1, SQLITE_TRANSIENT);
        const bool hard = static_cast<double>(card % 100) < shape.hardShare * 100;
        sqlite3_bind_int(attempt, 5, hard && unit(random) < shape.wrongWhenHard ? 0 : 1);
        sqlite3_bind_int(attempt, 6, unit(random) < 2.0 / 3 ? 1 : 0);
        sqlite3_step(attempt);
        sqlite3_reset(attempt);
    }
    sqlite3_finalize(attempt);
    sqlite3_stmt* card = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO card(sentence, answer, prompt, chapter, question, due, stability, difficulty, "
        "state, reps, lapses, last_review) VALUES(?, 'Sentence number is here for you.', "
        "'句子在这里等你。', ?, ?, ?, 12.5, 5.2, 2, 7, 1, ?)",
        -1, &card, nullptr);
    const double firstDue = -10.0;
    const double lastDue = firstDue + 10.0 / shape.dueShare;
    std::uniform_real_distribution<double> dueDay(firstDue, lastDue);
    for (int i = 0; i < cards; ++i) {
        const std::string sentence = key(i);
        const std::string due =
            isoUtc(now + std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::duration<double, std::ratio<86400>>(dueDay(random))));
        const std::string last = isoUtc(now - std::chrono::days(3));
        sqlite3_bind_text(card, 1, sentence.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(card, 2, i / 100 + 1);
        sqlite3_bind_int(card, 3, i % 100 + 1);
        sqlite3_bind_text(card, 4, due.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(card, 5, last.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(card);
        sqlite3_reset(card);
    }
    sqlite3_finalize(card);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::vector<Utf8Text> mastered;
    for (int i = 0; i < masteredMarks; ++i) {
        mastered.push_back(Utf8Text(key(i * (cards / masteredMarks))));
    }
    made.reports().markMastered(mastered, isoUtc(now - std::chrono::days(days / 2)));
}

// One value of the record as another program reads it.
std::string valueOf(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string value;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

// Runs `read` `times` times and prints its times; `target`: the time it should stay under.
void timeIt(const char* what, int times, const char* target, const std::function<void()>& read) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        read();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-52s median %8.3f ms, p99 %8.3f ms, max %8.3f ms  (%d runs%s%s)\n", what,
                ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back(), times,
                *target ? "; target " : "", target);
}

// Ten chapters of 2,000 questions, for the record window to count.
InstallFolder installation(const QTemporaryDir& dir) {
    for (int chapter = 1; chapter <= 10; ++chapter) {
        const std::filesystem::path folder =
            std::filesystem::path(dir.path().toStdString()) / "res" / ("section" + std::to_string(chapter));
        std::filesystem::create_directories(folder);
        std::ofstream answers(folder / "TXT1.TXT", std::ios::binary);
        std::ofstream prompts(folder / "TXT2.TXT", std::ios::binary);
        for (int question = 1; question <= 2000; ++question) {
            answers << "Sentence number " << question << " of this chapter.\r\n";
            prompts << "Prompt " << question << "\r\n";
        }
    }
    return InstallFolder(dir.path().toStdString());
}

void openRecord(const std::string& path) {
    timeIt("open(), as the last trainer left it", 30, "< 5 ms", [&] {
        SqliteRecord record(path);
        record.open();
        record.close();
    });
    timeIt("open(), journal left by a killed trainer", 10, "", [&] {
        std::ofstream(path + "-wal", std::ios::binary);
        SqliteRecord record(path);
        record.open();
        record.close();
    });
}

void showWindows(RecordReports& reports, ClockService& clock) {
    QTemporaryDir dir;
    const InstallFolder folder = installation(dir);
    QtMessageBoxService messages;
    timeIt("学习记录 made and shown", 10, "< 150 ms", [&] {
        RecordWindow window(reports, clock, folder, messages);
        window.show();
        QApplication::processEvents();
    });
    timeIt("错题本 made and shown", 10, "< 150 ms", [&] {
        MistakesWindow window(reports, clock, messages, [](const std::vector<Utf8Text>&) {});
        window.show();
        QApplication::processEvents();
    });
}

void readRecord(const std::string& path, Instant now, const Shape& shape) {
    openRecord(path);
    SqliteRecord record(path);
    record.open();
    FixedClock clock(now);
    const Text until = isoUtc(now);
    int due = 0;
    timeIt("今日复习's due cards (Review::ofDueCards)", 200, "< 10 ms",
           [&] { due = Review::ofDueCards(record.cardQueue(), until)->count(); });
    timeIt("  of which countDue(now)", 200, "", [&] { due = record.cardQueue().countDue(until); });
    timeIt("  of which dueCards(now, first page)", 200, "",
           [&] { record.cardQueue().dueCards(until, std::nullopt, Review::pageSize); });
    std::printf("    (%d cards due)\n", due);
    if (shape.dueOnly) {
        return;
    }
    std::size_t entries = 0;
    timeIt("MistakesBook construction (the mistakes query)", 30, "< 150 ms",
           [&] { entries = MistakesBook(record.reports(), clock).entries().size(); });
    std::printf("    (%s sentences answered wrong, %zu in the book)\n",
                valueOf(path, "SELECT count(*) FROM sentence_wrong").c_str(), entries);
    const Text since = isoUtc(startOfLocalDay(now, -(16 * 7 - 1)));
    std::size_t rows = 0;
    timeIt("chapterTotals + dailyTotals (16 weeks)", 30, "", [&] {
        rows = record.reports().chapterTotals().size() + record.reports().dailyTotals(since).size();
    });
    timeIt("  of which chapterTotals()", 30, "", [&] { rows = record.reports().chapterTotals().size(); });
    timeIt("  of which dailyTotals(16 weeks ago)", 30, "",
           [&] { rows = record.reports().dailyTotals(since).size(); });
    showWindows(record.reports(), clock);
    QTemporaryDir out;
    const QString csv = out.path() + "/attempts.csv";
    timeIt("exportAttempts (every attempt)", 10, "", [&] {
        if (!exportAttempts(record.reports(), csv)) {
            std::printf("export failed\n");
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qt(argc, argv);
    const Instant now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const Shape shapes[] = {
        {"keeping up, a few mistakes on every sentence (15 % wrong, 80 % of sentences)", 0.05, 1.0, 0.15,
         false},
        {"keeping up, mistakes on the hard sentences (20 % of them, wrong half the time)", 0.05, 0.2, 0.5,
         false},
        {"back after months: every card due", 1.0, 0.2, 0.5, true},
    };
    if (argc == 3 && std::string(argv[1]) == "--make") {
        fill(argv[2], now, shapes[1]);
        // Closed whole, as a trainer leaves it.
        SqliteRecord(argv[2]).open();
        return 0;
    }
    for (const Shape& shape : shapes) {
        std::printf("A record of %d attempts over %d days and %d cards, %s:\n", attempts, days, cards,
                    shape.name);
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/record.sqlite";
        fill(path, now, shape);
        readRecord(path, now, shape);
    }
    return 0;
}
