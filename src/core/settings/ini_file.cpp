#include "core/settings/ini_file.hpp"

#include "core/installation/whole_file.hpp"
#include "core/settings/ini.hpp"
#include "core/text/codec.hpp"

#include <QSaveFile>
#include <unistd.h>

namespace ini {

bool writeValue(const std::filesystem::path& path, std::string_view section, std::string_view key,
                std::string_view value) {
    if (!isStorable(section, key, value)) {
        return false;
    }
    // Only a regular file or none is edited: a FIFO or a device in its place is left alone.
    const wholefile::Contents file = wholefile::read(path);
    if (file.status == wholefile::Contents::Status::refused) {
        return false;
    }
    const bool exists = file.status == wholefile::Contents::Status::read;
    // Root may write to any file: the permission bits alone say what is read-only.
    if (exists && (wholefile::isReadOnly(file.mode) || ::access(path.c_str(), W_OK) != 0)) {
        return false;
    }
    const Text updated = withValue(file.bytes, section, key, value);
    if (exists && updated == file.bytes) {
        return true;
    }
    // A complete new copy, synced and renamed over the old file (through a link to the file it
    // names), with the old file's permissions.
    QSaveFile replacement(codec::fileName(path));
    if (!replacement.open(QIODevice::WriteOnly)) {
        return false;
    }
    replacement.write(updated.data(), static_cast<qint64>(updated.size()));
    return replacement.commit();
}

} // namespace ini
