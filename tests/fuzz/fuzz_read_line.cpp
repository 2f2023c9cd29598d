// Reads arbitrary bytes as a chapter file, line by line, and checks that every line accounts
// exactly for the bytes it consumed (of the file's text in GBK, for a file in UTF-8 or UTF-16).
#include "core/chapter_files/chapter_encoding.hpp"
#include "core/chapter_files/chapter_files.hpp"
#include "core/text/text.hpp"
#include "require.hpp"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

bool endsText(unsigned char byte) {
    return byte == 0 || byte == 26;
}

bool isLineBreak(unsigned char byte) {
    return byte == '\n' || byte == '\r';
}

// The bytes as a line holds them: a lead byte before a line break or at the end of the file,
// whose second byte is missing, as U+FFFD in GB18030.
std::string asRead(std::string_view bytes) {
    std::string read;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            read += bytes[i];
        } else if (i + 1 < bytes.size() && !isLineBreak(static_cast<unsigned char>(bytes[i + 1]))) {
            read += bytes.substr(i++, 2);
        } else {
            read += "\x84\x31\xA4\x37";
        }
    }
    return read;
}

// `line` was read from `bytes` between the offsets `before` and `after`.
void checkLine(std::string_view bytes, std::size_t before, std::size_t after, const Text& line) {
    const std::string consumed = asRead(bytes.substr(before, after - before));
    require(consumed.substr(0, line.size()) == line);
    const std::string_view rest = std::string_view(consumed).substr(line.size());
    require(rest.empty() || rest == "\n" || rest == "\r" || rest == "\r\n");
    if (rest.empty() || rest == "\r") {
        require(after == bytes.size() || endsText(static_cast<unsigned char>(bytes[after])));
    }
    // Outside two-byte characters the line holds no byte that ends a line, and no lead byte.
    std::size_t lastLength = 0;
    for (std::size_t i = 0; i < line.size(); i += lastLength) {
        lastLength = text::charLength(line, i);
        const auto byte = static_cast<unsigned char>(line[i]);
        if (lastLength == 1) {
            require(byte != '\n' && !endsText(byte) && byte < 0x80);
        }
    }
    // No character ends in a CR, and only the last CR taken is dropped: a line ends in a CR only
    // when one followed it.
    require(line.empty() || line.back() != '\r' || rest.starts_with('\r'));
}

std::string temporaryFile(const std::uint8_t* data, std::size_t size) {
    const char* folder = std::getenv("TMPDIR");
    std::string name =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/read-line-XXXXXX";
    const int fd = ::mkstemp(name.data());
    require(fd >= 0);
    for (std::size_t written = 0; written < size;) {
        const ssize_t n = ::write(fd, data + written, size - written);
        require(n > 0);
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name = temporaryFile(data, size);
    // A file in UTF-8 or UTF-16 is read as its text in GBK: the lines account for that text.
    const std::optional<Text> decoded =
        unicodeChapterAsGbk(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string_view bytes =
        decoded ? std::string_view(*decoded) : std::string_view(reinterpret_cast<const char*>(data), size);
    size = bytes.size();
    ChapterFiles files;
    const int file = files.open(name);
    require(file > 0);

    Text firstLine;
    std::int64_t before = files.position(file);
    require(before == 0);
    for (bool first = true; !files.atEnd(file); first = false) {
        const Text line = files.readLine(file);
        const std::int64_t after = files.position(file);
        require(after >= before && after <= static_cast<std::int64_t>(size));
        checkLine(bytes, static_cast<std::size_t>(before), static_cast<std::size_t>(after), line);
        if (first) {
            firstLine = line;
        }
        if (after == before) {
            // Stuck on a byte 0 or 26 for good.
            require(line.empty() &&
                    endsText(static_cast<unsigned char>(bytes[static_cast<std::size_t>(after)])));
            require(files.readLine(file).empty() && files.position(file) == after);
            break;
        }
        before = after;
    }
    require(files.atEnd(file) == (files.position(file) == static_cast<std::int64_t>(size)));

    files.rewind(file);
    require(files.position(file) == 0);
    require(files.readLine(file) == firstLine);

    files.close(file);
    ::unlink(name.c_str());
    return 0;
}
