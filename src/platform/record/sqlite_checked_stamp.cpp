/*
 * Decides whether the record can skip its full check at opening. stampChecked writes the record's
 * size and modification time into "<record>.checked". checkedAsLeft accepts the record only while
 * no "-wal" file exists and that line still equals the file's current state. A failed stat or a
 * leftover journal removes the stamp or refuses it.
 */
#include "platform/record/sqlite_checked_stamp.hpp"

#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace {

// Appends without a separator: "a.db" with "-wal" gives "a.db-wal".
std::filesystem::path withSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// The record's size and modification time, as the stamp holds them.
std::optional<std::string> fileState(const std::filesystem::path& path) {
    struct stat state {};
    if (::stat(path.c_str(), &state) != 0) {
        return std::nullopt;
    }
    // Size 8192, 100 seconds and 42 nanoseconds give "8192 100.42"; any change of size or time
    // makes the two strings differ.
    return std::to_string(state.st_size) + " " + std::to_string(state.st_mtim.tv_sec) + "." +
           std::to_string(state.st_mtim.tv_nsec);
}

} // namespace

bool checkedAsLeft(const std::filesystem::path& record) {
    if (std::filesystem::exists(withSuffix(record, "-wal"))) {
        return false;
    }
    std::ifstream stamp(withSuffix(record, ".checked"));
    std::string stamped;
    const std::optional<std::string> now = fileState(record);
    return std::getline(stamp, stamped) && now && stamped == *now;
}

void stampChecked(const std::filesystem::path& record) {
    const std::optional<std::string> state = fileState(record);
    if (!state || std::filesystem::exists(withSuffix(record, "-wal"))) {
        removeStamp(record);
        return;
    }
    std::ofstream(withSuffix(record, ".checked"), std::ios::trunc) << *state << "\n";
    std::error_code ignored;
    std::filesystem::permissions(withSuffix(record, ".checked"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
}

void removeStamp(const std::filesystem::path& record) {
    std::error_code ignored;
    std::filesystem::remove(withSuffix(record, ".checked"), ignored);
}
