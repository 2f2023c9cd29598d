/*
 * Lays out the synced folder and writes event files into it: each computer's files live under
 * venlorin/<device>. A file is written whole by creating it under a hidden ".writing-" name,
 * flushing it to disk, renaming it into place and then flushing the folder. eventFiles lists the
 * visible .json files of every computer, sorted by key so callers see them in a stable order. tidy
 * removes this computer's hidden leftovers from an interrupted write. Errors come back as an empty
 * result or are swallowed through std::error_code, never as exceptions.
 */
#include "core/sync/sync_folder.hpp"

#include <QRandomGenerator>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace syncfolder {

namespace {

constexpr const char* hiddenPrefix = ".writing-";

// Each byte is drawn from the system generator and written as two lowercase hex digits, high half
// first, so randomHex(4) gives 8 characters and newDeviceId gives 16.
std::string randomHex(int bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (int i = 0; i < bytes; ++i) {
        const quint32 byte = QRandomGenerator::system()->bounded(256U);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

bool isEventFile(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code error;
    // Hidden names, the ".writing-" ones included, are skipped, and so is anything that is not a
    // regular .json file; an error while reading the type counts as not a file.
    return entry.is_regular_file(error) && !name.starts_with('.') && name.ends_with(".json");
}

// On the disk before it is renamed into place, so that a power cut leaves the whole file or none.
bool writeSynced(const fs::path& path, const QByteArray& bytes) {
    // O_EXCL makes the open fail when the hidden name already exists, so a leftover file is never
    // written into.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    qsizetype done = 0;
    // write may take fewer bytes than asked; the loop goes on from `done` until all are out, and
    // gives up on a zero or failed write.
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written <= 0) {
            ::close(fd);
            return false;
        }
        done += written;
    }
    // The bytes must be on the disk before the rename; the descriptor is closed even when fsync
    // fails.
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Flushing the directory after the rename makes the new name itself survive a power cut; if the
// folder cannot be opened, the step is skipped.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

fs::path computerFolder(const fs::path& synced, const std::string& device) {
    return synced / "venlorin" / device;
}

std::string newDeviceId() {
    return randomHex(8);
}

std::vector<EventFile> eventFiles(const fs::path& synced) {
    std::vector<EventFile> found;
    std::error_code error;
    // A missing venlorin folder sets `error` and leaves the loop empty, so no files are found.
    for (const fs::directory_entry& computer : fs::directory_iterator(synced / "venlorin", error)) {
        std::error_code inner;
        if (!computer.is_directory(inner)) {
            continue;
        }
        for (const fs::directory_entry& file : fs::directory_iterator(computer.path(), inner)) {
            if (isEventFile(file)) {
                std::error_code sized;
                const auto size = file.file_size(sized);
                // A file whose size cannot be read is left out of this listing and may show up in
                // a later one.
                if (!sized) {
                    found.push_back(
                        {computer.path().filename().string() + "/" + file.path().filename().string(),
                         file.path(), static_cast<long long>(size)});
                }
            }
        }
    }
    std::sort(found.begin(), found.end(),
              [](const EventFile& a, const EventFile& b) { return a.key < b.key; });
    return found;
}

std::string writeEvents(const fs::path& synced, const std::string& device, const QByteArray& bytes,
                        const std::string& stamp) {
    const fs::path folder = computerFolder(synced, device);
    std::error_code error;
    fs::create_directories(folder, error);
    // The random suffix keeps two writes with the same stamp apart, e.g.
    // "events-<stamp>-1a2b3c4d.json".
    const std::string name = "events-" + stamp + "-" + randomHex(4) + ".json";
    const fs::path hidden = folder / (hiddenPrefix + name);
    // The hidden file is removed in case writeSynced left part of it behind.
    if (error || !writeSynced(hidden, bytes)) {
        fs::remove(hidden, error);
        return {};
    }
    fs::rename(hidden, folder / name, error);
    if (error) {
        fs::remove(hidden, error);
        return {};
    }
    syncFolder(folder);
    return device + "/" + name;
}

void tidy(const fs::path& synced, const std::string& device) {
    std::error_code error;
    // A missing computer folder gives an empty loop; failed removals are ignored.
    for (const fs::directory_entry& file : fs::directory_iterator(computerFolder(synced, device), error)) {
        if (file.path().filename().string().starts_with(hiddenPrefix)) {
            std::error_code ignored;
            fs::remove(file.path(), ignored);
        }
    }
}

} // namespace syncfolder
