/*
 * Keeps an in-memory copy of the settings file. Every read looks at that copy, and every write
 * goes to the disk first. The copy is updated only when the disk write succeeds, so reads always
 * match what was last stored.
 */
#include "core/settings/settings_file.hpp"

#include "core/installation/whole_file.hpp"
#include "core/settings/ini.hpp"
#include "core/settings/ini_file.hpp"
#include "core/text/codec.hpp"

namespace {

constexpr std::size_t longestValue = 10239;

// Cut to the limit without leaving half of a two-byte character behind.
Text cutToLimit(Text value) {
    // Values at or under the limit come back untouched.
    if (value.size() <= longestValue) {
        return value;
    }
    std::size_t end = 0;
    // Steps one whole character at a time and stops before the first one that would cross the
    // limit. For example, with a two-byte character starting at byte 10238, next is 10240, which
    // is over 10239, so the value is cut to 10238 bytes.
    while (end < value.size()) {
        const std::size_t next = end + text::charLength(value, end);
        if (next > longestValue) {
            break;
        }
        end = next;
    }
    value.resize(end);
    return value;
}

} // namespace

const Text& MISSING() {
    // A function-local static, so every call returns the same object, built on first use.
    static const Text marker = codec::gbk("假");
    return marker;
}

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

bool SettingsFile::present() const {
    std::error_code error;
    // The error_code overload does not throw, and a failed check reads as absent.
    return std::filesystem::exists(path_, error);
}

void SettingsFile::load() {
    wholefile::Contents file = wholefile::read(path_);
    contents_ = file.status == wholefile::Contents::Status::read ? std::move(file.bytes) : Text();
}

Text SettingsFile::readSetting(const Text& section, const Text& key, const Text& fallback) const {
    const std::optional<Text> value = ini::find(contents_, section, key);
    return cutToLimit(value ? *value : fallback);
}

void SettingsFile::writeSetting(const Text& section, const Text& key, const Text& value) {
    // The in-memory copy changes only after the disk write reports success.
    if (ini::writeValue(path_, section, key, value)) {
        contents_ = ini::withValue(contents_, section, key, value);
    }
}
