#pragma once
// A text in UTF-8, as the learning record and a chapter beyond GBK keep it. A type of its own, so
// that a system text (GBK) put where UTF-8 belongs, or the other way round, does not compile: the
// codec alone turns one into the other.
#include <compare>
#include <iosfwd>
#include <string>
#include <utility>

class Utf8Text {
public:
    Utf8Text() = default;
    explicit Utf8Text(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }

    // Byte by byte, which orders UTF-8 as the code points it holds.
    bool operator==(const Utf8Text&) const = default;
    std::strong_ordering operator<=>(const Utf8Text&) const = default;

private:
    std::string bytes_;
};

// The bytes as they are, for test failures and logs.
std::ostream& operator<<(std::ostream& out, const Utf8Text& text);
