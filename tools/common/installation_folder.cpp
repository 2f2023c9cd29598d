/*
 * Picks the folder a tool works on: the one given, else the current folder when it holds the res
 * entry, else the one found from this program's location and the data home, made on the spot when
 * the trainer ships from elsewhere.
 */
#include "installation_folder.hpp"

#include "core/installation/install_folder.hpp"
#include "core/installation/installation.hpp"

#include <system_error>

namespace fs = std::filesystem;

namespace tools {

fs::path ownFolder() {
    std::error_code error;
    // /proc/self/exe links to the running executable on Linux; on error the empty path is
    // returned.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

Installation installationFolder(const fs::path& given) {
    const installation::Places places = installation::locate(ownFolder(), installation::dataHome());
    // Starts with the located folder and modules and no problem; only the branches below replace
    // the folder.
    Installation result{places.folder, places.modules, {}};
    std::error_code error;
    const fs::path here = fs::current_path(error);
    if (!given.empty()) {
        result.folder = given;
    } else if (!error && InstallFolder(here).exists("\\res")) {
        result.folder = here;
    } else if (!places.shipped.empty()) {
        // Before the trainer was ever started, its folder is made here, as the trainer makes it.
        const installation::Found found =
            installation::find(ownFolder(), installation::dataHome(), VENLORIN_VERSION);
        // Even when the folder could not be made, the found path is used and the reason goes into
        // problem.
        result.folder = found.places.folder;
        if (found.problem) {
            result.problem = "cannot make the trainer's folder " + found.problem->path.string() + ": " +
                             found.problem->error.message();
        }
    }
    return result;
}

} // namespace tools
