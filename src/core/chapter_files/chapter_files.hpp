#pragma once
// Chapter files held open by file number, read line by line the way the lessons expect:
// a two-byte character is never split, LF ends a line, and a byte 0 or 26 ends the
// readable text for good. A lead byte whose second byte is missing (before a line break or at
// the end of the file) reads as U+FFFD. A file written in UTF-8 or UTF-16 (a byte-order mark
// says which; without one, valid UTF-8 beyond ASCII is UTF-8) is read as the same text in GBK,
// without its mark.
#include "core/text/text.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class ChapterFiles {
public:
    // Bytes fetched from the disk at a time for each open file.
    static constexpr std::size_t readBufferSize = 64 * 1024;

    ChapterFiles();
    ~ChapterFiles();
    ChapterFiles(const ChapterFiles&) = delete;
    ChapterFiles& operator=(const ChapterFiles&) = delete;

    enum class Lock { exclusive, none };

    // Opens an existing regular file for reading, held exclusively: fails while another process
    // holds its lock or while this table has it open. A read-only file or folder is fine: the
    // lock needs no write access. Returns a file number above 0, or 0 on failure. Lock::none
    // only reads: it takes no lock and minds none, for a glance at a file the trainer may hold.
    int open(const std::filesystem::path& path, Lock lock = Lock::exclusive);
    // The next line without its line break; "" at the end of the file, on a byte 0 or 26,
    // and for an unknown file number.
    Text readLine(int file);
    // True at or past the end of the file, and for an unknown file number.
    bool atEnd(int file);
    // Byte offset of the next byte readLine takes; 0 for an unknown file number.
    std::int64_t position(int file) const;
    void rewind(int file);
    // Releases the file and its lock; an unknown number is ignored.
    void close(int file);

private:
    struct OpenFile;
    OpenFile* lookUp(int file) const;

    // Slot i holds file number i + 1.
    std::vector<std::unique_ptr<OpenFile>> files_;
};
