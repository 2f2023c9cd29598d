/*
 * Finds where the program's modules, data and learner's folder are, and lays the learner's folder
 * out from the shipped files. locate only computes paths; find adds the lay-out. The lay-out
 * copies log.ini and the error sounds where their names are free and, when the version stamp
 * differs, the shipped chapters whose numbers are free. Each copy goes through a hidden partial
 * name renamed into place, and the stamp is written last, so a lay-out that fails or stops is
 * redone at the next start.
 */
#include "core/installation/installation.hpp"

#include "core/chapter_files/chapter_paths.hpp"
#include "core/installation/install_folder.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace installation {

namespace {

namespace fs = std::filesystem;

// A copy in progress, moved into place whole: an interrupted lay-out leaves only these, which the
// next one removes, and never a half file the learner would take for a shipped one.
const std::string partialSuffix = ".laying-out";
// The version the learner's folder was last laid out for.
const char* const versionFile = ".laid-out-version";

// A dangling link, or a name that cannot be looked at, counts as something there: it is the learner's.
bool occupied(const fs::path& path) {
    std::error_code error;
    // An error other than absence leaves the type none, which counts as occupied.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

fs::path partialFor(const fs::path& target) {
    // For res/section3 the partial is res/.section3.laying-out.
    std::string name = ".";
    name += target.filename().string();
    name += partialSuffix;
    return target.parent_path() / name;
}

void removeLeftovers(const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The length test needs at least one character between the leading dot and the suffix, so
        // a bare .laying-out is kept.
        if (name.size() > partialSuffix.size() + 1 && name.front() == '.' && name.ends_with(partialSuffix)) {
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
}

// Shipped files may be read-only; the learner's copies are the learner's to change.
void makeOwnersOwn(const fs::path& path) {
    std::error_code error;
    // The link itself is examined, not followed, and bits are only added: folders get full owner
    // rights so they can be listed and entered, files owner read and write; only real folders are
    // descended into.
    const bool folder = fs::is_directory(fs::symlink_status(path, error));
    fs::permissions(path, folder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add | fs::perm_options::nofollow, error);
    if (folder) {
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
            makeOwnersOwn(entry.path());
        }
    }
}

// Copies `from` (a file or a whole folder) to `target` through a partial name.
std::optional<Problem> copyInto(const fs::path& from, const fs::path& target) {
    const fs::path partial = partialFor(target);
    std::error_code error;
    fs::remove_all(partial, error);
    error.clear();
    if (isFolder(from)) {
        fs::copy(from, partial, fs::copy_options::recursive, error);
    } else {
        fs::copy_file(from, partial, error);
    }
    if (!error) {
        makeOwnersOwn(partial);
        // Something that appeared there meanwhile is the learner's: it stays.
        if (!occupied(target)) {
            // When the target is occupied no rename happens; the copy is removed below and the
            // call still reports success.
            fs::rename(partial, target, error);
        }
    }
    std::error_code ignored;
    // After a rename the partial is gone; otherwise this drops the copy, whole or half made.
    fs::remove_all(partial, ignored);
    if (error) {
        return Problem{target, error};
    }
    return std::nullopt;
}

std::optional<Problem> copyIfAbsent(const fs::path& from, const fs::path& target) {
    return occupied(target) ? std::nullopt : copyInto(from, target);
}

std::optional<Problem> ensureFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The isFolder test, not the error, decides; when no error was reported the problem is given
    // as not_a_directory.
    if (!isFolder(folder)) {
        return Problem{folder, error ? error : std::make_error_code(std::errc::not_a_directory)};
    }
    return std::nullopt;
}

std::string readVersion(const fs::path& file) {
    // A missing or unreadable stamp reads as an empty line.
    std::ifstream in(file);
    std::string version;
    std::getline(in, version);
    return version;
}

std::optional<Problem> writeVersion(const fs::path& file, const std::string& version) {
    const fs::path partial = partialFor(file);
    {
        std::ofstream out(partial, std::ios::trunc);
        out << version << '\n';
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            return Problem{file, std::make_error_code(std::errc::io_error)};
        }
    }
    std::error_code error;
    // The rename replaces the old stamp in one step, so the stamp is never half written.
    fs::rename(partial, file, error);
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        return Problem{file, error};
    }
    return std::nullopt;
}

std::optional<Problem> layOutChapters(const fs::path& shipped, const fs::path& folder) {
    const fs::path res = folder / "res";
    if (auto problem = ensureFolder(res)) {
        return problem;
    }
    removeLeftovers(res);
    const InstallFolder learners(folder);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "res", error)) {
        const std::string name = entry.path().filename().string();
        // The lookup finds the learner's chapter in any letter case, so a learner's Section2 keeps
        // section2 out. A dangling link of that name passes this test but is still kept, since
        // copyInto will not rename over it.
        if (!chapterNumberOfFolder(name) || !isFolder(entry.path()) || learners.exists("\\res\\" + name)) {
            continue;
        }
        // The first failure ends the lay-out; chapters already copied stay, and the next start
        // skips them as present.
        if (auto problem = copyInto(entry.path(), res / name)) {
            return problem;
        }
        // The recordings belong to the shipped sentences: never beside a chapter of the learner's.
        const fs::path music = shipped / "res" / (name + "_Music");
        if (isFolder(music) && !learners.exists("\\res\\" + name + "_Music")) {
            if (auto problem = copyInto(music, res / (name + "_Music"))) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

} // namespace

fs::path dataHome() {
    // A relative XDG_DATA_HOME is ignored, as is an empty HOME; with neither, the empty path
    // leaves find nowhere to lay out.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && *data == '/') {
        return data;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share";
    }
    return {};
}

std::optional<Problem> layOut(const fs::path& shipped, const fs::path& folder, const std::string& version) {
    if (auto problem = ensureFolder(folder)) {
        return problem;
    }
    removeLeftovers(folder);
    // log.ini and the error sounds are restored on every start, before the version check, wherever
    // their names are free.
    if (isFile(shipped / "log.ini")) {
        if (auto problem = copyIfAbsent(shipped / "log.ini", folder / "log.ini")) {
            return problem;
        }
    }
    const fs::path sounds = folder / "Error_voice";
    std::error_code error;
    // A missing shipped Error_voice ends the loop at once; the sounds folder is made only once a
    // regular file is there to copy.
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Error_voice", error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        if (!occupied(sounds)) {
            if (auto problem = ensureFolder(sounds)) {
                return problem;
            }
        }
        if (!isFolder(sounds)) {
            break; // something of the learner's under that name
        }
        removeLeftovers(sounds);
        if (auto problem = copyIfAbsent(entry.path(), sounds / entry.path().filename())) {
            return problem;
        }
    }
    const fs::path stamp = folder / versionFile;
    if (readVersion(stamp) == version) {
        return std::nullopt;
    }
    if (auto problem = layOutChapters(shipped, folder)) {
        return problem;
    }
    return writeVersion(stamp, version);
}

Places locate(const fs::path& programFolder, const fs::path& dataHome) {
    // For /usr/bin/ (no filename) own is /usr/bin, as for /usr/bin, and prefix is /usr.
    const fs::path own = programFolder.has_filename() ? programFolder : programFolder.parent_path();
    const fs::path prefix = own.parent_path();
    const fs::path share = prefix / "share" / "venlorin";
    Places places;
    // A log.ini in the share folder marks an installed program: modules in lib, program data in
    // share, and the learner's folder under dataHome laid out from share.
    if (isFile(share / "log.ini")) {
        places = {prefix / "lib" / "venlorin", {}, share, share};
    } else {
        places = {own, own, own, {}};
        // A build folder the user may write serves for everything with nothing shipped; an
        // unwritable one becomes what the learner's folder is laid out from. access checks with
        // the real user id.
        if (own.empty() || ::access(own.c_str(), W_OK) == 0) {
            return places;
        }
        places.shipped = own;
    }
    places.folder = dataHome.empty() ? fs::path() : dataHome / "venlorin";
    return places;
}

Found find(const fs::path& programFolder, const fs::path& dataHome, const std::string& version) {
    Found found{locate(programFolder, dataHome), std::nullopt};
    // An empty shipped means the program's own folder is the installation folder, so there is
    // nothing to lay out.
    if (found.places.shipped.empty()) {
        return found;
    }
    if (found.places.folder.empty()) {
        // The path in the problem is written with ~ for the learner to read; no lay-out is tried.
        found.places.folder = fs::path("~/.local/share/venlorin");
        found.problem =
            Problem{found.places.folder, std::make_error_code(std::errc::no_such_file_or_directory)};
        return found;
    }
    found.problem = layOut(found.places.shipped, found.places.folder, version);
    return found;
}

} // namespace installation
