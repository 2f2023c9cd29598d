/*
 * Writes the bytes to a hidden, uniquely named file in the target's own folder, then renames that
 * file over the target, so the rename stays within one file system; folderCanHold is the cheap
 * check made before any work.
 */
#include "replace_file.hpp"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace video {

namespace {

// The folder part of a path: "a.wav" gives ".", "/a.wav" gives "/", "/tmp/x/a.wav" gives "/tmp/x".
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool ensureFolder(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    // Only one level is made; EEXIST still counts as success when another process creates the
    // folder between the stat and the mkdir.
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop resumes where it stopped, and on
        // EINTR it retries the same range.
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::atomic<unsigned> partialCounter{0};

} // namespace

bool folderCanHold(const std::string& path) {
    if (path.empty() || path.back() == '/')
        return false;
    struct stat info {};
    const std::string folder = folderOf(path);
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    // A missing folder is acceptable when its parent is a directory, matching the single mkdir
    // that ensureFolder makes.
    return stat(folderOf(folder).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool replaceFile(const std::string& path, const std::string& bytes) {
    if (path.empty() || path.back() == '/')
        return false;
    const std::string folder = folderOf(path);
    if (!ensureFolder(folder))
        return false;
    // Short enough that the suffix still fits in a file name.
    const std::string name = path.substr(path.find_last_of('/') + 1).substr(0, 160);
    std::string partial;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Hidden and unique per process and call, so concurrent writers never share one.
        partial = folder + "/." + name + "." + std::to_string(getpid()) + "." +
                  std::to_string(partialCounter.fetch_add(1)) + ".partial";
        // O_EXCL refuses a file that is already there, so a leftover partial file is never reused:
        // EEXIST moves on to the next counter value, and any other error gives up.
        fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    // close can report a write error, so its result decides success too.
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(partial.c_str(), path.c_str()) != 0) {
        unlink(partial.c_str());
        return false;
    }
    return true;
}

} // namespace video
