#include "installation_folder.hpp"

#include "core/files/install_folder.hpp"

#include <system_error>

namespace fs = std::filesystem;

namespace tools {

fs::path ownFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

fs::path installationFolder(const fs::path& given) {
    if (!given.empty()) {
        return given;
    }
    std::error_code error;
    const fs::path here = fs::current_path(error);
    if (!error && InstallFolder(here).exists("\\res")) {
        return here;
    }
    return ownFolder();
}

} // namespace tools
