/*
 * Turns a chapter folder's name into its number: a case-blind "section" stem, then one to nine
 * digits.
 */
#include "core/chapter_files/chapter_paths.hpp"

#include <algorithm>

std::optional<int> chapterNumberOfFolder(std::string_view name) {
    constexpr std::string_view stem = "section";
    // Nine digits at most keep the number within an int.
    constexpr std::size_t mostDigits = 9;
    if (name.size() <= stem.size() || name.size() > stem.size() + mostDigits ||
        !std::equal(stem.begin(), stem.end(), name.begin(), [](char wanted, char c) {
            return wanted == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        })) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(stem.size());
    // A leading zero is refused, so section0 and section01 give nothing.
    if (digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int number = 0;
    for (const char digit : digits) {
        number = number * 10 + (digit - '0');
    }
    return number;
}
