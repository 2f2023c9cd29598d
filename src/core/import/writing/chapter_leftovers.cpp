/*
 * Names the hidden folders an import works in, tagged with the chapter number and the process id,
 * and removes those whose process has ended; the id read back from each name decides which folders
 * are still in use.
 */
#include "core/import/writing/chapter_leftovers.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <regex>
#include <system_error>

namespace fs = std::filesystem;

namespace importing {

namespace {

// Signal 0 only probes: EPERM means the process exists under another user, so it counts as
// running. A pid of 0, left when parsing fails, never counts as running.
bool running(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

std::string scratchFolderName(int chapter, long pid) {
    return ".section" + std::to_string(chapter) + ".import-" + std::to_string(pid);
}

std::string replacedFolderName(int chapter, long pid) {
    return ".section" + std::to_string(chapter) + ".replaced-" + std::to_string(pid);
}

void tidyLeftovers(const fs::path& res) {
    static const std::regex leftover(R"(^\.section(\d{1,9})\.(import|replaced)-(\d{1,10})$)");
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(res, error)) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, leftover)) {
            continue;
        }
        const std::string digits = m[3].str();
        long pid = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        if (running(pid) || !entry.is_directory(error)) {
            continue;
        }
        const fs::path chapter = res / ("section" + m[1].str());
        // An old chapter set aside whose place is still empty is moved back rather than deleted;
        // any other leftover folder is removed.
        if (m[2] == "replaced" && !fs::exists(fs::symlink_status(chapter, error))) {
            fs::rename(entry.path(), chapter, error);
            continue;
        }
        fs::remove_all(entry.path(), error);
    }
}

} // namespace importing
