// Recording a submission and grading its card, as the trainer does it on "提交": the card looked up,
// FSRS, the attempt and the card written in one transaction and synced. A record of 200,000
// attempts and 20,000 cards; 2,000 submissions timed one by one; prints the median, p99 and maximum.
// Run: cmake -S . -B build/bench -G Ninja -DVENLORIN_BENCH=ON -DVENLORIN_TESTS=OFF &&
//      cmake --build build/bench --target record_keep_bench && build/bench/bench/record_keep_bench
#include "core/answering/answer_check.hpp"
#include "core/record/recorder.hpp"
#include "platform/record/sqlite_record.hpp"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

class SteadyClock : public ClockService {
public:
    std::chrono::sys_time<std::chrono::milliseconds> now() override {
        return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    }
};

constexpr int cards = 20000;
constexpr int attempts = 200000;
constexpr int timed = 2000;

std::string sentence(int i) {
    return "Sentence number " + std::to_string(i) + " is here for you.";
}

// The record filled in one transaction, as months of learning would leave it: every card met, and
// attempts ten times over.
void fill(const std::string& path) {
    SqliteRecord made(path);
    made.open();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < attempts; ++i) {
        const std::string key = "sentencenumber" + std::to_string(i % cards) + "isheredforyou.";
        const std::string sql =
            "INSERT INTO attempt(at, chapter, question, sentence, typed, correct, mode, seconds) "
            "VALUES('2026-11-01T08:00:00.000Z', 1, 1, '" +
            key + "', 'typed', 1, 'typed', 3.5)";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

int main() {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/record.sqlite";
    fill(path);
    SqliteRecord record(path);
    record.open();
    SteadyClock clock;
    Recorder recorder(record, clock);
    // With speed as a signal the recorder also weighs the learner's recent answer times; the record
    // is filled with ungraded attempts, the longest look back that weighing can take.
    for (const SpeedSignal speed : {SpeedSignal::ignored, SpeedSignal::counts}) {
        std::vector<double> ms;
        for (int i = 0; i < timed; ++i) {
            recorder.questionShown({"1", i % cards + 1, sentence(i % cards), "句子。"});
            const auto start = std::chrono::steady_clock::now();
            recorder.keepSubmission(sentence(i % cards), i % 4 != 0, speed);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        std::printf(
            "Recording a submission and grading its card%s, %d submissions on a record of %d attempts:\n",
            speed == SpeedSignal::counts ? " (speed as a signal)" : "", timed, attempts);
        std::printf("  median %.3f ms, p99 %.3f ms, max %.3f ms (target: p99 < 2 ms)\n", ms[ms.size() / 2],
                    ms[ms.size() * 99 / 100], ms.back());
    }
    return 0;
}
