/*
 * Byte-level helpers for GBK texts that may also hold GB18030 four-byte characters. Every loop
 * steps by charLength, so spaces, case and full-width forms are tested only where a character
 * starts, and a second byte that looks like ASCII is never changed or matched. Numbers are read
 * after toHalfWidth, so full-width digits and signs count too. Numbers are written with to_chars,
 * which does not depend on the locale.
 */
#include "core/text/text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace text {

namespace {

constexpr unsigned char byteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

bool isFullWidthSpace(std::string_view s, std::size_t i, std::size_t n) {
    return n == 2 && byteAt(s, i) == 0xA1 && byteAt(s, i + 1) == 0xA1;
}

// The length check means a 0x20 byte is a space only when it is a character of its own, never when
// it is the second byte of a two-byte character.
bool isSpaceAt(std::string_view s, std::size_t i, std::size_t n) {
    return (n == 1 && s[i] == ' ') || isFullWidthSpace(s, i, n);
}

// Start offsets of every character, so trailing runs can be found without scanning backwards
// through two-byte characters (a second byte may look like anything).
std::vector<std::size_t> characterStarts(std::string_view s) {
    std::vector<std::size_t> starts;
    // charLength is at least 1 while i is inside the text, so the loop always moves forward.
    for (std::size_t i = 0; i < s.size(); i += charLength(s, i)) {
        starts.push_back(i);
    }
    return starts;
}

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct LeadingNumber {
    bool negative = false;
    std::string_view digits;
    std::string_view fraction;
};

// White space, a sign, digits, a point and digits, each optional, from the start of a
// half-width text; the views point into `half`.
LeadingNumber leadingNumber(std::string_view half) {
    LeadingNumber number;
    std::size_t i = 0;
    while (i < half.size() && isWhite(half[i])) {
        ++i;
    }
    if (i < half.size() && (half[i] == '+' || half[i] == '-')) {
        number.negative = half[i] == '-';
        ++i;
    }
    const auto digitRun = [&] {
        const std::size_t first = i;
        while (i < half.size() && isDigit(half[i])) {
            ++i;
        }
        return half.substr(first, i - first);
    };
    number.digits = digitRun();
    if (i < half.size() && half[i] == '.') {
        ++i;
        number.fraction = digitRun();
    }
    return number;
}

} // namespace

std::size_t charLength(std::string_view s, std::size_t pos) {
    if (pos >= s.size()) {
        return 0;
    }
    // A lead byte with nothing after it counts as one byte, so the caller never reads past the
    // end.
    if (byteAt(s, pos) < 0x80 || pos + 1 >= s.size()) {
        return 1;
    }
    // GB18030 writes a character GBK lacks in four bytes: lead, digit, lead, digit.
    const auto isDigit = [&](std::size_t at) { return byteAt(s, at) >= 0x30 && byteAt(s, at) <= 0x39; };
    // Example: 81 30 81 30 gives 4, while 81 30 with fewer than two bytes after it gives 2.
    if (isDigit(pos + 1) && pos + 3 < s.size() && byteAt(s, pos + 2) >= 0x81 && isDigit(pos + 3)) {
        return 4;
    }
    return 2;
}

Text removeSpaces(std::string_view s) {
    Text out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charLength(s, i);
        if (!isSpaceAt(s, i, n)) {
            out.append(s.substr(i, n));
        }
        i += n;
    }
    return out;
}

Text trim(std::string_view s) {
    const std::vector<std::size_t> starts = characterStarts(s);
    std::size_t first = 0;
    // Worked example: A1 A1 'a' ' ' has starts {0,2,3}; first stops at 1 and last at 2, so the
    // result runs from byte 2 to starts[2]=3, giving "a".
    while (first < starts.size() && isSpaceAt(s, starts[first], charLength(s, starts[first]))) {
        ++first;
    }
    std::size_t last = starts.size();
    while (last > first && isSpaceAt(s, starts[last - 1], charLength(s, starts[last - 1]))) {
        --last;
    }
    // An empty text, or one made only of spaces, gives an empty result.
    if (first == last) {
        return {};
    }
    const std::size_t begin = starts[first];
    const std::size_t end = last < starts.size() ? starts[last] : s.size();
    return Text(s.substr(begin, end - begin));
}

Text toLower(std::string_view s) {
    Text out(s);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t n = charLength(out, i);
        // Only one-byte characters are changed, so a second byte in the A-Z range is left alone.
        if (n == 1 && out[i] >= 'A' && out[i] <= 'Z') {
            out[i] = static_cast<char>(out[i] - 'A' + 'a');
        }
        i += n;
    }
    return out;
}

Text toHalfWidth(std::string_view s) {
    Text out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charLength(s, i);
        if (n == 2) {
            const unsigned char lead = byteAt(s, i);
            const unsigned char trail = byteAt(s, i + 1);
            // Example: A3 B1 gives 0xB1 - 0xA1 + 0x21 = 0x31, which is "1".
            if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
                out += static_cast<char>(trail - 0xA1 + 0x21);
            } else if (lead == 0xA1 && trail == 0xA1) {
                out += ' ';
            } else if (lead == 0xA1 && trail == 0xAB) {
                out += '~';
            } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
                out += '*';
            } else {
                out.append(s.substr(i, n));
            }
        } else {
            out += s[i];
        }
        i += n;
    }
    return out;
}

std::vector<Text> split(std::string_view s, std::string_view separator) {
    std::vector<Text> members;
    if (s.empty()) {
        return members;
    }
    if (separator.empty()) {
        members.emplace_back(s);
        return members;
    }
    std::size_t memberStart = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        // The separator is compared only at character starts. Example: split("a,,b", ",") gives
        // "a", "", "b", and "a," gives only "a".
        if (s.substr(i, separator.size()) == separator) {
            members.emplace_back(s.substr(memberStart, i - memberStart));
            i += separator.size();
            memberStart = i;
        } else {
            i += charLength(s, i);
        }
    }
    if (memberStart < s.size()) {
        members.emplace_back(s.substr(memberStart));
    }
    return members;
}

std::optional<std::size_t> find(std::string_view haystack, std::string_view needle, std::size_t start) {
    if (haystack.empty()) {
        return std::nullopt;
    }
    if (needle.empty()) {
        return 1;
    }
    // Turns the 1-based start into a byte offset, with 0 read like 1. Example: find("abcabc", "c",
    // 4) skips the "c" at offset 2 and returns 5 + 1 = 6.
    const std::size_t from = start == 0 ? 0 : start - 1;
    for (std::size_t i = 0; i < haystack.size(); i += charLength(haystack, i)) {
        if (i >= from && haystack.substr(i, needle.size()) == needle) {
            return i + 1;
        }
    }
    return std::nullopt;
}

std::int32_t toInteger(std::string_view s) {
    const Text half = toHalfWidth(s);
    const LeadingNumber number = leadingNumber(half);
    // Digit by digit: read through a double, a long fraction such as .99999999999999999 would
    // round the integer part up.
    constexpr std::int64_t beyondRange = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char digit : number.digits) {
        // Capping at beyondRange keeps the product from overflowing int64, however many digits
        // there are. The clamp below then gives "99999999999" 2147483647 and "-2147483648"
        // INT32_MIN. Fraction digits are ignored, so "3.9" gives 3.
        magnitude = std::min(magnitude * 10 + (digit - '0'), beyondRange);
    }
    const std::int64_t value = number.negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

double toNumber(std::string_view s) {
    const Text half = toHalfWidth(s);
    const LeadingNumber number = leadingNumber(half);
    if (number.digits.empty() && number.fraction.empty()) {
        return 0.0;
    }
    // The literal is rebuilt from the parts leadingNumber found, so ".5" is read as "0.5" and "7."
    // as "7.0"; the sign is applied afterwards.
    const Text literal = (number.digits.empty() ? Text("0") : Text(number.digits)) + "." +
                         (number.fraction.empty() ? Text("0") : Text(number.fraction));
    // from_chars, unlike strtod, ignores the locale Qt sets for the process.
    double value = 0.0;
    const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    // from_chars leaves `value` untouched when the result is out of range, so it has to be set
    // here.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large (an integer part) or too small (only a fraction) for a double.
        value = number.digits.find_first_not_of('0') != std::string_view::npos
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    }
    return number.negative ? -value : value;
}

Text numberToText(std::int64_t n) {
    return std::to_string(n);
}

Text numberToText(double n) {
    if (std::isnan(n)) {
        return "0";
    }
    char buffer[64];
    // General format with 13 significant digits drops float noise and trailing zeros: 0.1 + 0.2
    // gives "0.3". A negative zero such as -0.0 comes out as "-0" and is turned into "0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::general, 13);
    Text out(buffer, result.ptr);
    if (out == "-0") {
        out = "0";
    }
    return out;
}

std::int32_t realToInteger(double n) {
    if (std::isnan(n)) {
        return 0;
    }
    const double truncated = std::trunc(n);
    // The limits are checked on the double before the cast, because casting an out-of-range double
    // to int32 is undefined. Example: 3e9 gives INT32_MAX and -2.7 gives -2.
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(truncated);
}

} // namespace text
