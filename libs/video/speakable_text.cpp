/*
 * Turns GBK text into ASCII an English voice can read. gbkToUtf8 decodes the bytes through iconv
 * into UTF-8. speakableAscii then walks that UTF-8 one code point at a time and maps each through
 * asciiFor to an ASCII letter, a punctuation replacement or a space. hasSomethingToSay tells
 * whether any letter or digit survived.
 */
#include "speakable_text.hpp"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace video {

namespace {

// Owns one iconv descriptor and closes it on destruction; copying is deleted so the descriptor is
// closed only once.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as (iconv_t)-1, not as null.
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// One code point of UTF-8 at `at`, moving past it; a byte that starts nothing valid reads as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    // The caller must ensure at < text.size(). Example: bytes E4 BD A0 have lead 0xE4, so two
    // continuation bytes follow, and the code grows from 0x4 to 0x13D, then to 0x4F60.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return U'\uFFFD';
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

// Latin-1 letters with their marks taken off; '\0' where there is no letter.
using namespace std::string_view_literals;
constexpr std::string_view latin1Letters =
    "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTsaaaaaaaceeeeiiiidnooooo\0ouuuuyty"sv;
static_assert(latin1Letters.size() == 64);

// The pinyin letters GBK has outside Latin-1.
char pinyinLetter(char32_t c) {
    switch (c) {
    case U'\u0101':
    case U'\u01CE':
    case U'\u0251':
        return 'a';
    case U'\u0113':
    case U'\u011B':
        return 'e';
    case U'\u012B':
    case U'\u01D0':
        return 'i';
    case U'\u014D':
    case U'\u01D2':
        return 'o';
    case U'\u016B':
    case U'\u01D4':
    case U'\u01D6':
    case U'\u01D8':
    case U'\u01DA':
    case U'\u01DC':
        return 'u';
    case U'\u0144':
    case U'\u0148':
    case U'\u01F9':
        return 'n';
    case U'\u0261':
        return 'g';
    default:
        return '\0';
    }
}

// Returns a view either into buffer or into a string literal, so the caller must append it before
// reusing buffer; control characters and DEL become spaces.
std::string_view asciiFor(char32_t c, std::array<char, 2>& buffer) {
    if (c < 0x80) {
        buffer[0] = (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
        return {buffer.data(), 1};
    }
    // Full-width forms, as a Chinese input method types them: ，！？（）Ａ０ … A Chinese comma or
    // stop has no space after it, and the voices read "Hello,world" as one word.
    if (c >= 0xFF01 && c <= 0xFF5E) {
        // The full-width block mirrors ASCII 0x21 to 0x7E at an offset of 0xFEE0: U+FF0C minus
        // 0xFEE0 is 0x2C, a comma, which then goes out with the space after it.
        buffer[0] = static_cast<char>(c - 0xFEE0);
        buffer[1] = ' ';
        const bool separates = std::string_view(",.!?:;").find(buffer[0]) != std::string_view::npos;
        return {buffer.data(), separates ? 2u : 1u};
    }
    // The table is indexed from U+00C0, so its 64 entries cover U+00C0 to U+00FF; an entry of '\0'
    // falls through to the later cases.
    if (c >= 0xC0 && c <= 0xFF && latin1Letters[c - 0xC0] != '\0') {
        buffer[0] = latin1Letters[c - 0xC0];
        return {buffer.data(), 1};
    }
    if (const char letter = pinyinLetter(c); letter != '\0') {
        buffer[0] = letter;
        return {buffer.data(), 1};
    }
    switch (c) {
    case U'\u3001': // 、
        return ", ";
    case U'\u3002': // 。
        return ". ";
    case U'\u2018':
    case U'\u2019':
    case U'\u2032':
        return "'";
    case U'\u201C':
    case U'\u201D':
    case U'\u2033':
    case U'\u300A':
    case U'\u300B':
    case U'\u300C':
    case U'\u300D':
    case U'\u300E':
    case U'\u300F':
        return "\"";
    case U'\u2013':
    case U'\u2014':
    case U'\u2015':
        return ", ";
    case U'\u2026':
        return "...";
    default:
        // Chinese and whatever else the English voices cannot read: a word break.
        return " ";
    }
}

} // namespace

std::optional<std::string> gbkToUtf8(std::string_view gbk) {
    Converter converter("UTF-8", "GB18030");
    if (!converter.valid())
        return std::nullopt;
    std::string out;
    // Every GBK character is at most 2 bytes and becomes at most 3 in UTF-8.
    out.resize(gbk.size() * 2 + 4);
    // iconv takes a non-const char** for its input, though it only reads it.
    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char* outAt = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(converter.get(), &in, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
            // Invalid or truncated input, meaning any error other than a full output buffer,
            // rejects the whole text.
            if (errno != E2BIG)
                return std::nullopt;
            // On E2BIG the converted part is kept, the buffer doubles, and the output pointer
            // moves to the same offset in the new storage, because resize may reallocate.
            const auto used = static_cast<std::size_t>(outAt - out.data());
            out.resize(out.size() * 2);
            outAt = out.data() + used;
            outLeft = out.size() - used;
        }
    }
    // Trims to what was written; empty input gives an empty string.
    out.resize(static_cast<std::size_t>(outAt - out.data()));
    return out;
}

std::string speakableAscii(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::array<char, 2> buffer{};
        // nextCodePoint always advances at by at least one byte, so the loop ends.
        out += asciiFor(nextCodePoint(utf8, at), buffer);
    }
    return out;
}

bool hasSomethingToSay(std::string_view ascii) {
    for (const char c : ascii) {
        // Only ASCII letters and digits count, so text of punctuation and spaces alone says
        // nothing.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return true;
    }
    return false;
}

} // namespace video
