#pragma once
// The settings file "log.ini" beside the program: read once when the program starts and kept as
// a value; each change is written to the disk at once, one key at a time.
#include "core/text/text.hpp"

#include <filesystem>

// The marker default: a read that gives it back found no value.
const Text& MISSING();

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);

    // The file is there (as a file or a folder).
    bool present() const;
    // Reads the file as it is now; an absent or unreadable file reads as empty.
    void load();
    // The value of `key` in `section`, or `fallback` when the section or the key is absent; at
    // most 10,239 bytes.
    Text readSetting(const Text& section, const Text& key, const Text& fallback) const;
    // Stores `value` exactly. A failed write is silent: the file and later reads keep the old value.
    void writeSetting(const Text& section, const Text& key, const Text& value);

private:
    std::filesystem::path path_;
    Text contents_;
};
