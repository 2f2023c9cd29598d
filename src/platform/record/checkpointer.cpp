#include "platform/record/checkpointer.hpp"

#include <sqlite3.h>

Checkpointer::Checkpointer(std::filesystem::path record) : record_(std::move(record)) {}

Checkpointer::~Checkpointer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void Checkpointer::watch(sqlite3* db) {
    sqlite3_wal_hook(
        db,
        [](void* self, sqlite3*, const char*, int pages) {
            if (pages >= journalPages) {
                static_cast<Checkpointer*>(self)->request();
            }
            return SQLITE_OK;
        },
        this);
}

void Checkpointer::request() {
    {
        const std::lock_guard lock(mutex_);
        wanted_ = true;
        // Started at the first request: most records never need one in a session.
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

void Checkpointer::run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(record_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        // A connection finds the journal only once it reads: until then it checkpoints nothing.
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_) {
            break;
        }
        wanted_ = false;
        lock.unlock();
        // Passive: never waits for readers or the writer; what is left is copied the next time.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}
