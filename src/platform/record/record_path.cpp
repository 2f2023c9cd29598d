#include "platform/record/record_path.hpp"

#include <cstdlib>

std::filesystem::path defaultRecordPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = data != nullptr && *data == '/' ? std::filesystem::path(data)
                                       : home != nullptr ? std::filesystem::path(home) / ".local/share"
                                                         : std::filesystem::path(".local/share");
    return base / "venlorin" / "record.sqlite";
}
