/*
 * Finds a free name "<record>.broken-<UTC time>", numbered "-2", "-3" and on while the name is
 * taken, with the time read again on each try. It drops the record's checked stamp, then renames
 * the record and each journal file beside it. Rename failures are ignored, so journals that do not
 * exist are simply skipped.
 */
#include "platform/record/sqlite_moved_aside.hpp"

#include "platform/record/sqlite_checked_stamp.hpp"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace {

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

} // namespace

std::filesystem::path moveAside(const std::filesystem::path& record) {
    std::filesystem::path aside = record;
    aside += ".broken-" + utcStamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = record;
        aside += ".broken-" + utcStamp() + "-" + std::to_string(n);
    }
    // The stamp describes the old file; left behind, it could let the fresh record at the same
    // path skip its full check.
    removeStamp(record);
    std::error_code ignored;
    std::filesystem::rename(record, aside, ignored);
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = record;
        from += journal;
        std::filesystem::path to = aside;
        to += journal;
        std::filesystem::rename(from, to, ignored);
    }
    return aside;
}
