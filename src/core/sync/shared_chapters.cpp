/*
 * Shares imported chapters between computers through the synced folder. publish reads each marked
 * chapter's answer, prompt and optional alternatives files, and names them by contentHash. It
 * writes each hash not yet noted in the journal into a folder of that name under this computer's
 * chapters folder, then notes it. receive walks every computer's chapters folders, skipping hidden
 * and already noted ones, and checks the files against their folder name. It then links the hash
 * to a local chapter with the same sentences, or writes the chapter as the next free one. The
 * journal's shared-chapter notes keep each hash from being handled twice on either side.
 */
#include "core/sync/shared_chapters.hpp"

#include "core/chapter_files/chapter_paths.hpp"
#include "core/import/writing/chapter_writing.hpp"
#include "core/installation/whole_file.hpp"

#include <QCryptographicHash>
#include <fcntl.h>
#include <map>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sharedchapters {

namespace {

// 512 MiB, the cap passed to every wholefile::read in this file.
constexpr std::size_t largestChapterFile = 512u << 20;

struct ChapterFiles {
    std::string answers;
    std::string prompts;
    // ALSO.TXT, for a chapter with other accepted answers.
    std::optional<std::string> alternatives;

    // The alternatives are part of the hash, so the same sentences with and without ALSO.TXT get
    // different folder names.
    std::string hash() const { return contentHash(answers, prompts, alternatives); }
};

std::optional<std::string> readWhole(const fs::path& path) {
    wholefile::Contents contents = wholefile::read(path, largestChapterFile);
    if (contents.status != wholefile::Contents::Status::read) {
        return std::nullopt;
    }
    return std::move(contents.bytes);
}

// The chapter's files; none when one there cannot be read.
std::optional<ChapterFiles> readChapter(const fs::path& answersPath, const fs::path& promptsPath,
                                        const fs::path& alternativesPath) {
    auto answers = readWhole(answersPath);
    auto prompts = readWhole(promptsPath);
    if (!answers || !prompts) {
        return std::nullopt;
    }
    ChapterFiles files{std::move(*answers), std::move(*prompts), std::nullopt};
    // Read apart from the other two. Only a refused read fails the chapter; any other status that
    // is not read leaves it without alternatives.
    wholefile::Contents alternatives = wholefile::read(alternativesPath, largestChapterFile);
    if (alternatives.status == wholefile::Contents::Status::refused) {
        return std::nullopt;
    }
    // An empty ALSO.TXT says what none does, and the import writes none for it.
    if (alternatives.status == wholefile::Contents::Status::read && !alternatives.bytes.empty()) {
        files.alternatives = std::move(alternatives.bytes);
    }
    return files;
}

std::optional<ChapterFiles> localChapter(const InstallFolder& installation, int number) {
    const Text chapterNo = text::numberToText(number);
    return readChapter(installation.locate(chapterFile(chapterNo, answersFileName)),
                       installation.locate(chapterFile(chapterNo, promptsFileName)),
                       installation.locate(chapterFile(chapterNo, alternativesFileName)));
}

// The chapters of the installation, by number, and whether an import wrote each.
std::map<int, bool> localChapters(const InstallFolder& installation) {
    std::map<int, bool> found;
    std::error_code error;
    // A missing or unreadable res folder sets the error and yields an end iterator, giving an
    // empty map.
    for (const fs::directory_entry& entry : fs::directory_iterator(installation.locate("\\res"), error)) {
        if (const std::optional<int> number = chapterNumberOfFolder(entry.path().filename().string())) {
            std::error_code marked;
            // An error while checking for the import mark counts as not imported.
            found[*number] = fs::exists(entry.path() / importing::importedMark, marked);
        }
    }
    return found;
}

bool writeSynced(const fs::path& path, const std::string& bytes) {
    // POSIX calls, so the descriptor can be fsynced before it is closed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A zero-byte write also counts as failure, so the loop cannot spin without progress.
        if (written <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    // Both fsync and close must succeed, and close is still called when fsync fails.
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Under a hidden name, then renamed into place whole.
bool writeChapterFolder(const fs::path& chapters, const std::string& hash, const ChapterFiles& files) {
    std::error_code error;
    // The leading dot makes receive skip the folder while it is written. A leftover from an
    // earlier try is removed first.
    const fs::path hidden = chapters / (".writing-" + hash);
    fs::remove_all(hidden, error);
    fs::create_directories(hidden, error);
    if (error || !writeSynced(hidden / answersFileName, files.answers) ||
        !writeSynced(hidden / promptsFileName, files.prompts) ||
        (files.alternatives && !writeSynced(hidden / alternativesFileName, *files.alternatives))) {
        fs::remove_all(hidden, error);
        return false;
    }
    // Renamed only after every file is synced, so a folder under the hash's name holds the whole
    // chapter.
    fs::rename(hidden, chapters / hash, error);
    if (error) {
        fs::remove_all(hidden, error);
        return false;
    }
    return true;
}

} // namespace

std::string contentHash(const std::string& answers, const std::string& prompts,
                        const std::optional<std::string>& alternatives) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Lengths first: no two different sets of files give the same bytes to hash. Without
    // ALSO.TXT the bytes are those hashed before chapters had one, so their hashes stay.
    std::string lengths = std::to_string(answers.size()) + ":" + std::to_string(prompts.size()) + ":";
    // For example, 10-byte answers and 20-byte prompts put "10:20:" before their bytes. With a
    // 5-byte ALSO.TXT, the prefix becomes "10:20:5:".
    if (alternatives) {
        lengths += std::to_string(alternatives->size()) + ":";
    }
    hash.addData(QByteArrayView(lengths.data(), static_cast<qsizetype>(lengths.size())));
    hash.addData(QByteArrayView(answers.data(), static_cast<qsizetype>(answers.size())));
    hash.addData(QByteArrayView(prompts.data(), static_cast<qsizetype>(prompts.size())));
    if (alternatives) {
        hash.addData(QByteArrayView(alternatives->data(), static_cast<qsizetype>(alternatives->size())));
    }
    // SHA-256 in hex, cut to its first 32 characters; these are the chapter folder names.
    return hash.result().toHex().left(32).toStdString();
}

bool publish(const InstallFolder& installation, const fs::path& computerFolder, SyncJournal& journal) {
    bool whole = true;
    for (const auto& [number, imported] : localChapters(installation)) {
        // Chapters without the import mark are neither read nor shared.
        const std::optional<ChapterFiles> files =
            imported ? localChapter(installation, number) : std::nullopt;
        if (!files) {
            continue;
        }
        const std::string hash = files->hash();
        // A hash already noted is neither checked on disk nor rewritten.
        if (journal.sharedChapter(hash)) {
            continue;
        }
        std::error_code error;
        const fs::path chapters = computerFolder / "chapters";
        // A folder already under that name counts as written, so the chapter is only noted.
        const bool there =
            fs::is_directory(chapters / hash, error) || writeChapterFolder(chapters, hash, *files);
        // One failed chapter turns `whole` false, but the loop still goes through the rest.
        // Chapters left unnoted are tried on the next publish.
        whole = there && journal.noteSharedChapter(hash, number) && whole;
    }
    return whole;
}

Received receive(const InstallFolder& installation, const fs::path& synced, SyncJournal& journal) {
    Received received;
    // Hashed only when a chapter new to the record comes. By their sentences alone: a chapter here
    // with the same sentences is the same chapter, whatever other answers either accepts.
    std::optional<std::map<std::string, int>> localHashes;
    std::error_code error;
    // Every computer's folder, including this one's. Chapters this computer published and noted
    // are skipped by the journal check.
    for (const fs::directory_entry& computer : fs::directory_iterator(synced / "venlorin", error)) {
        std::error_code inner;
        for (const fs::directory_entry& chapter :
             fs::directory_iterator(computer.path() / "chapters", inner)) {
            const std::string hash = chapter.path().filename().string();
            // Hidden folders are writes still in progress.
            if (hash.starts_with('.') || journal.sharedChapter(hash)) {
                continue;
            }
            // ALSO.TXT still on its way leaves the other files' hash unlike the name.
            std::optional<ChapterFiles> files =
                readChapter(chapter.path() / answersFileName, chapter.path() / promptsFileName,
                            chapter.path() / alternativesFileName);
            // Files that cannot be read, or that do not hash to the folder name, count as waiting
            // and stay unnoted. They are looked at again on the next receive.
            if (!files || files->hash() != hash) {
                ++received.waiting;
                continue;
            }
            if (!localHashes) {
                localHashes.emplace();
                for (const auto& [number, imported] : localChapters(installation)) {
                    if (const std::optional<ChapterFiles> local = localChapter(installation, number)) {
                        // Keyed by the two-file hash. When two local chapters have the same
                        // sentences, emplace keeps the first met, which is the lower number
                        // because the map iterates in order.
                        localHashes->emplace(contentHash(local->answers, local->prompts), number);
                    }
                }
            }
            const std::string sentences = contentHash(files->answers, files->prompts);
            if (const auto same = localHashes->find(sentences); same != localHashes->end()) {
                // A match is only noted against the local chapter's number; nothing is written.
                journal.noteSharedChapter(hash, same->second);
                continue;
            }
            const int number = importing::nextFreeChapter(installation);
            const importing::ChapterWrite written = importing::writeChapter(
                installation, number,
                importing::ChapterBytes{std::move(files->answers), std::move(files->prompts),
                                        std::move(files->alternatives).value_or(std::string())},
                false, [] { return false; });
            if (written.outcome == importing::ChapterWrite::Outcome::written &&
                journal.noteSharedChapter(hash, number)) {
                // Recording the new chapter here means a second copy of the same sentences under
                // another hash, met later in this pass, is only noted and not written again.
                localHashes->emplace(sentences, number);
                received.added.push_back(number);
            }
        }
    }
    return received;
}

} // namespace sharedchapters
