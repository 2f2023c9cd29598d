#include "core/chapter_files/chapter_files.hpp"

#include "core/chapter_files/chapter_encoding.hpp"
#include "core/text/unicode_to_system.hpp"
#include "core/text/utf8_sequence.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

struct ChapterFiles::OpenFile {
    explicit OpenFile(int fd) : descriptor(fd), buffer(readBufferSize) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(descriptor); }

    std::int64_t position() const { return bufferOffset + static_cast<std::int64_t>(next); }
    // Moves the buffer on past the bytes it held; false at the end of the file.
    bool refill();
    bool refillConverted();
    // Reads as far as it takes to know whether the file is GBK, at the first read, so that opening
    // a chapter reads nothing of its prompts before they are wanted.
    void settleEncoding();
    void rewind();

    int descriptor;
    dev_t device = 0;
    ino_t inode = 0;
    // As last measured; refreshed when the reader reaches it.
    std::int64_t length = 0;
    // buffer[0, filled) holds the file's bytes from bufferOffset on; the reader stands at `next`.
    // For a file in UTF-8 or UTF-16, the bytes and offsets are those of its text in GB18030.
    std::vector<char> buffer;
    std::int64_t bufferOffset = 0;
    std::size_t filled = 0;
    std::size_t next = 0;

    // A file in UTF-8 or UTF-16 is converted a buffer at a time as the reader reaches it, so that
    // opening it costs no more than opening it in GBK, and only its length at the opening is read.
    bool encodingSettled = false;
    std::optional<UnicodeText> unicode;
    std::int64_t unicodeLength = 0;
    std::int64_t unicodeOffset = 0;
    // unicodeBytes[0, carried) is a character the previous piece started and the next finishes.
    std::vector<char> unicodeBytes;
    std::size_t carried = 0;
};

namespace {

// Bytes that interrupt the plain run of a line: the three that end it and every lead byte.
constexpr std::array<bool, 256> stopBytes = [] {
    std::array<bool, 256> stops{};
    stops[0] = stops['\n'] = stops[26] = true;
    for (std::size_t b = 0x80; b < stops.size(); ++b) {
        stops[b] = true;
    }
    return stops;
}();

// Never the second byte of a character: a lead byte before one is broken, and the break stays.
bool isLineBreak(unsigned char byte) {
    return byte == '\n' || byte == '\r';
}

// A lead byte without its second byte, as U+FFFD in GB18030: the lead byte alone would take
// the first byte of whatever text is put after the line (the topic's closing bracket) for its own.
constexpr std::string_view brokenCharacter = "\x84\x31\xA4\x37";

// Bytes from `offset` on, as many as fit and the file holds; 0 at its end, below 0 on failure.
std::int64_t readAt(int descriptor, std::int64_t offset, char* into, std::size_t size) {
    ssize_t got = 0;
    do {
        got = ::pread(descriptor, into, size, offset);
    } while (got < 0 && errno == EINTR);
    return got;
}

} // namespace

bool ChapterFiles::OpenFile::refill() {
    settleEncoding();
    bufferOffset += static_cast<std::int64_t>(filled);
    filled = 0;
    next = 0;
    if (unicode) {
        return refillConverted();
    }
    const std::int64_t got = readAt(descriptor, bufferOffset, buffer.data(), buffer.size());
    if (got <= 0) {
        // Whatever was measured before, nothing can be read from here on.
        length = bufferOffset;
        return false;
    }
    filled = static_cast<std::size_t>(got);
    return true;
}

bool ChapterFiles::OpenFile::refillConverted() {
    for (;;) {
        const std::size_t wanted = static_cast<std::size_t>(
            std::clamp<std::int64_t>(unicodeLength - unicodeOffset, 0, readBufferSize));
        const std::int64_t got = std::max<std::int64_t>(
            0, readAt(descriptor, unicodeOffset, unicodeBytes.data() + carried, wanted));
        unicodeOffset += got;
        const std::size_t held = carried + static_cast<std::size_t>(got);
        const bool last = got == 0;
        const Converted converted =
            toSystemText(unicode->encoding, std::string_view(unicodeBytes.data(), held), last, buffer.data());
        carried = held - converted.read;
        std::memmove(unicodeBytes.data(), unicodeBytes.data() + converted.read, carried);
        filled = converted.written;
        if (filled > 0 || last) {
            return filled > 0;
        }
    }
}

void ChapterFiles::OpenFile::settleEncoding() {
    if (encodingSettled) {
        return;
    }
    encodingSettled = true;
    const int fd = descriptor;
    unicode = unicodeText(
        [fd](std::int64_t offset, char* into, std::size_t size) { return readAt(fd, offset, into, size); });
    if (unicode) {
        unicodeLength = length; // still as measured at the opening
        unicodeBytes.resize(readBufferSize + utf8::longestSequence);
        buffer.resize(systemTextRoom(unicodeBytes.size()));
        rewind();
    }
}

void ChapterFiles::OpenFile::rewind() {
    bufferOffset = 0;
    filled = 0;
    next = 0;
    unicodeOffset = unicode ? unicode->start : 0;
    carried = 0;
}

ChapterFiles::ChapterFiles() = default;
ChapterFiles::~ChapterFiles() = default;

ChapterFiles::OpenFile* ChapterFiles::lookUp(int file) const {
    if (file < 1 || static_cast<std::size_t>(file) > files_.size()) {
        return nullptr;
    }
    return files_[static_cast<std::size_t>(file) - 1].get();
}

int ChapterFiles::open(const std::filesystem::path& path, Lock lock) {
    if (path.empty()) {
        return 0;
    }
    // Non-blocking, so that a FIFO under a chapter's name cannot hang the open.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        return 0;
    }
    auto file = std::make_unique<OpenFile>(descriptor);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    if (lock == Lock::exclusive) {
        const bool openHere =
            std::any_of(files_.begin(), files_.end(), [&](const std::unique_ptr<OpenFile>& f) {
                return f && f->device == info.st_dev && f->inode == info.st_ino;
            });
        if (openHere || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            return 0;
        }
    }
    file->device = info.st_dev;
    file->inode = info.st_ino;
    file->length = info.st_size;
    auto slot = std::find(files_.begin(), files_.end(), nullptr);
    if (slot == files_.end()) {
        slot = files_.insert(files_.end(), nullptr);
    }
    *slot = std::move(file);
    return static_cast<int>(slot - files_.begin()) + 1;
}

Text ChapterFiles::readLine(int file) {
    Text line;
    OpenFile* f = lookUp(file);
    if (f == nullptr) {
        return line;
    }
    for (;;) {
        if (f->next == f->filled && !f->refill()) {
            break;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(f->buffer.data());
        // The run takes whole characters up to a byte that ends the line, or a lead byte whose
        // second byte is missing or still on the disk.
        std::size_t stop = f->next;
        while (stop < f->filled) {
            if (!stopBytes[bytes[stop]]) {
                ++stop;
            } else if (bytes[stop] >= 0x80 && stop + 1 < f->filled && !isLineBreak(bytes[stop + 1])) {
                stop += 2;
            } else {
                break;
            }
        }
        line.append(f->buffer.data() + f->next, stop - f->next);
        f->next = stop;
        if (stop == f->filled) {
            continue;
        }
        if (bytes[stop] == '\n') {
            ++f->next;
            break;
        }
        if (bytes[stop] < 0x80) {
            break; // 0 or 26: left in place, so the text ends here for good
        }
        const char lead = f->buffer[f->next++];
        // A lead byte as the buffer's last byte takes the next buffer's first byte along.
        if (f->next == f->filled && f->refill() &&
            !isLineBreak(static_cast<unsigned char>(f->buffer[f->next]))) {
            line += lead;
            line += f->buffer[f->next++];
        } else {
            line += brokenCharacter;
        }
    }
    // No character ends in a CR, so a CR at the end is the line break's.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

bool ChapterFiles::atEnd(int file) {
    OpenFile* f = lookUp(file);
    if (f == nullptr) {
        return true;
    }
    f->settleEncoding();
    if (f->unicode) {
        // Its text is known only as far as it is converted; it does not grow past its length at
        // the opening.
        return f->next == f->filled && !f->refill();
    }
    if (f->position() < f->length) {
        return false;
    }
    // The lock keeps other programs from taking the file, not from writing to it.
    struct stat info {};
    if (::fstat(f->descriptor, &info) == 0) {
        f->length = info.st_size;
    }
    return f->position() >= f->length;
}

std::int64_t ChapterFiles::position(int file) const {
    const OpenFile* f = lookUp(file);
    return f == nullptr ? 0 : f->position();
}

void ChapterFiles::rewind(int file) {
    if (OpenFile* f = lookUp(file)) {
        f->rewind();
    }
}

void ChapterFiles::close(int file) {
    if (lookUp(file) != nullptr) {
        files_[static_cast<std::size_t>(file) - 1].reset();
    }
}
