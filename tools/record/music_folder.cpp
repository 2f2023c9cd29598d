/*
 * Finds which recordings a chapter's folder already holds and readies that folder for new ones.
 * prepareMusicFolder creates the folder when it is missing and then a scratch folder inside it;
 * when the scratch folder cannot be made, it undoes its own mkdir, so a failed run leaves the
 * installation as it found it.
 */
#include "music_folder.hpp"

#include "core/text/text.hpp"
#include "recording_file.hpp"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace record {

std::set<std::string> lowerCaseNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // A missing or unreadable folder gives an empty set rather than an exception, so every
    // recording then counts as absent.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.insert(text::toLower(entry.path().filename().string()));
    }
    return names;
}

PreparedFolder prepareMusicFolder(const std::filesystem::path& folder) {
    PreparedFolder result;
    struct stat info {};
    // lstat first, then stat: a symlink to a folder is accepted, while anything else at that path
    // is refused.
    if (::lstat(folder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode) &&
            !(S_ISLNK(info.st_mode) && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
            result.problem = folder.string() + " is in the way: it is not a folder";
            return result;
        }
    } else if (::mkdir(folder.c_str(), 0777) == 0) {
        result.created = true;
    } else {
        result.problem = "cannot make the folder " + folder.string() + ": " + std::strerror(errno);
        return result;
    }
    // Permission bits do not tell (root writes anywhere, a read-only mount refuses everyone):
    // only trying does.
    const std::filesystem::path scratch = folder / scratchName();
    if (::mkdir(scratch.c_str(), 0700) != 0) {
        result.problem = "cannot write recordings in " + folder.string() + ": " + std::strerror(errno);
        if (result.created) {
            ::rmdir(folder.c_str());
            result.created = false;
        }
        return result;
    }
    result.scratch = scratch;
    return result;
}

} // namespace record
