#pragma once
// Changing one key of an INI file on disk, never leaving a half-written file.
#include "core/text/text.hpp"

#include <filesystem>
#include <string_view>

namespace ini {

// Sets `key` in `section`, creating the section and the file as needed. The file is replaced
// as a whole (a complete new copy renamed over it), so a failure at any point leaves the old
// file as it was. False, with nothing changed, when the value is not storable, the folder is
// missing or not writable, or the file is read-only (no write permission bit, even for root).
bool writeValue(const std::filesystem::path& path, std::string_view section, std::string_view key,
                std::string_view value);

} // namespace ini
