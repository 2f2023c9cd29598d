#pragma once
// Copies the record's journal back into its file on a thread of its own, so that a submission never
// waits for it: with the journal synced at every commit, a checkpoint in the writer's path costs the
// learner milliseconds every few hundred answers.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

class Checkpointer {
public:
    // The journal pages after which a checkpoint is asked for: SQLite's own default.
    static constexpr int journalPages = 1000;

    explicit Checkpointer(std::filesystem::path record);
    // Waits for a checkpoint under way, then closes its connection.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Takes over `db`'s checkpoints: after each commit, a journal of journalPages or more wakes the
    // thread. `db` must outlive this object.
    void watch(sqlite3* db);

private:
    void request();
    void run();

    std::filesystem::path record_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
