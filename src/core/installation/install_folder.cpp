/*
 * Resolves the system's backslash-separated file names under the installation folder to native
 * paths, part by part, taking each part as written when something has that name and otherwise an
 * entry matching it regardless of letter case.
 */
#include "core/installation/install_folder.hpp"

#include "core/text/codec.hpp"

#include <QString>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path fromUnicode(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                  static_cast<std::size_t>(utf8.size())));
}

QString toUnicode(const fs::path& name) {
    const std::u8string utf8 = name.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

// `folder / part`, or the entry of `folder` whose name matches `part` without regard to case.
fs::path child(const fs::path& folder, const QString& part) {
    fs::path exact = folder / fromUnicode(part);
    std::error_code error;
    // symlink_status does not follow links, so a dangling link with the exact name is still taken
    // as that part.
    if (fs::symlink_status(exact, error).type() != fs::file_type::not_found) {
        return exact;
    }
    // An unreadable or missing folder ends the loop at once and leaves the exact name; among
    // several case variants, the first the iteration yields wins.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (toUnicode(entry.path().filename()).compare(part, Qt::CaseInsensitive) == 0) {
            return entry.path();
        }
    }
    return exact;
}

} // namespace

InstallFolder::InstallFolder(fs::path root) : root_(std::move(root)) {}

fs::path InstallFolder::locate(const Text& relative) const {
    fs::path located = root_;
    for (const Text& part : text::split(relative, "\\")) {
        if (!part.empty()) {
            located = child(located, codec::toUnicode(part));
        }
    }
    return located;
}

bool InstallFolder::exists(const Text& relative) const {
    std::error_code error;
    return !relative.empty() && fs::exists(locate(relative), error);
}
