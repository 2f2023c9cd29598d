/*
 * Writes a chapter's files into a hidden scratch folder beside the chapters, syncs them, then puts
 * that folder in the chapter's place with a rename, so the trainer finds the whole old chapter or
 * the whole new one. inspectTarget reports what is in the way (an existing folder, locks another
 * process holds, recordings) and writeChapter acts on it after tidying earlier imports' leftovers.
 * A stop request is checked between files and before the swap; existing recordings are then moved
 * to a stamped name beside them.
 */
#include "core/import/writing/chapter_writing.hpp"

#include "core/chapter_files/chapter_paths.hpp"
#include "core/import/writing/chapter_leftovers.hpp"

#include <QDateTime>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace importing {

namespace {

// Each write call hands over at most 1 MiB, so a stop request is checked at least that often.
constexpr std::size_t writeChunk = 1 << 20;

bool present(const fs::path& path) {
    std::error_code error;
    // symlink_status counts a dangling symlink as present; a failed check counts as absent.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Another process holds the file's lock: the trainer keeps the chapter it shows locked.
bool heldElsewhere(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        return false;
    }
    // An exclusive, non-blocking lock on a fresh descriptor fails with EWOULDBLOCK only when
    // another descriptor holds a lock; when it succeeds, closing the descriptor releases it at
    // once.
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

std::string failure(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

// The file written and on the disk; an error message when not.
std::string writeFile(const fs::path& path, const std::string& bytes,
                      const std::function<bool()>& stopRequested) {
    // O_EXCL refuses a file that already exists, so nothing already in the scratch folder is
    // written over.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return failure("cannot make", path, errno);
    }
    std::size_t written = 0;
    // A stop ends the loop with the file partly written; the caller checks the stop request right
    // after and removes the folder.
    while (written < bytes.size() && !stopRequested()) {
        const std::size_t size = std::min(writeChunk, bytes.size() - written);
        const ssize_t n = ::write(descriptor, bytes.data() + written, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes is taken as a full disk, so the loop cannot spin without progress.
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(descriptor);
            return failure("cannot write", path, error);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data is synced before the folder is renamed into the chapter's place.
    if (::fsync(descriptor) != 0) {
        const int error = errno;
        ::close(descriptor);
        return failure("cannot write", path, error);
    }
    if (::close(descriptor) != 0) {
        return failure("cannot write", path, errno);
    }
    return {};
}

void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// renameat2's flags, where the file system knows them; false with errno otherwise.
bool renameWith(const fs::path& from, const fs::path& to, unsigned flags) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0;
}

bool unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

// A name beside `folder` that is free, for recordings set aside.
fs::path asideName(const fs::path& folder) {
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    fs::path aside = folder.parent_path() / (folder.filename().string() + ".before-import-" + stamp);
    // When the stamped name is taken, -2, -3 and so on are tried until one is free.
    for (int n = 2; present(aside); ++n) {
        aside = folder.parent_path() /
                (folder.filename().string() + ".before-import-" + stamp + "-" + std::to_string(n));
    }
    return aside;
}

} // namespace

// Returns the first number from 1 with no chapter folder: with folders 1, 2 and 4 present it
// returns 3.
int nextFreeChapter(const InstallFolder& installation) {
    int chapter = 1;
    while (installation.exists(chapterFolder(text::numberToText(static_cast<std::int64_t>(chapter))))) {
        ++chapter;
    }
    return chapter;
}

ChapterTarget inspectTarget(const InstallFolder& installation, int chapter) {
    ChapterTarget target;
    const Text number = text::numberToText(static_cast<std::int64_t>(chapter));
    target.res = installation.locate("\\res");
    std::error_code error;
    target.resIsFolder = fs::is_directory(target.res, error);
    target.folder = installation.locate(chapterFolder(number));
    target.exists = present(target.folder);
    // Locks are looked for only in a chapter that exists; either the answers or the prompts file
    // being locked makes it held.
    if (target.exists) {
        target.held = heldElsewhere(installation.locate(chapterFile(number, answersFileName))) ||
                      heldElsewhere(installation.locate(chapterFile(number, promptsFileName)));
    }
    const fs::path recordings = installation.locate(recordingsFolder(number));
    if (present(recordings)) {
        target.recordings = recordings;
    }
    return target;
}

ChapterWrite writeChapter(const InstallFolder& installation, int chapter, const ChapterBytes& bytes,
                          bool replace, const std::function<bool()>& stopRequested) {
    ChapterWrite result;
    const ChapterTarget target = inspectTarget(installation, chapter);
    result.folder = target.folder;
    if (!target.resIsFolder) {
        result.problem = "there is no chapters folder " + target.res.string();
        return result;
    }
    // Leftovers of imports no longer running are removed or restored before this import makes its
    // own scratch folder.
    tidyLeftovers(target.res);
    if (target.exists && !replace) {
        result.outcome = ChapterWrite::Outcome::exists;
        return result;
    }
    if (target.held) {
        result.outcome = ChapterWrite::Outcome::held;
        return result;
    }

    const fs::path scratch = target.res / scratchFolderName(chapter, static_cast<long>(::getpid()));
    std::error_code error;
    // tidyLeftovers keeps the folders of running processes, this one included, so a folder with
    // this process's id is cleared here before mkdir.
    fs::remove_all(scratch, error);
    if (::mkdir(scratch.c_str(), 0777) != 0) {
        result.problem = failure("cannot make the folder", scratch, errno);
        return result;
    }
    // Removes the scratch folder and returns a copy of result with the outcome and message set;
    // every exit after the folder is made goes through it.
    const auto giveUp = [&](ChapterWrite::Outcome outcome, std::string problem) {
        fs::remove_all(scratch, error);
        result.outcome = outcome;
        result.problem = std::move(problem);
        return result;
    };
    // The mark lets the learner's other computers be given the chapter; the trainer reads past it.
    const std::string mark;
    for (const auto& [name, content] :
         {std::pair{answersFileName, &bytes.answers}, std::pair{promptsFileName, &bytes.prompts},
          std::pair{alternativesFileName, &bytes.alternatives}, std::pair{importedMark, &mark}}) {
        if (content == &bytes.alternatives && content->empty()) {
            continue;
        }
        if (std::string problem = writeFile(scratch / name, *content, stopRequested); !problem.empty()) {
            return giveUp(ChapterWrite::Outcome::cannotWrite, problem);
        }
        if (stopRequested()) {
            return giveUp(ChapterWrite::Outcome::stopped, {});
        }
    }
    syncFolder(scratch);
    if (stopRequested()) {
        return giveUp(ChapterWrite::Outcome::stopped, {});
    }

    if (!target.exists) {
        // Without replacing a chapter that another import or the learner made meanwhile.
        if (!renameWith(scratch, target.folder, RENAME_NOREPLACE)) {
            if (unsupported(errno) && !present(target.folder)) {
                if (::rename(scratch.c_str(), target.folder.c_str()) != 0) {
                    return giveUp(ChapterWrite::Outcome::cannotWrite,
                                  failure("cannot make", target.folder, errno));
                }
            } else if (errno == EEXIST || errno == ENOTEMPTY || unsupported(errno)) {
                return giveUp(ChapterWrite::Outcome::exists, {});
            } else {
                return giveUp(ChapterWrite::Outcome::cannotWrite,
                              failure("cannot make", target.folder, errno));
            }
        }
    } else if (renameWith(scratch, target.folder, RENAME_EXCHANGE)) {
        // The old chapter is in the scratch folder's place now.
        fs::remove_all(scratch, error);
    } else if (unsupported(errno)) {
        // Without an exchange, the old chapter is first moved to a set-aside folder; if the
        // process dies before the new one is in place, the next tidyLeftovers moves it back.
        const fs::path aside = target.res / replacedFolderName(chapter, static_cast<long>(::getpid()));
        if (::rename(target.folder.c_str(), aside.c_str()) != 0) {
            return giveUp(ChapterWrite::Outcome::cannotWrite,
                          failure("cannot move aside", target.folder, errno));
        }
        if (::rename(scratch.c_str(), target.folder.c_str()) != 0) {
            // errno is kept first, since moving the old chapter back may change it.
            const int renameError = errno;
            ::rename(aside.c_str(), target.folder.c_str());
            return giveUp(ChapterWrite::Outcome::cannotWrite,
                          failure("cannot make", target.folder, renameError));
        }
        fs::remove_all(aside, error);
    } else {
        return giveUp(ChapterWrite::Outcome::cannotWrite, failure("cannot replace", target.folder, errno));
    }
    syncFolder(target.res);
    result.outcome = ChapterWrite::Outcome::written;

    // The chapter is already written, so a failed move of the recordings is reported in
    // recordingsLeft rather than as a problem.
    if (!target.recordings.empty()) {
        const fs::path aside = asideName(target.recordings);
        fs::rename(target.recordings, aside, error);
        (error ? result.recordingsLeft : result.recordingsMovedTo) = error ? target.recordings : aside;
    }
    return result;
}

} // namespace importing
